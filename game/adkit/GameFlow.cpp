#include "game/adkit/GameFlow.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/adkit/Guid.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeAdViewEngage.h"
#include "game/tracking/AnalyticsManager.h"
#include "game/tracking/RemoteConfigManager.h"

void GameFlow::Start() {
    engine::Application::targetFrameRate = 60;
    auto* ads = AdsManager::Instance();
    ads->Initialize();
    ads->UsePortraitBanner();
    ads->UseBottomBanner();
    ads->UseAdMobAdaptiveBanner({}, 0.3f);
    ads->UseAdmobCollapsibleBanner({}, 0.3f);
    ads->UseAdmobTestId(true);
    ads->ShowBanner();

    subscribed_ = true;
    AdsManager::OnBannerVisibilityUpdated.Add(engine::Delegate<void(int)>(this, &GameFlow::OnBannerVisibilityUpdated));
    AdsManager::OnAdsRevenueRecordedEvent += {this, &GameFlow::OnAdsRevenueRecorded};
    AdsManager::OnAppOpenAdReadyToShow += {this, &GameFlow::OnAppOpenAdReadyToShow};
    AdsManager::OnAppOpenAdReadyToShow += {this, &GameFlow::OnAppOpenAdReadyToShowNothing};
    AdsManager::OnAppOpenAdClosed += {this, &GameFlow::OnAppOpenAdClosed};
    AdsManager::OnRewardedAdsNotReadyCauseLoading += {this, &GameFlow::OnRewardedNotReady};
    AdsManager::OnRewardedAdsNotReadyCauseNoInternet += {this, &GameFlow::OnRewardedNotReady};

    auto* analytics = AnalyticsManager::Instance();
    if (analytics->IsReady()) OnFirebaseReady();
    else analytics->OnAnalyticsReady.Add(engine::Action(this, &GameFlow::OnFirebaseReady));

    if (loadingView) loadingView->OpenAsStartLoading();
    else engine::Log::Error("GameFlow: no loading view is set.");
    ads->PreLoadAdWithKey("icon_a");
    auto* engage = NativeAdViewEngage::Instance();
    engage->Initiate();
    engage->LoadAd();
}

void GameFlow::OnDestroy() {
    if (!subscribed_) return;
    AdsManager::OnBannerVisibilityUpdated.Remove(engine::Delegate<void(int)>(this, &GameFlow::OnBannerVisibilityUpdated));
    AdsManager::OnAdsRevenueRecordedEvent -= {this, &GameFlow::OnAdsRevenueRecorded};
    AdsManager::OnAppOpenAdReadyToShow -= {this, &GameFlow::OnAppOpenAdReadyToShow};
    AdsManager::OnAppOpenAdReadyToShow -= {this, &GameFlow::OnAppOpenAdReadyToShowNothing};
    AdsManager::OnAppOpenAdClosed -= {this, &GameFlow::OnAppOpenAdClosed};
    AdsManager::OnRewardedAdsNotReadyCauseLoading -= {this, &GameFlow::OnRewardedNotReady};
    AdsManager::OnRewardedAdsNotReadyCauseNoInternet -= {this, &GameFlow::OnRewardedNotReady};
}

void GameFlow::OnFirebaseReady() {
    auto* remote = RemoteConfigManager::Instance();
    remote->OnFetchCompleted.Clear();
    remote->OnFetchCompleted.Add(engine::Delegate<void(bool)>(this, &GameFlow::OnRemoteConfigFetched));
    remote->Initialize();
    AnalyticsManager::Instance()->SetUserId(Tolvo::Ad::InstallId());
}

// Whatever the fetch gave: the native-ad configuration comes from the remote setting.
void GameFlow::OnRemoteConfigFetched(bool) {
    AdsManager::Instance()->LoadNativeAdConfig(RemoteConfigManager::nativeAdConfig);
}

void GameFlow::OnAdsRevenueRecorded(std::string, std::string placement, std::string, std::string network,
                                    std::string format, double revenue, std::string) {
    engine::Log::WarningF("Ad paid: {0}, {1}, {2}, {3}, {4}", format, placement, placement, network, revenue * 1000);
}

void GameFlow::OnAppOpenAdReadyToShow(std::string) {
    if (loadingView && !loadingView->IsShowing()) loadingView->Open();
}

void GameFlow::OnAppOpenAdClosed(std::string) {
    if (loadingView && loadingView->IsShowing()) loadingView->Close();
}

void GameFlow::ShowInterAds() {
    AdsManager::Instance()->ShowInterAds("inter_position",
                                         engine::Delegate<void(InterAdCloseReason)>(this, &GameFlow::OnInterClosed));
}

void GameFlow::OnInterClosed(InterAdCloseReason reason) { engine::Log::Warning("inter_closed : " + engine::ToText(reason)); }

void GameFlow::ShowRewardAds() {
    AdsManager::Instance()->ShowRewardAds("reward_position", engine::Action(this, &GameFlow::OnRewardSucceeded));
}

void GameFlow::OnRewardSucceeded() { engine::Log::Warning("reward_closed_succeeded"); }

// The demo's "collapsible" button opens the native engage view.
void GameFlow::ShowCollapsibleBannerAds() { NativeAdViewEngage::Instance()->Show({}); }

void GameFlow::ShowBanner() { AdsManager::Instance()->ShowBanner(); }

void GameFlow::HideBanner() { AdsManager::Instance()->HideBanner(); }

void GameFlow::ToggleScroll1() {
    if (scroll1) scroll1->SetActive(!scroll1->activeSelf());
}

void GameFlow::ToggleScroll2() {
    if (scroll2) scroll2->SetActive(!scroll2->activeSelf());
}
