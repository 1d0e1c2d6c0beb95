#include "game/tracking/TTracking.h"

namespace Tolvo::CustomFirebase {

void TTracking::LogEvent(const std::string& eventName, const std::vector<services::Parameter>& eventParams) {
    if (!readyToLog) return;
    services::Analytics::LogEvent(eventName, eventParams);
}

}  // namespace Tolvo::CustomFirebase
