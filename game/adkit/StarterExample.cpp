#include "game/adkit/StarterExample.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/adkit/Guid.h"
#include "game/ads/AdsManager.h"
#include "game/tracking/AnalyticsManager.h"
#include "game/tracking/RemoteConfigManager.h"

void StarterExample::Start() {
    engine::Application::targetFrameRate = 60;
    auto* ads = AdsManager::Instance();
    ads->Initialize();
    ads->UsePortraitBanner();
    ads->UseBottomBanner();
    ads->UseAdMobAdaptiveBanner({}, 0.3f);
    ads->UseAdmobCollapsibleBanner({}, 0.3f);
    ads->UseAdmobTestId(true);
    ads->ShowBanner();
    ads->SetAdsEnabled(false);

    subscribed_ = true;
    AdsManager::OnBannerVisibilityUpdated.Add(
        engine::Delegate<void(int)>(this, &StarterExample::OnBannerVisibilityUpdated));
    AdsManager::OnAdsRevenueRecordedEvent += {this, &StarterExample::OnAdsRevenueRecorded};
    AdsManager::OnAppOpenAdReadyToShow += {this, &StarterExample::OnAppOpenAd};
    AdsManager::OnAppOpenAdClosed += {this, &StarterExample::OnAppOpenAd};
    AdsManager::OnRewardedAdsNotReadyCauseLoading += {this, &StarterExample::OnRewardedNotReady};
    AdsManager::OnRewardedAdsNotReadyCauseNoInternet += {this, &StarterExample::OnRewardedNotReady};

    auto* analytics = AnalyticsManager::Instance();
    analytics->OnAnalyticsReady.Add(engine::Action(this, &StarterExample::OnAnalyticsReady));
    analytics->Initialize();
}

void StarterExample::OnDestroy() {
    if (!subscribed_) return;
    AdsManager::OnBannerVisibilityUpdated.Remove(
        engine::Delegate<void(int)>(this, &StarterExample::OnBannerVisibilityUpdated));
    AdsManager::OnAdsRevenueRecordedEvent -= {this, &StarterExample::OnAdsRevenueRecorded};
    AdsManager::OnAppOpenAdReadyToShow -= {this, &StarterExample::OnAppOpenAd};
    AdsManager::OnAppOpenAdClosed -= {this, &StarterExample::OnAppOpenAd};
    AdsManager::OnRewardedAdsNotReadyCauseLoading -= {this, &StarterExample::OnRewardedNotReady};
    AdsManager::OnRewardedAdsNotReadyCauseNoInternet -= {this, &StarterExample::OnRewardedNotReady};
}

void StarterExample::OnAnalyticsReady() {
    auto* remote = RemoteConfigManager::Instance();
    remote->OnFetchCompleted.Add(engine::Delegate<void(bool)>(this, &StarterExample::OnRemoteConfigFetched));
    remote->Initialize();
    AnalyticsManager::Instance()->SetUserId(Tolvo::Ad::InstallId());
}

std::vector<std::string> StarterExample::SplitIds(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return parts;
}

// Whatever the fetch gave: the settings as they now stand go into the ad manager.
void StarterExample::OnRemoteConfigFetched(bool) {
    using R = RemoteConfigManager;
    auto* ads = AdsManager::Instance();
    ads->SetInterAfterRewardCooldown(20);
    ads->SetCollapsibleBannerShowDelayTime(R::collapsibleBannerShowDelayTime);
    ads->SetInterAdsInterval(R::interstitialAd_Interval);
    ads->SetCollapsibeBannerInterval(R::collapsibleBannerAd_Interval);
    ads->SetReloadAdmobAdaptiveBannerOnAdsClosed(R::reloadAdaptiveBannerOnCloseAd);
    ads->UseAdMobAdaptiveBanner(SplitIds(R::admobAdaptiveBannerIdChain), R::admobChainReloadDelayed);
    ads->UseAdmobCollapsibleBanner(SplitIds(R::admobCollapsibleBannerIdChain), R::admobChainReloadDelayed);
    ads->LoadNativeAdConfig(R::nativeAdConfig);
}

void StarterExample::OnAdsRevenueRecorded(std::string, std::string placement, std::string, std::string network,
                                          std::string format, double revenue, std::string) {
    engine::Log::WarningF("Ad paid: {0}, {1}, {2}, {3}, {4}", format, placement, placement, network, revenue * 1000);
}

void StarterExample::ShowInterAds() {
    AdsManager::Instance()->ShowInterAds(
        "inter_placement", engine::Delegate<void(InterAdCloseReason)>(this, &StarterExample::OnInterClosed));
}

void StarterExample::OnInterClosed(InterAdCloseReason reason) {
    engine::Log::Warning("inter_closed : " + engine::ToText(reason));
}

void StarterExample::ShowRewardAds() {
    AdsManager::Instance()->ShowRewardAds("reward_placement", engine::Action(this, &StarterExample::OnRewardSucceeded));
}

void StarterExample::OnRewardSucceeded() { engine::Log::Warning("reward_closed_succeeded_and_rewarded"); }

void StarterExample::ShowCollapsibleBannerAds() {
    AdsManager::Instance()->ShowCollapsibleBanner("collapsible_banner_placement",
                                                  engine::Action(this, &StarterExample::OnCollapsibleOpen),
                                                  engine::Action(this, &StarterExample::OnCollapsibleClosed), 0);
}

void StarterExample::OnCollapsibleOpen() { engine::Log::Warning("collapsible open"); }

void StarterExample::OnCollapsibleClosed() { engine::Log::Warning("collapsible closed"); }

void StarterExample::ShowBanner() { AdsManager::Instance()->ShowBanner(); }

void StarterExample::HideBanner() { AdsManager::Instance()->HideBanner(); }
