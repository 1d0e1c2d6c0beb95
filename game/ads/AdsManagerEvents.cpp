// The ad manager's revenue reports and notifications. Every raise happens on the main thread.
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"

// ---- revenue ----

void AdsManager::ApplovinAdPaidEvent(const services::MaxAdInfo* adInfo, const std::string& format,
                                     const std::string& position) {
    if (!adInfo) return;
    OnAdsRevenueRecordedEvent.Raise("max", position, adInfo->adUnitIdentifier, adInfo->networkName, format,
                                    adInfo->revenue, "usd");
}

void AdsManager::AdmobAdPaidEvent(const services::AdValue& adValue, const std::string& position,
                                  const std::string& ad_unit, const std::string& ad_format) {
    OnAdsRevenueRecordedEvent.Raise("admob", position, ad_unit, "AdMob", ad_format,
                                    static_cast<double>(adValue.Value) / 1000000.0, adValue.CurrencyCode);
}

void AdsManager::OnAppOpenAdRevenuePaidEvent(std::string, services::MaxAdInfo adInfo) {
    ApplovinAdPaidEvent(&adInfo, "APP_OPEN", appopenAdsPlacement);
}

void AdsManager::OnInterstitialRevenuePaidEvent(std::string, services::MaxAdInfo adInfo) {
    ApplovinAdPaidEvent(&adInfo, "INTER", interAdsPlacement);
    NotifyEventInterstitialAdRecordImpression(interAdsPlacement);
}

void AdsManager::OnRewardedAdRevenuePaidEvent(std::string, services::MaxAdInfo adInfo) {
    ApplovinAdPaidEvent(&adInfo, "REWARD", rewardAdsPlacement);
    NotifyEventRewardedAdRecordImpression(rewardAdsPlacement);
}

void AdsManager::OnBannerAdRevenuePaidEvent(std::string, services::MaxAdInfo adInfo) {
    ApplovinAdPaidEvent(&adInfo, "BANNER", bannerAdsPlacement);
}

void AdsManager::OnAdmobAppOpenPaid(services::AdValue adValue) {
    AdmobAdPaidEvent(adValue, appopenAdsPlacement, "", "APP_OPEN");
}

void AdsManager::OnAdmobInterPaid(services::AdValue adValue) { AdmobAdPaidEvent(adValue, interAdsPlacement, "", "INTER"); }

void AdsManager::OnAdmobRewardPaid(services::AdValue adValue) {
    AdmobAdPaidEvent(adValue, rewardAdsPlacement, "", "REWARD");
}

// ---- notifications ----

void AdsManager::ReloadAdaptiveBannerOnAdsClosed() {
    if (!reloadAdmobAdaptiveBannerOnAdsClosed || !useAdmobBanner) return;
    adaptiveBanner.Load();
    engine::Log::Warning("reload admob adaptive banner on ads closed");
}

void AdsManager::NotifyEventBannerResized(float height) { OnBannerResized.Raise(height); }
void AdsManager::NotifyEventAppOpenAdShow(const std::string& placement) { OnAppOpenAdReadyToShow.Raise(placement); }

void AdsManager::NotifyEventAppOpenAdClosed(const std::string& placement) {
    ReloadAdaptiveBannerOnAdsClosed();
    OnAppOpenAdClosed.Raise(placement);
}

void AdsManager::NotifyEventInterstitialAdClosed(const std::string& placement) {
    ReloadAdaptiveBannerOnAdsClosed();
    OnInterstitialAdClosed.Raise(placement);
}

void AdsManager::NotifyEventRewardedAdClosed(const std::string& placement) {
    ReloadAdaptiveBannerOnAdsClosed();
    OnRewardedAdClosed.Raise(placement);
}

void AdsManager::NotifyEventInterstitialAdRecordImpression(const std::string& placement) {
    OnInterstitialAdRecordImpression.Raise(placement);
}

void AdsManager::NotifyEventRewardedAdRecordImpression(const std::string& placement) {
    OnRewardedAdRecordImpression.Raise(placement);
}

void AdsManager::NotifyEventRewardedAdStateChanged(bool loaded) { OnRewardedAdStateChanged.Raise(loaded); }
void AdsManager::NotifyEventRewardedAdsNotReadyCauseInternetNotReachable() { OnRewardedAdsNotReadyCauseNoInternet.Raise(); }
void AdsManager::NotifyEventRewardedAdsNotReadyCauseLoading() { OnRewardedAdsNotReadyCauseLoading.Raise(); }
