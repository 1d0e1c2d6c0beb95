#include "game/tracking/FirebaseTrackingManager.h"

#include "game/tracking/TTracking.h"

namespace Tolvo::CustomFirebase {

// Trackers on inactive objects are not searched, so they stay silent for the run.
void FirebaseTrackingManager::Init() {
    if (_initialized) return;
    _initialized = true;
    for (auto* tracking : GetComponentsInChildren<TTracking>()) tracking->readyToLog = true;
}

}  // namespace Tolvo::CustomFirebase
