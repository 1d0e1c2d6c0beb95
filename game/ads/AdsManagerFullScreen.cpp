// The ad manager's full-screen ads: show decisions, pacing, rewards, app-open locks and expiry.
#include <chrono>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/ads/AdsManager.h"
#include "services/connectivity/Connectivity.h"

using services::MaxSdk;

namespace {

constexpr float kAppOpenLock = 5;          // seconds of game time after another full-screen ad
constexpr float kAppOpenReloadDelay = 10;  // seconds of real time after an app-open ad closed
constexpr float kRewardDelay = 0.25f;      // seconds of real time from AppLovin's reward to the callback
constexpr auto kAppOpenLifetime = std::chrono::hours(2);

void Answer(const engine::Delegate<void(InterAdCloseReason)>& closed, InterAdCloseReason reason) {
    if (closed) closed.SafeInvoke(reason);
}

}  // namespace

// ---- pacing ----

// Waits overlap and are never cancelled: whichever ends first opens interstitials again.
void AdsManager::StartPacingWait(float seconds) {
    interAdsIntervalCompleted = false;
    ExecuteDelayRealtime(engine::Action(this, [this] { interAdsIntervalCompleted = true; }), seconds);
}

void AdsManager::SetAdsInterval(float interval) { StartPacingWait(interval); }

// ---- interstitials ----

void AdsManager::ShowInterAds(const std::string& placement, engine::Delegate<void(InterAdCloseReason)> ClosedEvent) {
    if (admobInterAd && admobInterAd->CanShowAd()) {
        interAdsPlacement = placement;
        InterAdCloseReason reason;
        if (!adsEnabled || removedAds) {
            reason = InterAdCloseReason::None;
        } else if (!interAdsIntervalCompleted) {
            reason = InterAdCloseReason::Interval;
        } else {
            InterstitialAd_CloseAction = std::move(ClosedEvent);
            interAdsIntervalCompleted = false;
            admobInterAd->Show();
            return;
        }
        Answer(ClosedEvent, reason);
        return;
    }
    if (adUnitIds && MaxSdk::IsInterstitialReady(adUnitIds->applovinInter)) {
        InterAdCloseReason reason;
        if (!adsEnabled || removedAds) {
            reason = InterAdCloseReason::None;
        } else if (!interAdsIntervalCompleted) {
            reason = InterAdCloseReason::Interval;
        } else {
            interAdsPlacement = placement;
            InterstitialAd_CloseAction = std::move(ClosedEvent);
            interAdsIntervalCompleted = false;
            MaxSdk::ShowInterstitial(adUnitIds->applovinInter);
            return;
        }
        Answer(ClosedEvent, reason);
        return;
    }
    Answer(ClosedEvent, InterAdCloseReason::Unloaded);
}

bool AdsManager::IsInterAdsAvailable() const {
    if (admobInterAd && admobInterAd->CanShowAd()) return true;
    return adUnitIds && MaxSdk::IsInterstitialReady(adUnitIds->applovinInter);
}

void AdsManager::InterstitialClosed() {
    shouldLoadAdmobInterAd = true;
    if (admobIdChainInter) admobIdChainInter->Reset();
    LoadInterAd();
    auto closed = std::exchange(InterstitialAd_CloseAction, {});
    Answer(closed, InterAdCloseReason::ShowSucceeded);
    StartPacingWait(interAdsInterval);
    NotifyEventInterstitialAdClosed(interAdsPlacement);
}

// The pacing flag was cleared when the show began; without a wait of its own it would stay
// cleared until some other wait ended, refusing every interstitial meanwhile.
void AdsManager::InterstitialDisplayFailed() {
    shouldLoadAdmobInterAd = true;
    if (admobIdChainInter) admobIdChainInter->Reset();
    LoadInterAd();
    auto closed = std::exchange(InterstitialAd_CloseAction, {});
    Answer(closed, InterAdCloseReason::ShowFailed);
    StartPacingWait(interAdsInterval);
}

void AdsManager::OnInterstitialDisplayedEvent(std::string, services::MaxAdInfo) { LockAppOpenAds(kAppOpenLock); }
void AdsManager::OnInterstitialHiddenEvent(std::string, services::MaxAdInfo) { InterstitialClosed(); }
void AdsManager::OnInterstitialClickedEvent(std::string, services::MaxAdInfo) {}
void AdsManager::OnInterstitialFailedToDisplayEvent(std::string, services::MaxErrorInfo, services::MaxAdInfo) {
    InterstitialDisplayFailed();
}

void AdsManager::RegisterAdmobInterHandlers(services::InterstitialAd& ad) {
    ad.OnAdFullScreenContentOpened += OnMain(&AdsManager::OnAdmobInterOpened);
    ad.OnAdFullScreenContentClosed += OnMain(&AdsManager::OnAdmobInterClosed);
    ad.OnAdFullScreenContentFailed += OnMain(&AdsManager::OnAdmobInterFailedToShow);
    ad.OnAdImpressionRecorded += OnMain(&AdsManager::OnAdmobInterImpression);
    ad.OnAdPaid += OnMain(&AdsManager::OnAdmobInterPaid);
}

