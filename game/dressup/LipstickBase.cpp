#include "game/dressup/LipstickBase.h"

#include "engine/tween/Tweens.h"
#include "game/dressup/DropItemFace.h"
#include "game/foundation/Master.h"

using engine::EventTriggerType;
using engine::Tweens;
using Okv::Common::Master;

void LipstickBase::Awake() {
    Init();
    rotateDefault = transform().localEulerAngles();
    defaultPos = transform().localPosition();
}

void LipstickBase::Start() { InitItem(); }

void LipstickBase::InitItem() {
    auto* trigger = eventTrigger.get();
    if (!trigger) return;
    engine::EventTrigger::Callback down(this, &LipstickBase::OnPointerDown);
    engine::EventTrigger::Callback up(this, &LipstickBase::OnPointerUp);
    auto* downs = trigger->FindEntry(EventTriggerType::PointerDown);
    if (!downs || !downs->callback.Contains(down)) Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, down);
    auto* ups = trigger->FindEntry(EventTriggerType::PointerUp);
    if (!ups || !ups->callback.Contains(up)) Master::AddEventTriggerListener(trigger, EventTriggerType::PointerUp, up);
}

void LipstickBase::SetupDefaut() {
    transform().localEulerAngles(rotateDefault);
    transform().localPosition(defaultPos);
}

void LipstickBase::UnRegisterEvent() {
    Master::RemoveAllEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerDown);
    Master::RemoveAllEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerUp);
}

void LipstickBase::OnPointerDown(engine::PointerEventData& eventData) {
    // After a stroke the base's press listener is gone: the grab point is taken here.
    GrabAt(eventData);
    Tweens::Scale(&transform(), 1.1f, 0.2f).SetEase(engine::Ease::Linear);
    if (spriteRenderer) spriteRenderer->sortingOrder = kLayerInHand;
    Tweens::LocalRotate(&transform(), {0, 0, 15}, 0.3f).SetEase(engine::Ease::OutQuad);
}

void LipstickBase::OnPointerUp(engine::PointerEventData&) {
    Tweens::LocalRotate(&transform(), {0, 0, 0}, 0.3f).SetEase(engine::Ease::OutQuad);
    Tweens::Scale(&transform(), 1.f, 0.2f).SetEase(engine::Ease::Linear);
    DropItemFace::OnDragLipstickItem.Invoke(this);
}
