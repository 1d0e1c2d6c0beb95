#include "game/tracking/FirebaseManager.h"

#include "engine/core/Log.h"
#include "game/tracking/TaskCompletion.h"
#include "services/analytics/Analytics.h"

namespace Tolvo::CustomFirebase {

void FirebaseManager::Start() { CheckDependencies().Forget(); }

// Without the services nothing starts and `configDone` stays unset; start-up bounds its own wait.
engine::Task<> FirebaseManager::CheckDependencies() {
    engine::Task<services::DependencyStatus> check = services::AnalyticsApp::CheckAndFixDependenciesAsync();
    co_await Completion(check);
    if (!check.IsCompletedSuccessfully()) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " + FailureText(check));
        co_return;
    }
    services::DependencyStatus dependencyStatus = check.Result();
    if (dependencyStatus != services::DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           services::ToString(dependencyStatus));
        co_return;
    }
    if (trackingManager) trackingManager->Init();
    if (remoteConfigManager) remoteConfigManager->Init();
}

}  // namespace Tolvo::CustomFirebase
