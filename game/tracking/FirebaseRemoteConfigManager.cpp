#include "game/tracking/FirebaseRemoteConfigManager.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/tracking/DateTimeText.h"
#include "game/tracking/TaskCompletion.h"

namespace Tolvo::CustomFirebase {

namespace {

using Defaults = std::map<std::string, services::DefaultValue>;

// Collects one kind's active components and their defaults, adding the defaults' log lines. A
// key already taken is a content mistake: it is reported and the component left out, so the
// rest still configures and the flag still comes.
template <class T>
void Collect(engine::Component& owner, std::vector<engine::Ref<T>>& list, Defaults& defaults, std::string& text) {
    list.clear();
    for (T* config : owner.GetComponentsInChildren<T>()) {
        const std::string& key = config->GetRemoteKey();
        if (defaults.count(key)) {
            engine::Log::ErrorF("RemoteConfig key {} is set twice (again on {}); the second one is skipped.", key,
                                config->gameObject().name);
            continue;
        }
        list.emplace_back(config);
        defaults.emplace(key, services::DefaultValue(config->GetDefaultValue()));
        if (!text.empty()) text += "\n";
        text += key + ": " + engine::ToText(config->GetDefaultValue());
    }
}

template <class T>
void ApplyAll(const std::vector<engine::Ref<T>>& list) {
    for (const auto& config : list)
        if (config) config->ApplyData();
}

}  // namespace

void FirebaseRemoteConfigManager::Init() {
    Defaults defaults;
    std::string text;
    Collect(*this, booleanRemoteConfigs, defaults, text);
    Collect(*this, floatRemoteConfigs, defaults, text);
    Collect(*this, intRemoteConfigs, defaults, text);
    Collect(*this, stringRemoteConfigs, defaults, text);
    engine::Log::Info("Default RemoteConfig: " + text);
    ConfigureAndFetch(std::move(defaults)).Forget();
}

engine::Task<> FirebaseRemoteConfigManager::ConfigureAndFetch(Defaults defaults) {
    auto& remoteConfig = services::RemoteConfig::DefaultInstance();
    // The fetch follows whatever setting the defaults gave.
    engine::Task<> setting = remoteConfig.SetDefaultsAsync(defaults);
    co_await Completion(setting);
    if (!setting.IsCompletedSuccessfully())
        engine::Log::WarningF("Setting the RemoteConfig defaults failed: {}", FailureText(setting));
    engine::Log::Info("RemoteConfig configured and ready!");
    engine::Task<> fetchTask = remoteConfig.FetchAsync(0);
    co_await Completion(fetchTask);
    FetchComplete(fetchTask);
}

void FirebaseRemoteConfigManager::FetchComplete(const engine::Task<>& fetchTask) {
    LogFetchOutcome(fetchTask);

    auto& remoteConfig = services::RemoteConfig::DefaultInstance();
    const services::ConfigInfo info = remoteConfig.Info();
    switch (info.lastFetchStatus) {
        case services::LastFetchStatus::Success:
            LogActivation(remoteConfig.ActivateAsync(), DateTimeText(info.fetchTime)).Forget();
            // The service swaps the fetched values in at the request, so this fetch's values apply.
            ApplyData();
            break;
        case services::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case services::FetchFailureReason::Error:
                    engine::Log::Info("Fetch failed for unknown reason");
                    break;
                case services::FetchFailureReason::Throttled:
                    engine::Log::Info("Fetch throttled until " + DateTimeText(info.throttledEndTime));
                    break;
                case services::FetchFailureReason::Invalid:
                    break;
            }
            break;
        case services::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
    }
    configDone.Value(true);
}

engine::Task<> FirebaseRemoteConfigManager::LogActivation(engine::Task<bool> activation, std::string fetchTime) {
    co_await Completion(activation);
    if (!activation.IsCompletedSuccessfully())
        engine::Log::WarningF("Activating the fetched RemoteConfig failed: {}", FailureText(activation));
    engine::Log::Info("Remote data loaded and ready (last fetch time " + fetchTime + ").");
}

void FirebaseRemoteConfigManager::ApplyData() {
    ApplyAll(booleanRemoteConfigs);
    ApplyAll(floatRemoteConfigs);
    ApplyAll(intRemoteConfigs);
    ApplyAll(stringRemoteConfigs);
}

}  // namespace Tolvo::CustomFirebase