void AdsManager::OnAdmobInterOpened() { LockAppOpenAds(kAppOpenLock); }
void AdsManager::OnAdmobInterClosed() { InterstitialClosed(); }
void AdsManager::OnAdmobInterFailedToShow(services::AdError) { InterstitialDisplayFailed(); }
void AdsManager::OnAdmobInterImpression() { NotifyEventInterstitialAdRecordImpression(interAdsPlacement); }

// ---- rewarded ads ----

void AdsManager::ShowRewardAds(const std::string& placement, engine::Action succeededEvent) {
    if (admobRewardedAd && admobRewardedAd->CanShowAd()) {
        rewardAdsPlacement = placement;
        RewardedAd_SucceededAction = std::move(succeededEvent);
        admobRewardedAd->Show(OnMain(&AdsManager::OnAdmobRewardEarned));
        NotifyEventRewardedAdStateChanged(false);
        return;
    }
    if (adUnitIds && MaxSdk::IsRewardedAdReady(adUnitIds->applovinReward)) {
        rewardAdsPlacement = placement;
        RewardedAd_SucceededAction = std::move(succeededEvent);
        MaxSdk::ShowRewardedAd(adUnitIds->applovinReward);
        NotifyEventRewardedAdStateChanged(false);
        return;
    }
    if (services::Connectivity::Reachability() != services::NetworkReachability::NotReachable)
        NotifyEventRewardedAdsNotReadyCauseLoading();
    else
        NotifyEventRewardedAdsNotReadyCauseInternetNotReachable();
}

bool AdsManager::IsRewardAdsAvailable() const {
    if (admobRewardedAd && admobRewardedAd->CanShowAd()) return true;
    return adUnitIds && MaxSdk::IsRewardedAdReady(adUnitIds->applovinReward);
}

void AdsManager::RewardedFailedToDisplay() {
    shouldLoadAdmobRewardAd = true;
    if (admobIdChainReward) admobIdChainReward->Reset();
    rewardedAdsRequestState = RewardedAdsRequestState::None;
    LoadRewardAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(std::string, services::MaxAdInfo) { LockAppOpenAds(kAppOpenLock); }

void AdsManager::OnRewardedAdReceivedRewardEvent(std::string, services::MaxReward, services::MaxAdInfo) {
    ExecuteDelayRealtime(engine::Action(this,
                                        [this] {
                                            auto succeeded = std::exchange(RewardedAd_SucceededAction, {});
                                            if (succeeded) succeeded.SafeInvoke();
                                        }),
                         kRewardDelay);
}

void AdsManager::OnRewardedAdHiddenEvent(std::string, services::MaxAdInfo) {
    shouldLoadAdmobRewardAd = true;
    if (admobIdChainReward) admobIdChainReward->Reset();
    rewardedAdsRequestState = RewardedAdsRequestState::None;
    LoadRewardAd();
    StartPacingWait(interAfterRewardedCooldown);
    NotifyEventRewardedAdClosed(rewardAdsPlacement);
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(std::string, services::MaxErrorInfo, services::MaxAdInfo) {
    RewardedFailedToDisplay();
}

void AdsManager::RegisterAdmobRewardHandlers(services::RewardedAd& ad) {
    ad.OnAdFullScreenContentOpened += OnMain(&AdsManager::OnAdmobRewardOpened);
    ad.OnAdFullScreenContentFailed += OnMain(&AdsManager::OnAdmobRewardFailedToShow);
    ad.OnAdFullScreenContentClosed += OnMain(&AdsManager::OnAdmobRewardClosed);
    ad.OnAdPaid += OnMain(&AdsManager::OnAdmobRewardPaid);
    ad.OnAdImpressionRecorded += OnMain(&AdsManager::OnAdmobRewardImpression);
}

void AdsManager::OnAdmobRewardOpened() { LockAppOpenAds(kAppOpenLock); }

void AdsManager::OnAdmobRewardEarned(services::Reward) {
    auto succeeded = std::exchange(RewardedAd_SucceededAction, {});
    if (succeeded) succeeded.SafeInvoke();
}

// Pacing after a rewarded ad is a cooldown wait, as after AppLovin's; the interstitial interval
// itself is left as start-up set it.
void AdsManager::OnAdmobRewardClosed() {
    shouldLoadAdmobRewardAd = true;
    if (admobIdChainReward) admobIdChainReward->Reset();
    rewardedAdsRequestState = RewardedAdsRequestState::None;
    admobRewardedAd.reset();
    LoadRewardAd();
    StartPacingWait(interAfterRewardedCooldown);
}

void AdsManager::OnAdmobRewardFailedToShow(services::AdError) { RewardedFailedToDisplay(); }
void AdsManager::OnAdmobRewardImpression() { NotifyEventRewardedAdRecordImpression(rewardAdsPlacement); }

// ---- app-open ads ----

bool AdsManager::AppOpenExpired() const {
    return engine::DateTime::UtcNow() - appOpenAdLoadTime >= kAppOpenLifetime;
}

bool AdsManager::ShowAppOpenAds() {
    if (appOpenAd && appOpenAd->CanShowAd()) {
        engine::Log::Info(engine::ToText(removedAds));
        if (removedAds || blockAppOpenAd != 0 || isShowingAppOpenAds) return false;
        // An expired ad would stay refused until some other load replaced it: none comes.
        if (AppOpenExpired()) {
            engine::Log::Warning("APP_OPEN: app open expired: AdMob, reload");
            appOpenAd->Destroy();
            appOpenAd.reset();
            LoadAppOpenAd();
            return false;
        }
        appOpenAd->Show();
        return true;
    }
    if (adUnitIds && MaxSdk::IsAppOpenAdReady(adUnitIds->applovinAppOpen)) {
        engine::Log::Info(engine::ToText(removedAds));
        if (removedAds || blockAppOpenAd != 0 || isShowingAppOpenAds) return false;
        if (AppOpenExpired()) {
            // The network keeps its own ad: asking for a load is all the game can do.
            engine::Log::Warning("APP_OPEN: app open expired: Applovin, reload");
            LoadAppOpenAd();
            return false;
        }
        MaxSdk::ShowAppOpenAd(adUnitIds->applovinAppOpen);
        return true;
    }
    return false;
}

bool AdsManager::IsAppOpenAdsAvailable() const {
    if (removedAds || !adsEnabled || blockAppOpenAd != 0 || isShowingAppOpenAds) return false;
    if (appOpenAd && appOpenAd->CanShowAd()) return true;
    return adUnitIds && MaxSdk::IsAppOpenAdReady(adUnitIds->applovinAppOpen);
}

engine::Routine AdsManager::LockRoutine(float duration) {
    ++blockAppOpenAd;
    co_await engine::WaitForSeconds(duration, engine::TimeMode::Game);
    --blockAppOpenAd;
}

void AdsManager::LockAppOpenAds(float duration) { StartCoroutine(LockRoutine(duration)); }

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) appopenAdsPlacement = Placement_AppOpenAppPaused;
    else ShowAppOpenAds();
}

