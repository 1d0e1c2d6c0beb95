#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/foundation/SGTMB.h"
#include "services/analytics/Analytics.h"

// The ad kit's older remote configuration: eleven ad settings, held once for the whole app and
// cached in the preferences, so a start without network begins from the last fetched values.
class RemoteConfigManager : public SGTMB<RemoteConfigManager> {
public:
    static inline bool reloadAdaptiveBannerOnCloseAd = false;
    static inline bool showCollapsibleBannerOnAppOpenAdClosed = true;
    static inline bool showCollapsibleBannerOnInterAdClosed = true;
    static inline std::string admobAdaptiveBannerIdChain;
    static inline std::string admobCollapsibleBannerIdChain;
    static inline float admobChainReloadDelayed = 1;
    static inline float interstitialAd_Interval = 30;
    static inline float collapsibleBannerAd_Interval = 5;
    static inline float collapsibleBannerShowDelayTime = 0.3f;
    static inline std::string showRateLevelData = "2|5|9|15|25";
    static inline std::string nativeAdConfig;
    static inline std::vector<int> showRateLevels;

    engine::Event<bool> OnFetchCompleted;  // true for a successful fetch
    bool isDataFetched = false;
    services::DependencyStatus dependencyStatus = services::DependencyStatus::UnavailableOther;

    void Initialize();
    engine::Task<> FetchDataAsync();
    void FetchComplete(const engine::Task<>& fetchTask);
    void RefrectProperties();
    void SaveData();
    void LoadData();
    void GetShowRateLevels();
};
