#include "game/tracking/TrackingAd.h"

namespace Game::Scripts::Tracking {

// "currency" is always "USD", whatever the network reported; attribution gets the reported one.
void TrackingAd::LogAdPaid(const AdResultEventData& result) {
    LogEvent("ad_paid", {{"ad_format", result.AdFormat},
                         {"ad_unit_id", result.AdUnitId},
                         {"position", result.Placement},
                         {"value", result.Revenue},
                         {"currency", "USD"}});
}

}  // namespace Game::Scripts::Tracking
