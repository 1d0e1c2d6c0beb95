#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "services/analytics/Analytics.h"

namespace Tolvo::CustomFirebase {

// Base of every tracker: sends analytics events once the tracking manager has found the service
// ready. Until then events are dropped, not queued.
class TTracking : public engine::MonoBehaviour {
public:
    bool readyToLog = false;

    void LogEvent(const std::string& eventName, const std::vector<services::Parameter>& eventParams);
};

}  // namespace Tolvo::CustomFirebase
