#pragma once
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "game/foundation/PersistentSingleton.h"
#include "game/tracking/FirebaseRemoteConfigManager.h"
#include "game/tracking/FirebaseTrackingManager.h"

namespace Tolvo::CustomFirebase {

// Checks the analytics dependencies once per run and, when they are there, starts the trackers
// and then the remote configuration.
class FirebaseManager : public Tolvo::Common::PersistentSingleton<FirebaseManager> {
public:
    engine::Ref<FirebaseTrackingManager> trackingManager;          // set in content
    engine::Ref<FirebaseRemoteConfigManager> remoteConfigManager;  // set in content

protected:
    void Start() override;

private:
    engine::Task<> CheckDependencies();
};

}  // namespace Tolvo::CustomFirebase
