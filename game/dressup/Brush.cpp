#include "game/dressup/Brush.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/dressup/DropItemFace.h"
#include "game/foundation/Master.h"

using engine::EventTriggerType;
using Okv::Common::Master;

void Brush::Awake() {
    rotateDefault = transform().localEulerAngles();
    defaultPos = transform().localPosition();
}

void Brush::InitItem() {
    Init();
    auto* trigger = eventTrigger.get();
    if (!trigger) return;
    engine::EventTrigger::Callback follow(static_cast<DragObject*>(this), &DragObject::OnDrag);
    engine::EventTrigger::Callback check(this, &Brush::OnPointerDrag);
    auto has = [trigger](const engine::EventTrigger::Callback& cb) {
        auto* entry = trigger->FindEntry(EventTriggerType::Drag);
        return entry && entry->callback.Contains(cb);
    };
    // The follow listener first, so the check sees where this drag put the brush.
    if (!has(follow)) {
        Master::RemoveEventTriggerListener(trigger, EventTriggerType::Drag, check);
        Master::AddEventTriggerListener(trigger, EventTriggerType::Drag, follow);
    }
    if (!has(check)) Master::AddEventTriggerListener(trigger, EventTriggerType::Drag, check);
}

void Brush::OnPointerDrag(engine::PointerEventData&) { DropItemFace::OnDragBrushItem.Invoke(this); }

void Brush::SetupDefaut() {
    transform().localEulerAngles(rotateDefault);
    transform().localPosition(defaultPos);
}

void Brush::OnChangeColor(int colorId, float time) {
    if (colorId < 0 || static_cast<size_t>(colorId) >= colors.size()) {
        engine::Log::WarningF("Brush: no colour {}", colorId);
        return;
    }
    if (!sp) return;
    sp->sortingOrder = kTipLayer;
    engine::Tweens::ColorTo(sp.get(), colors[static_cast<size_t>(colorId)], time);
}

void Brush::UnRegisterEvent() { Master::RemoveAllEventTriggerListener(eventTrigger.get(), EventTriggerType::Drag); }
