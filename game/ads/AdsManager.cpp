#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/tasks/Waits.h"

using services::MaxSdk;
using services::MaxSdkCallbacks;

namespace {

std::string SinceStart() { return engine::ToText(engine::Time::realtimeSinceStartup()); }

}  // namespace

// ---- set-up ----

void AdsManager::Initialize(engine::Delegate<void(std::string, int)> onNetworkInitialized) {
    engine::Log::Warning("Ad Manager starts: " + SinceStart());
    if (!adUnitIds) engine::Log::Error("AdsManager has no AdUnitIds: no ad will load.");
    if (initializeCalled_) {
        engine::Log::Warning("AdsManager is already initialized; the networks are not started again.");
        return;
    }
    initializeCalled_ = true;

    onNetworkInitialized_ = std::move(onNetworkInitialized);
    MaxSdkCallbacks::OnSdkInitializedEvent += OnMain(&AdsManager::OnApplovinInitialized);
    MaxSdk::InitializeSdk();
    StartPacingWait(25);
}

void AdsManager::OnApplovinInitialized(services::MaxSdkConfiguration) {
    engine::Log::Warning("MAX SDK Initialized: " + SinceStart());
    isApplovinInitialized = true;
    RegisterApplovinCallbacks();
    LoadAppOpenAd();
    LoadRewardAd();
    LoadInterAd();
    services::MobileAds::Initialize(OnMain(&AdsManager::OnAdmobInitialized));
    if (onNetworkInitialized_) onNetworkInitialized_.SafeInvoke("max", 1);
}

void AdsManager::OnAdmobInitialized(services::InitializationStatus) {
    isAdmobInitialized = true;
    engine::Log::Warning("Admob SDK initialized: " + SinceStart());
    if (onNetworkInitialized_) onNetworkInitialized_.SafeInvoke("admob", 2);
    engine::Log::Warning(services::MobileAds::GetVersion());
}

void AdsManager::RegisterApplovinCallbacks() {
    auto& appOpen = MaxSdkCallbacks::AppOpen;
    appOpen.OnAdLoadedEvent += OnMain(&AdsManager::OnAppOpenAdLoadedEvent);
    appOpen.OnAdLoadFailedEvent += OnMain(&AdsManager::OnAppOpenAdLoadFailedEvent);
    appOpen.OnAdDisplayedEvent += OnMain(&AdsManager::OnAppOpenAdDisplayedEvent);
    appOpen.OnAdDisplayFailedEvent += OnMain(&AdsManager::OnAppOpenAdFailedToDisplayEvent);
    appOpen.OnAdHiddenEvent += OnMain(&AdsManager::OnAppOpenAdHiddenEvent);
    appOpen.OnAdRevenuePaidEvent += OnMain(&AdsManager::OnAppOpenAdRevenuePaidEvent);

    auto& inter = MaxSdkCallbacks::Interstitial;
    inter.OnAdLoadedEvent += OnMain(&AdsManager::OnInterstitialLoadedEvent);
    inter.OnAdLoadFailedEvent += OnMain(&AdsManager::OnInterstitialLoadFailedEvent);
    inter.OnAdDisplayedEvent += OnMain(&AdsManager::OnInterstitialDisplayedEvent);
    inter.OnAdDisplayFailedEvent += OnMain(&AdsManager::OnInterstitialFailedToDisplayEvent);
    inter.OnAdHiddenEvent += OnMain(&AdsManager::OnInterstitialHiddenEvent);
    inter.OnAdClickedEvent += OnMain(&AdsManager::OnInterstitialClickedEvent);
    inter.OnAdRevenuePaidEvent += OnMain(&AdsManager::OnInterstitialRevenuePaidEvent);

    auto& reward = MaxSdkCallbacks::Rewarded;
    reward.OnAdLoadedEvent += OnMain(&AdsManager::OnRewardedAdLoadedEvent);
    reward.OnAdLoadFailedEvent += OnMain(&AdsManager::OnRewardedAdLoadFailedEvent);
    reward.OnAdDisplayedEvent += OnMain(&AdsManager::OnRewardedAdDisplayedEvent);
    reward.OnAdDisplayFailedEvent += OnMain(&AdsManager::OnRewardedAdFailedToDisplayEvent);
    reward.OnAdHiddenEvent += OnMain(&AdsManager::OnRewardedAdHiddenEvent);
    reward.OnAdReceivedRewardEvent += OnMain(&AdsManager::OnRewardedAdReceivedRewardEvent);
    reward.OnAdRevenuePaidEvent += OnMain(&AdsManager::OnRewardedAdRevenuePaidEvent);
}

