#include "game/tracking/TrackingDesign.h"

#include "game/foundation/EventManager.h"

// The trackers live for the whole run under the persistent manager, so they never unregister.
void TrackingDesign::Start() {
    EventManager::RegisterEvent<GameEventPayloadT<GameEvents::BtnClick>>(
        GameEvents::BtnClick, engine::Delegate(this, &TrackingDesign::ButtonClick));
    EventManager::RegisterEvent<GameEventPayloadT<GameEvents::ScreenShow>>(
        GameEvents::ScreenShow, engine::Delegate(this, &TrackingDesign::ScreenShow));
    EventManager::RegisterEvent<GameEventPayloadT<GameEvents::PopUpShow>>(
        GameEvents::PopUpShow, engine::Delegate(this, &TrackingDesign::PopUpShow));
}

void TrackingDesign::ButtonClick(TrackingDesignEventData data) {
    LogEvent("btn_click", {{"name", data.Name}, {"screen", data.Screen}, {"source", data.Source}});
}

// The screen and popup events leave `Screen` out; the analytics peers expect only two parameters.
void TrackingDesign::ScreenShow(TrackingDesignEventData data) {
    LogEvent("screen_show", {{"name", data.Name}, {"source", data.Source}});
}

void TrackingDesign::PopUpShow(TrackingDesignEventData data) {
    LogEvent("popup_show", {{"name", data.Name}, {"source", data.Source}});
}
