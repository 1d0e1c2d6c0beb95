#pragma once
#include "game/tracking/TTracking.h"
#include "game/tracking/TrackingEventData.h"

// Button, screen and popup events of the bus, as analytics events.
class TrackingDesign : public Tolvo::CustomFirebase::TTracking {
public:
    void ButtonClick(TrackingDesignEventData data);
    void ScreenShow(TrackingDesignEventData data);
    void PopUpShow(TrackingDesignEventData data);

protected:
    void Start() override;
};
