#include "game/dressup/EyesShadowColor.h"

#include "game/dressup/DropItemFace.h"
#include "game/foundation/Master.h"

using engine::EventTriggerType;
using Okv::Common::Master;

void EyesShadowColor::Start() { InitItem(); }

void EyesShadowColor::InitItem() {
    Init();
    auto* trigger = eventTrigger.get();
    if (!trigger) return;
    engine::EventTrigger::Callback click(this, &EyesShadowColor::OnPointerClick);
    auto* entry = trigger->FindEntry(EventTriggerType::PointerClick);
    if (!entry || !entry->callback.Contains(click)) Master::AddEventTriggerListener(trigger, EventTriggerType::PointerClick, click);
}

void EyesShadowColor::OnPointerClick(engine::PointerEventData&) { DropItemFace::OnChooseColorItem.Invoke(this); }

void EyesShadowColor::UnRegisterEvent() {
    Master::RemoveAllEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerClick);
}