void AdsManager::OnDestroy() { SGTMB<AdsManager>::OnDestroy(); }

const AdUnitIds* AdsManager::UnitIds(const char* what) const {
    if (!adUnitIds) engine::Log::Error(std::string("AdsManager has no AdUnitIds: ") + what + " is not loaded.");
    return adUnitIds.get();
}

// 2^n seconds, at least 2 and at most 128.
float AdsManager::RetryDelay(int attempts) {
    if (attempts >= 7) return 128;
    return std::max(2.f, std::ldexp(1.f, std::max(attempts, 0)));
}

// ---- timed helpers ----

engine::Routine AdsManager::DelayRoutine(engine::Action action, float delay, engine::TimeMode mode) {
    co_await engine::WaitForSeconds(delay, mode);
    action.SafeInvoke();
}

engine::Routine AdsManager::WaitForAdMobRoutine(engine::Action action) {
    while (!isAdmobInitialized) co_await engine::NextFrame{};
    action.SafeInvoke();
}

engine::RoutineHandle AdsManager::ExecuteDelay(engine::Action action, float delay) {
    return StartCoroutine(DelayRoutine(std::move(action), delay, engine::TimeMode::Game));
}

engine::RoutineHandle AdsManager::ExecuteDelayRealtime(engine::Action action, float delay) {
    return StartCoroutine(DelayRoutine(std::move(action), delay, engine::TimeMode::Real));
}

engine::RoutineHandle AdsManager::ExecuteOnAdMobReady(engine::Action action) {
    return StartCoroutine(WaitForAdMobRoutine(std::move(action)));
}

// ---- settings ----

void AdsManager::SetAdmobAppOpenIdChain(const std::vector<std::string>& ids, float reloadDelayed) {
    if (ids.empty()) return;
    shouldLoadAdmobAppOpenAd = true;
    admobIdChainAppOpen.emplace(ids, reloadDelayed);
}

void AdsManager::SetAdmobInterIdChain(const std::vector<std::string>& ids, float reloadDelayed) {
    if (ids.empty()) return;
    shouldLoadAdmobInterAd = true;
    admobIdChainInter.emplace(ids, reloadDelayed);
}

void AdsManager::SetAdmobRewardIdChain(const std::vector<std::string>& ids, float reloadDelayed) {
    if (ids.empty()) return;
    shouldLoadAdmobRewardAd = true;
    admobIdChainReward.emplace(ids, reloadDelayed);
}

void AdsManager::SetRemovedAds(bool flag) {
    if (removedAds == flag) return;
    removedAds = flag;
    if (!flag) return;
    isShowingBanner = 0;
    UpdateApplovinBanner();
    UpdateAdmobBanner();
}

// ---- load dispatch ----

void AdsManager::LoadAppOpenAd() {
    if (admobIdChainAppOpen && shouldLoadAdmobAppOpenAd) LoadAdmobAppOpenAd();
    else LoadApplovinAppOpenAd();
}

void AdsManager::LoadInterAd() {
    if (admobIdChainInter && shouldLoadAdmobInterAd) LoadAdmobInterAd();
    else LoadApplovinInterAd();
}

void AdsManager::LoadRewardAd() {
    if (admobIdChainReward && shouldLoadAdmobRewardAd) LoadAdmobRewardAd();
    else LoadApplovinRewardAd();
}

void AdsManager::LoadAdmobRewardedAdDelayed(float delay) {
    StopCoroutine(admobRewardedLoadRoutine);
    admobRewardedLoadRoutine = ExecuteDelayRealtime(engine::Action(this, [this] {
                                                        admobRewardedLoadRoutine = {};
                                                        LoadAdmobRewardAd();
                                                    }),
                                                    delay);
}

// ---- loading from AppLovin ----

void AdsManager::LoadApplovinAppOpenAd() {
    engine::Log::Warning("APP_OPEN: try to load appopen: Applovin");
    if (auto* ids = UnitIds("the app-open ad")) MaxSdk::LoadAppOpenAd(ids->applovinAppOpen);
}