// The AppLovin banner reads the app-open state only when it is updated: update it both ways, or
// a banner asked for under an app-open ad stays hidden.
void AdsManager::AppOpenOpened() {
    isShowingAppOpenAds = true;
    NotifyEventAppOpenAdShow(appopenAdsPlacement);
    if (useApplovinBanner) UpdateApplovinBanner();
}

void AdsManager::AppOpenClosed(bool lock) {
    shouldLoadAdmobAppOpenAd = true;
    if (admobIdChainAppOpen) admobIdChainAppOpen->Reset();
    if (lock) LockAppOpenAds(kAppOpenLock);
    isShowingAppOpenAds = false;
    ExecuteDelayRealtime(engine::Action(this, &AdsManager::LoadAppOpenAd), kAppOpenReloadDelay);
    NotifyEventAppOpenAdClosed(appopenAdsPlacement);
    appopenAdsPlacement = Placement_AppOpenAppPaused;
    if (useApplovinBanner) UpdateApplovinBanner();
}

void AdsManager::AppOpenDisplayFailed() {
    shouldLoadAdmobAppOpenAd = true;
    if (admobIdChainAppOpen) admobIdChainAppOpen->Reset();
    LoadAppOpenAd();
    NotifyEventAppOpenAdClosed(appopenAdsPlacement);
}

void AdsManager::OnAppOpenAdDisplayedEvent(std::string, services::MaxAdInfo) { AppOpenOpened(); }
void AdsManager::OnAppOpenAdHiddenEvent(std::string, services::MaxAdInfo) { AppOpenClosed(true); }
void AdsManager::OnAppOpenAdFailedToDisplayEvent(std::string, services::MaxErrorInfo, services::MaxAdInfo) {
    AppOpenDisplayFailed();
}

void AdsManager::RegisterAdmobAppOpenHandlers(services::AppOpenAd& ad) {
    ad.OnAdFullScreenContentClosed += OnMain(&AdsManager::OnAdmobAppOpenClosed);
    ad.OnAdFullScreenContentFailed += OnMain(&AdsManager::OnAdmobAppOpenFailedToShow);
    ad.OnAdFullScreenContentOpened += OnMain(&AdsManager::OnAdmobAppOpenOpened);
    ad.OnAdImpressionRecorded += OnMain(&AdsManager::OnAdmobAppOpenImpression);
    ad.OnAdPaid += OnMain(&AdsManager::OnAdmobAppOpenPaid);
}

void AdsManager::OnAdmobAppOpenOpened() { AppOpenOpened(); }
void AdsManager::OnAdmobAppOpenClosed() { AppOpenClosed(false); }
void AdsManager::OnAdmobAppOpenFailedToShow(services::AdError) { AppOpenDisplayFailed(); }
void AdsManager::OnAdmobAppOpenImpression() {}
