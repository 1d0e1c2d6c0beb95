#include "game/tracking/RemoteConfigManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/tracking/DateTimeText.h"
#include "game/tracking/TaskCompletion.h"
#include "services/remote_config/RemoteConfig.h"

namespace {

// The lines after a fetch carry the frame they were written in, run on.
std::string WithFrame(const std::string& line) { return line + std::to_string(engine::Time::frameCount()); }

// A decimal integer with optional blanks around it and an optional sign, as the settings texts
// were written by hand.
bool ReadInt(std::string_view text, int& value) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

void RemoteConfigManager::Initialize() {
    LoadData();
    std::map<std::string, services::DefaultValue> defaults = {
        {"reloadAdaptiveBannerOnCloseAd", reloadAdaptiveBannerOnCloseAd},
        {"showCollapsibleBannerOnAppOpenAdClosed", showCollapsibleBannerOnAppOpenAdClosed},
        {"showCollapsibleBannerOnInterAdClosed", showCollapsibleBannerOnInterAdClosed},
        {"admobAdaptiveBannerIdChain", admobAdaptiveBannerIdChain},
        {"admobCollapsibleBannerIdChain", admobCollapsibleBannerIdChain},
        {"admobChainReloadDelayed", admobChainReloadDelayed},
        {"interstitialAd_Interval", interstitialAd_Interval},
        {"collapsibleBannerAd_Interval", collapsibleBannerAd_Interval},
        {"collapsibleBannerShowDelayTime", collapsibleBannerShowDelayTime},
        {"showRateLevelData", showRateLevelData},
        {"nativeAdConfig", nativeAdConfig},
    };
    // Not awaited: the fetch below goes out at once.
    services::RemoteConfig::DefaultInstance().SetDefaultsAsync(defaults).Forget();
    engine::Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync().Forget();
}

engine::Task<> RemoteConfigManager::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    engine::Task<> fetchTask = services::RemoteConfig::DefaultInstance().FetchAsync(0);
    co_await Tolvo::CustomFirebase::Completion(fetchTask);
    FetchComplete(fetchTask);
}

void RemoteConfigManager::FetchComplete(const engine::Task<>& fetchTask) {
    Tolvo::CustomFirebase::LogFetchOutcome(fetchTask);

    auto& remoteConfig = services::RemoteConfig::DefaultInstance();
    const services::ConfigInfo info = remoteConfig.Info();
    switch (info.lastFetchStatus) {
        case services::LastFetchStatus::Success:
            remoteConfig.ActivateAsync().Forget();
            engine::Log::Info(WithFrame("Remote data loaded and ready (last fetch time " +
                                        Tolvo::CustomFirebase::DateTimeText(info.fetchTime) + ")."));
            RefrectProperties();
            OnFetchCompleted.Invoke(true);
            break;
        case services::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case services::FetchFailureReason::Error:
                    engine::Log::Info(WithFrame("Fetch failed for unknown reason"));
                    break;
                case services::FetchFailureReason::Throttled:
                    engine::Log::Info(
                        WithFrame("Fetch throttled until " + Tolvo::CustomFirebase::DateTimeText(info.throttledEndTime)));
                    break;
                case services::FetchFailureReason::Invalid:
                    break;
            }
            OnFetchCompleted.Invoke(false);
            break;
        case services::LastFetchStatus::Pending:
            engine::Log::Info(WithFrame("Latest Fetch call still pending."));
            OnFetchCompleted.Invoke(false);
            break;
    }
}

void RemoteConfigManager::RefrectProperties() {
    auto& remoteConfig = services::RemoteConfig::DefaultInstance();
    auto value = [&](const char* key) { return remoteConfig.GetValue(key); };
    // A value of another kind leaves the setting as it is, with a warning.
    auto keep = [](const char* key, const services::ConfigValue& v, const char* kind) {
        engine::Log::WarningF("Remote config {} value '{}' is not {}; the setting keeps its value.", key, v.StringValue(),
                              kind);
    };
    auto readBool = [&](const char* key, bool& setting) {
        auto v = value(key);
        if (auto b = v.TryBoolean()) setting = *b;
        else keep(key, v, "true or false");
    };
    auto readFloat = [&](const char* key, float& setting) {
        auto v = value(key);
        auto d = v.TryDouble();
        if (d && std::fabs(*d) <= std::numeric_limits<float>::max()) setting = static_cast<float>(*d);
        else keep(key, v, "a number a float holds");
    };
    readBool("reloadAdaptiveBannerOnCloseAd", reloadAdaptiveBannerOnCloseAd);
    readBool("showCollapsibleBannerOnAppOpenAdClosed", showCollapsibleBannerOnAppOpenAdClosed);
    readBool("showCollapsibleBannerOnInterAdClosed", showCollapsibleBannerOnInterAdClosed);
    admobAdaptiveBannerIdChain = value("admobAdaptiveBannerIdChain").StringValue();
    admobCollapsibleBannerIdChain = value("admobCollapsibleBannerIdChain").StringValue();
    readFloat("admobChainReloadDelayed", admobChainReloadDelayed);
    readFloat("interstitialAd_Interval", interstitialAd_Interval);
    readFloat("collapsibleBannerAd_Interval", collapsibleBannerAd_Interval);
    readFloat("collapsibleBannerShowDelayTime", collapsibleBannerShowDelayTime);
    showRateLevelData = value("showRateLevelData").StringValue();
    nativeAdConfig = value("nativeAdConfig").StringValue();
    GetShowRateLevels();
    SaveData();
    isDataFetched = true;
}