void AdsManager::LoadApplovinInterAd() {
    engine::Log::Warning("INTER: try to load inter: Applovin");
    if (auto* ids = UnitIds("the interstitial")) MaxSdk::LoadInterstitial(ids->applovinInter);
}

void AdsManager::LoadApplovinRewardAd() {
    engine::Log::Warning("REWARD: try to load reward: Applovin");
    auto* ids = UnitIds("the rewarded ad");
    if (!ids) return;
    MaxSdk::LoadRewardedAd(ids->applovinReward);
    rewardedAdsRequestState = RewardedAdsRequestState::Requested;
}

void AdsManager::OnAppOpenAdLoadedEvent(std::string, services::MaxAdInfo) {
    appOpenAdLoadTime = engine::DateTime::UtcNow();
    engine::Log::Warning("APP_OPEN: app open loaed: Applovin !");
}

void AdsManager::OnInterstitialLoadedEvent(std::string, services::MaxAdInfo) {
    engine::Log::Warning("INTER: inter loaded: Applovin");
    interRetryAttempt = 0;
}

void AdsManager::OnRewardedAdLoadedEvent(std::string, services::MaxAdInfo) {
    engine::Log::Warning("REWARD: reward loaded: Applovin");
    rewardedAdsRequestState = RewardedAdsRequestState::Succeeded;
    rewardRetryAttempt = 0;
    NotifyEventRewardedAdStateChanged(true);
}

void AdsManager::OnAppOpenAdLoadFailedEvent(std::string, services::MaxErrorInfo) {
    shouldLoadAdmobAppOpenAd = true;
    if (admobIdChainAppOpen) admobIdChainAppOpen->Reset();
    ++appOpenRetryAttemp;
    float delay = RetryDelay(appOpenRetryAttemp);
    ExecuteDelayRealtime(engine::Action(this, &AdsManager::LoadAppOpenAd), delay);
    engine::Log::Warning("APP_OPEN: app open failed to load: Applovin, reload in " + engine::ToText(delay));
}

void AdsManager::OnInterstitialLoadFailedEvent(std::string, services::MaxErrorInfo) {
    shouldLoadAdmobInterAd = true;
    if (admobIdChainInter) admobIdChainInter->Reset();
    ++interRetryAttempt;
    float delay = RetryDelay(interRetryAttempt);
    ExecuteDelayRealtime(engine::Action(this, &AdsManager::LoadInterAd), delay);
    engine::Log::Warning("INTER: inter failed to load: Applovin, reload in " + engine::ToText(delay));
}

void AdsManager::OnRewardedAdLoadFailedEvent(std::string, services::MaxErrorInfo) {
    shouldLoadAdmobRewardAd = true;
    if (admobIdChainReward) admobIdChainReward->Reset();
    ++rewardRetryAttempt;
    rewardedAdsRequestState = RewardedAdsRequestState::Failed;
    float delay = RetryDelay(rewardRetryAttempt);
    rewardedReloadRoutine = ExecuteDelayRealtime(engine::Action(this, [this] {
                                                     rewardedReloadRoutine = {};
                                                     LoadApplovinRewardAd();
                                                 }),
                                                 delay);
    engine::Log::Warning("REWARD: reward failed to load: Applovin, reload in " + engine::ToText(delay));
}

// ---- loading from AdMob ----

void AdsManager::LoadAdmobAppOpenAd() {
    if (!admobIdChainAppOpen) return;
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
    std::string id = admobIdChainAppOpen->GetId();
    engine::Log::Warning("APP_OPEN: try to load app open: AdMob, " + id);
    services::AppOpenAd::Load(id, services::AdRequest(),
                              OnMainWith<std::shared_ptr<services::AppOpenAd>, std::optional<services::LoadAdError>>(
                                  [id](AdsManager& self, auto ad, auto error) {
                                      self.OnAdmobAppOpenAdLoaded(id, std::move(ad), std::move(error));
                                  }));
}

void AdsManager::LoadAdmobInterAd() {
    if (!admobIdChainInter) return;
    std::string id = admobIdChainInter->GetId();
    engine::Log::Warning("INTER: try to load inter: AdMob, " + id);
    if (admobInterAd) admobInterAd->Destroy();
    admobInterAd.reset();
    services::InterstitialAd::Load(
        id, services::AdRequest(),
        OnMainWith<std::shared_ptr<services::InterstitialAd>, std::optional<services::LoadAdError>>(
            [id](AdsManager& self, auto ad, auto error) {
                self.OnAdmobInterAdLoaded(id, std::move(ad), std::move(error));
            }));
}

