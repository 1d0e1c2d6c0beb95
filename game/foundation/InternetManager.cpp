#include "game/foundation/InternetManager.h"

#include "engine/core/Log.h"
#include "services/connectivity/Connectivity.h"

namespace Okv::Common {

bool InternetManager::IsInternetAvailable() {
    return services::Connectivity::Reachability() != services::NetworkReachability::NotReachable;
}

const engine::WaitUntil& InternetManager::ieWaitInternet() {
    static const engine::WaitUntil wait([] { return IsInternetAvailable(); });
    return wait;
}

engine::RoutineHandle InternetManager::WaitInternet(engine::Behaviour* host, engine::Action callback) {
    if (engine::IsNull(host)) {
        engine::Log::Error("InternetManager: WaitInternet needs a host component");
        return {};
    }
    return host->StartCoroutine(IEWaitInternet(std::move(callback)));
}

engine::Routine InternetManager::IEWaitInternet(engine::Action callback) {
    co_await ieWaitInternet();
    if (callback) callback();
}

}  // namespace Okv::Common
