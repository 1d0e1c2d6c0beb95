#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/ads/InterAdCloseReason.h"

// The ad kit's second demo host: ads switched off except rewarded ones, settings copied from the
// remote configuration once it is fetched.
class StarterExample : public engine::Behaviour {
public:
    void ShowInterAds();
    void ShowRewardAds();
    void ShowCollapsibleBannerAds();
    void ShowBanner();
    void HideBanner();

    void OnAnalyticsReady();
    void OnRemoteConfigFetched(bool succeeded);

    // The parts between commas, empty ones kept ("a,,b" gives three, "" gives one).
    static std::vector<std::string> SplitIds(const std::string& text);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBannerVisibilityUpdated(int) {}
    void OnAdsRevenueRecorded(std::string mediation, std::string placement, std::string adUnitId, std::string network,
                              std::string format, double revenue, std::string currency);
    void OnAppOpenAd(std::string) {}
    void OnRewardedNotReady() {}
    void OnInterClosed(InterAdCloseReason reason);
    void OnRewardSucceeded();
    void OnCollapsibleOpen();
    void OnCollapsibleClosed();
    bool subscribed_ = false;
};