void RemoteConfigManager::GetShowRateLevels() {
    showRateLevels.clear();
    std::string_view rest = showRateLevelData;
    while (true) {
        size_t bar = rest.find('|');
        int level = 0;
        if (ReadInt(rest.substr(0, bar), level)) showRateLevels.push_back(level);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
}

void RemoteConfigManager::SaveData() {
    auto& prefs = engine::KeyValueStore::Default();
    prefs.SetInt("reloadAdaptiveBannerOnCloseAd", reloadAdaptiveBannerOnCloseAd ? 1 : 0);
    prefs.SetInt("showCollapsibleBannerOnAppOpenAdClosed", showCollapsibleBannerOnAppOpenAdClosed ? 1 : 0);
    prefs.SetInt("showCollapsibleBannerOnInterAdClosed", showCollapsibleBannerOnInterAdClosed ? 1 : 0);
    prefs.SetString("admobAdaptiveBannerIdChain", admobAdaptiveBannerIdChain);
    prefs.SetString("admobCollapsibleBannerIdChain", admobCollapsibleBannerIdChain);
    prefs.SetFloat("admobChainReloadDelayed", admobChainReloadDelayed);
    prefs.SetFloat("interstitialAd_Interval", interstitialAd_Interval);
    prefs.SetFloat("collapsibleBannerAd_Interval", collapsibleBannerAd_Interval);
    prefs.SetFloat("collapsibleBannerShowDelayTime", collapsibleBannerShowDelayTime);
    prefs.SetString("showRateLevelData", showRateLevelData);
    prefs.SetString("nativeAdConfig", nativeAdConfig);
}

// Each setting falls back to the value it holds, so a first start keeps the initial values.
void RemoteConfigManager::LoadData() {
    auto& prefs = engine::KeyValueStore::Default();
    reloadAdaptiveBannerOnCloseAd = prefs.GetInt("reloadAdaptiveBannerOnCloseAd", reloadAdaptiveBannerOnCloseAd ? 1 : 0) != 0;
    showCollapsibleBannerOnAppOpenAdClosed =
        prefs.GetInt("showCollapsibleBannerOnAppOpenAdClosed", showCollapsibleBannerOnAppOpenAdClosed ? 1 : 0) != 0;
    showCollapsibleBannerOnInterAdClosed =
        prefs.GetInt("showCollapsibleBannerOnInterAdClosed", showCollapsibleBannerOnInterAdClosed ? 1 : 0) != 0;
    admobAdaptiveBannerIdChain = prefs.GetString("admobAdaptiveBannerIdChain", admobAdaptiveBannerIdChain);
    admobCollapsibleBannerIdChain = prefs.GetString("admobCollapsibleBannerIdChain", admobCollapsibleBannerIdChain);
    admobChainReloadDelayed = prefs.GetFloat("admobChainReloadDelayed", admobChainReloadDelayed);
    interstitialAd_Interval = prefs.GetFloat("interstitialAd_Interval", interstitialAd_Interval);
    collapsibleBannerAd_Interval = prefs.GetFloat("collapsibleBannerAd_Interval", collapsibleBannerAd_Interval);
    collapsibleBannerShowDelayTime = prefs.GetFloat("collapsibleBannerShowDelayTime", collapsibleBannerShowDelayTime);
    showRateLevelData = prefs.GetString("showRateLevelData", showRateLevelData);
    nativeAdConfig = prefs.GetString("nativeAdConfig", nativeAdConfig);
    GetShowRateLevels();
}