void AdsManager::LoadAdmobRewardAd() {
    if (!admobIdChainReward) return;
    std::string id = admobIdChainReward->GetId();
    engine::Log::Warning("REWARD: try to load reward: AdMob, " + id);
    StopCoroutine(admobRewardedLoadRoutine);
    admobRewardedLoadRoutine = {};
    rewardedAdsRequestState = RewardedAdsRequestState::Requested;
    if (admobRewardedAd) admobRewardedAd->Destroy();
    admobRewardedAd.reset();
    services::RewardedAd::Load(id, services::AdRequest(),
                               OnMainWith<std::shared_ptr<services::RewardedAd>, std::optional<services::LoadAdError>>(
                                   [id](AdsManager& self, auto ad, auto error) {
                                       self.OnAdmobRewardAdLoaded(id, std::move(ad), std::move(error));
                                   }));
}

// An answer with an ad and an error is a failure; its ad is destroyed so it never shows.
void AdsManager::OnAdmobAppOpenAdLoaded(std::string id, std::shared_ptr<services::AppOpenAd> ad,
                                        std::optional<services::LoadAdError> error) {
    if (!ad || error) {
        if (ad) ad->Destroy();
        engine::Log::Warning("APP_OPEN: app open failed to load: AdMob, " + id);
        OnAdmobLoadFailed(admobIdChainAppOpen, shouldLoadAdmobAppOpenAd, appOpenRetryAttemp, &AdsManager::LoadAppOpenAd);
        return;
    }
    appOpenAd = ad;
    RegisterAdmobAppOpenHandlers(*ad);
    appOpenAdLoadTime = engine::DateTime::UtcNow();
    engine::Log::Warning("APP_OPEN: app open loaded: AdMob, " + id);
}

void AdsManager::OnAdmobInterAdLoaded(std::string id, std::shared_ptr<services::InterstitialAd> ad,
                                      std::optional<services::LoadAdError> error) {
    if (!ad || error) {
        if (ad) ad->Destroy();
        engine::Log::Warning("INTER: inter failed to load: AdMob, " + id);
        OnAdmobLoadFailed(admobIdChainInter, shouldLoadAdmobInterAd, interRetryAttempt, &AdsManager::LoadInterAd);
        return;
    }
    admobInterAd = ad;
    RegisterAdmobInterHandlers(*ad);
    engine::Log::Warning("INTER: inter loaded: AdMob");
    if (admobIdChainInter) admobIdChainInter->Reset();
    interRetryAttempt = 0;
}

void AdsManager::OnAdmobRewardAdLoaded(std::string id, std::shared_ptr<services::RewardedAd> ad,
                                       std::optional<services::LoadAdError> error) {
    if (!ad || error) {
        if (ad) ad->Destroy();
        engine::Log::Warning("REWARD: reward failed to load: AdMob, " + id);
        rewardedAdsRequestState = RewardedAdsRequestState::Failed;
        OnAdmobLoadFailed(admobIdChainReward, shouldLoadAdmobRewardAd, rewardRetryAttempt, &AdsManager::LoadRewardAd);
        return;
    }
    admobRewardedAd = ad;
    RegisterAdmobRewardHandlers(*ad);
    engine::Log::Warning("REWARD: reward loaded: AdMob, " + id);
    rewardedAdsRequestState = RewardedAdsRequestState::Succeeded;
    if (admobIdChainReward) admobIdChainReward->Reset();
    rewardRetryAttempt = 0;
    NotifyEventRewardedAdStateChanged(true);
}

void AdsManager::OnAdmobLoadFailed(std::optional<AdmobIdChain>& chain, bool& shouldLoadAdmob, int attempts,
                                   void (AdsManager::*dispatch)()) {
    if (chain && chain->currentIndex > 0) {
        chain->Next();
        ExecuteDelayRealtime(engine::Action(this, dispatch), chain->reloadDelayed);
        return;
    }
    shouldLoadAdmob = false;
    if (chain) chain->Reset();
    ExecuteDelayRealtime(engine::Action(this, dispatch), RetryDelay(attempts));
}
