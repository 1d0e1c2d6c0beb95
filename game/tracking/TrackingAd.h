#pragma once
#include "game/tracking/TTracking.h"
#include "game/tracking/TrackingEventData.h"

namespace Game::Scripts::Tracking {

// Paid ad impressions, as analytics events. Not on the bus: the start-up's revenue handler calls
// it directly.
class TrackingAd : public Tolvo::CustomFirebase::TTracking {
public:
    void LogAdPaid(const AdResultEventData& result);
};

}  // namespace Game::Scripts::Tracking
