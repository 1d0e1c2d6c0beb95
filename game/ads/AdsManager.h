#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/tasks/Routine.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/AdmobIdChain.h"
#include "game/ads/AdsEvent.h"
#include "game/ads/InterAdCloseReason.h"
#include "game/foundation/BaseReference.h"
#include "game/foundation/SGTMB.h"
#include "services/admob/MobileAds.h"
#include "services/max/MaxSdk.h"

class NativeAdsHandler;
class AdMobNativeAdConfigPool;

// The one component that talks to the two ad networks: it starts them, loads the full-screen
// formats with id chains and back-off, shows them with pacing and locks, drives the banners by a
// request counter, and reports revenue and ad events through static events. Every network
// callback is handed to the main thread before it touches anything.
class AdsManager : public SGTMB<AdsManager> {
public:
    enum class RewardedAdsRequestState { None = 0, Requested = 1, Succeeded = 2, Failed = 3 };

    // One AdMob banner slot: its view, its id chain and what it does with the network's answers.
    class AdmobBanner {
    public:
        engine::Ref<AdsManager> adsManager;
        std::string name;
        std::string placement;  // reported with the slot's revenue
        std::string format;     // reported with the slot's revenue
        bool loadAsCollapsible = false;
        bool reloadIfNotCollapsible = false;
        bool hideOnClose = false;
        bool reloadOnClose = false;
        std::unique_ptr<services::BannerView> bannerView;
        int loadRetryAttemp = 0;
        bool adLoaded = false;
        AdmobIdChain idChain{std::vector<std::string>{}};
        engine::Action OnAdOpen;
        engine::Action OnAdClose;
        bool isShowing = false;

        void SetAsAdaptive();
        void SetAsCollapsible(bool reloadIfNotCollapsible);
        void Load();
        void Show();
        void Hide();
        bool IsCollapsible() const;
        bool IsLoaded() const;
        bool IsShowing() const;
        void DestroyBannerAd();

        // The network's answers, on the main thread.
        void OnBannerAdLoaded();
        void OnAdFailedToLoad(services::LoadAdError error);
        void OnBannerAdOpened();
        void OnBannerAdClosed();
        void OnBannerPaid(services::AdValue adValue);

    private:
        // A view callback that reaches the slot on the main thread, and only while the view it
        // came from is still the slot's.
        template <class... A>
        engine::Delegate<void(A...)> FromView(void (AdmobBanner::*handler)(A...));
        uint64_t viewGeneration_ = 0;
    };

    // ---- placements of the manager's own requests ----
    static inline const std::string Placement_AppOpenAppPaused = "app_paused";
    static inline const std::string Placement_AppOpenAppOpen = "app_open";
    static inline const std::string Placement_BannerAdmobAdaptive = "admob_adaptive";

    // ---- static events ----
    // mediation, placement, adUnitId, network, format, revenue, currency
    static inline AdsEvent<std::string, std::string, std::string, std::string, std::string, double, std::string>
        OnAdsRevenueRecordedEvent;
    // A plain callback field: subscribers combine into it directly.
    static inline engine::Event<int> OnBannerVisibilityUpdated;
    static inline AdsEvent<float> OnBannerResized;
    static inline AdsEvent<std::string> OnAppOpenAdReadyToShow;
    static inline AdsEvent<std::string> OnAppOpenAdClosed;
    static inline AdsEvent<std::string> OnInterstitialAdClosed;
    static inline AdsEvent<std::string> OnRewardedAdClosed;
    static inline AdsEvent<std::string> OnInterstitialAdRecordImpression;
    static inline AdsEvent<std::string> OnRewardedAdRecordImpression;
    static inline AdsEvent<bool> OnRewardedAdStateChanged;
    static inline AdsEvent<> OnRewardedAdsNotReadyCauseNoInternet;
    static inline AdsEvent<> OnRewardedAdsNotReadyCauseLoading;

    // ---- fields, set in content or by start-up ----
    engine::Ref<AdUnitIds> adUnitIds;
    bool adsEnabled = true;
    bool useApplovinBanner = false;
    bool useAdmobBanner = false;
    engine::Action CollapsibleBannerOpenningEvent;
    engine::Action CollapsibleBannerClosedEvent;
    engine::Delegate<void(InterAdCloseReason)> InterstitialAd_CloseAction;
    engine::Action RewardedAd_SucceededAction;
    bool interAdsIntervalCompleted = false;
    int interRetryAttempt = 0;
    int rewardRetryAttempt = 0;
    bool isApplovinInitialized = false;
    bool isAdmobInitialized = false;
    float interAfterRewardedCooldown = 15;
    float interAdsInterval = 25;
    float collapsibleBannerInterval = 10;
    float admobCollapsibleBannerShowDelayTime = 0.3f;
    std::string interAdsPlacement;
    std::string rewardAdsPlacement;
    std::string appopenAdsPlacement = Placement_AppOpenAppOpen;
    std::string bannerAdsPlacement;  // never set: the AppLovin banner reports no placement
    bool usePortraitBanner = false;
    bool useBottomBanner = false;
    bool useAdmobTestId = false;
    bool reloadAdmobAdaptiveBannerOnAdsClosed = false;
    bool removedAds = false;
    int isShowingBanner = 0;  // the banner request counter
    float bannerHeight = 0;
    bool isShowingAppOpenAds = false;
    int blockAppOpenAd = 0;
    engine::DateTime::TimePoint appOpenAdLoadTime{};
    int appOpenRetryAttemp = 0;  // never reset
    engine::RoutineHandle rewardedReloadRoutine;
    RewardedAdsRequestState rewardedAdsRequestState = RewardedAdsRequestState::None;
    std::unique_ptr<services::BannerView> dummyBannerView;
    AdmobBanner adaptiveBanner;
    AdmobBanner collapsibleBanner;
    AdmobBanner semiAdaptiveBanner;
    bool doneCollapsibleBannerInterval = true;
    // The size in screen pixels of the banner shown at the screen's edge, (0, 0) while none is;
    // the safe areas keep the interface clear of it (bound in content).
    Tolvo::SOArchitecture::Vector2Reference bannerSize;
    std::shared_ptr<services::AppOpenAd> appOpenAd;
    std::shared_ptr<services::InterstitialAd> admobInterAd;
    std::shared_ptr<services::RewardedAd> admobRewardedAd;
    bool shouldLoadAdmobAppOpenAd = false;
    bool shouldLoadAdmobInterAd = false;
    bool shouldLoadAdmobRewardAd = false;
    std::optional<AdmobIdChain> admobIdChainAppOpen;
    std::optional<AdmobIdChain> admobIdChainReward;
    std::optional<AdmobIdChain> admobIdChainInter;
    engine::RoutineHandle admobRewardedLoadRoutine;
    std::map<std::string, std::deque<std::shared_ptr<NativeAdsHandler>>> preloadedNativeAds;
    engine::Ref<AdMobNativeAdConfigPool> nativeAdConfigPool;

    // ---- set-up and loading ----
    // Starts the first network, then (once it is ready) loads the full-screen ads and starts the
    // second; `onNetworkInitialized` hears ("max", 1) and ("admob", 2).
    void Initialize(engine::Delegate<void(std::string, int)> onNetworkInitialized = {});
    bool Initialized() const { return isApplovinInitialized; }
    bool AdMobInitialized() const { return isAdmobInitialized; }
    void LoadAppOpenAd();
    void LoadInterAd();
    void LoadRewardAd();
    void LoadAdmobRewardedAdDelayed(float delay);
    // A present, non-empty list turns the format to AdMob with a chain of these ids.
    void SetAdmobAppOpenIdChain(const std::vector<std::string>& ids, float reloadDelayed);
    void SetAdmobInterIdChain(const std::vector<std::string>& ids, float reloadDelayed);
    void SetAdmobRewardIdChain(const std::vector<std::string>& ids, float reloadDelayed);
    void UsePortraitBanner() { usePortraitBanner = true; }
    void UseLandscapeBanner() { usePortraitBanner = false; }
    void UseBottomBanner() { useBottomBanner = true; }
    void UseTopBanner() { useBottomBanner = false; }
    void UseAdmobTestId(bool flag) { useAdmobTestId = flag; }
    void SetAdsEnabled(bool flag) { adsEnabled = flag; }
    void SetRemovedAds(bool flag);
    bool IsAdsRemoved() const { return removedAds; }
    void SetInterAdsInterval(float s) { interAdsInterval = s; }
    void SetInterAfterRewardCooldown(float s) { interAfterRewardedCooldown = s; }
    void SetCollapsibleBannerShowDelayTime(float s) { admobCollapsibleBannerShowDelayTime = s; }
    void SetCollapsibeBannerInterval(float s) { collapsibleBannerInterval = s; }
    void SetReloadAdmobAdaptiveBannerOnAdsClosed(bool flag) { reloadAdmobAdaptiveBannerOnAdsClosed = flag; }
    engine::RoutineHandle ExecuteDelay(engine::Action action, float delay);
    engine::RoutineHandle ExecuteDelayRealtime(engine::Action action, float delay);
    engine::RoutineHandle ExecuteOnAdMobReady(engine::Action action);

    // ---- interstitial, rewarded and app-open ads ----
    // `ClosedEvent` hears exactly one reason per request; every refusal answers before this returns.
    void ShowInterAds(const std::string& placement, engine::Delegate<void(InterAdCloseReason)> ClosedEvent = {});
    // `succeededEvent` runs only when the reward was earned.
    void ShowRewardAds(const std::string& placement, engine::Action succeededEvent);
    // True when an app-open ad was asked to show.
    bool ShowAppOpenAds();
    bool IsInterAdsAvailable() const;
    bool IsRewardAdsAvailable() const;
    bool IsAppOpenAdsAvailable() const;
    bool IsShowingAppOpenAds() const { return isShowingAppOpenAds; }
    // Blocks app-open ads for `duration` seconds of game time; locks overlap by counting.
    void LockAppOpenAds(float duration);
    void SetAdsInterval(float interval);

    // ---- banners ----
    void ShowBanner() { SetBannerVisibility(true); }
    void HideBanner() { SetBannerVisibility(false); }
    void SetBannerVisibility(bool visible);
    bool GetBannerVisibility() const { return isShowingBanner > 0; }
    void UseAdMobAdaptiveBanner(const std::vector<std::string>& ids, float reloadDelayed);
    void UseAdmobCollapsibleBanner(const std::vector<std::string>& ids, float reloadDelayed);
    void UseApplovinBanner();
    void LoadAdmobAdaptiveBannerAd() { adaptiveBanner.Load(); }
    void LoadAdmobCollapsibleBannerAd() { collapsibleBanner.Load(); }
    void ShowCollapsibleBanner(const std::string& placement, engine::Action OpenningEvent, engine::Action ClosedEvent,
                               float delayTime = 0);
    bool ShowCollapsibleBanner(const std::string& placement, float delayTime = 0);
    bool ShowAdmobCollapsibleBanner(const std::string& placement, float delayTime);
    bool IsShowingCollapsibleBanner() const { return collapsibleBanner.isShowing; }
    void SetAdmobCollapsibleBannerInterval(float interval);
    float GetMaxBannerHeightInPixels(bool& ready) const;
    static float GetAdaptiveBannerHeightInPixels();

    // ---- native ads ----
    // A fresh handler of the key's config (the fallback config for an unknown key).
    std::shared_ptr<NativeAdsHandler> RequestNativeAd(const std::string& key, const std::string& placement);
    // Queues one handler of a configured key; an unknown key does nothing.
    void PreLoadAdWithKey(const std::string& key);
    // The key's oldest preloaded handler, now at `position`; null when none is queued.
    std::shared_ptr<NativeAdsHandler> RequestPreloadedNativeAd(const std::string& key, const std::string& position);
    bool ContainNativeKey(const std::string& key);
    void LoadNativeAdConfig(const std::string& data);

    // ---- the plug-in's medium rectangle ----
    void UseApplovinMrec();
    void ShowMrec();
    void HideMrec();
    // Pixels; the top is measured from the screen's top edge.
    void UpdateMrecPositionAndSize(float width, float height, float left, float top);
    void UpdateMrecScale(float scale);

    // ---- revenue ----
    // Skipped without ad information.
    void ApplovinAdPaidEvent(const services::MaxAdInfo* adInfo, const std::string& format, const std::string& position);
    void AdmobAdPaidEvent(const services::AdValue& adValue, const std::string& position, const std::string& ad_unit,
                          const std::string& ad_format);

protected:
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void LateUpdate() override;

private:
    // Hands a network callback to the main thread; it runs there only while this manager lives.
    template <class... A>
    engine::Delegate<void(A...)> OnMain(void (AdsManager::*handler)(A...));
    template <class... A, class F>
    engine::Delegate<void(A...)> OnMainWith(F work);

    engine::Routine DelayRoutine(engine::Action action, float delay, engine::TimeMode mode);
    engine::Routine WaitForAdMobRoutine(engine::Action action);
    engine::Routine LockRoutine(float duration);
    engine::Routine ApplovinBannerRoutine();
    // The ad unit ids, or null with an error naming what could not load.
    const AdUnitIds* UnitIds(const char* what) const;
    static float RetryDelay(int attempts);
    void StartPacingWait(float seconds);

    // ---- loading ----
    void OnApplovinInitialized(services::MaxSdkConfiguration configuration);
    void OnAdmobInitialized(services::InitializationStatus status);
    void RegisterApplovinCallbacks();
    void LoadApplovinAppOpenAd();
    void LoadApplovinInterAd();
    void LoadApplovinRewardAd();
    void LoadAdmobAppOpenAd();
    void LoadAdmobInterAd();
    void LoadAdmobRewardAd();
    void OnAdmobAppOpenAdLoaded(std::string id, std::shared_ptr<services::AppOpenAd> ad,
                                std::optional<services::LoadAdError> error);
    void OnAdmobInterAdLoaded(std::string id, std::shared_ptr<services::InterstitialAd> ad,
                              std::optional<services::LoadAdError> error);
    void OnAdmobRewardAdLoaded(std::string id, std::shared_ptr<services::RewardedAd> ad,
                               std::optional<services::LoadAdError> error);
    // What follows a failed AdMob load of a format: the next id, or the other network.
    void OnAdmobLoadFailed(std::optional<AdmobIdChain>& chain, bool& shouldLoadAdmob, int attempts,
                           void (AdsManager::*dispatch)());

    // ---- AppLovin full-screen callbacks ----
    void OnAppOpenAdLoadedEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnAppOpenAdLoadFailedEvent(std::string adUnitId, services::MaxErrorInfo errorInfo);
    void OnAppOpenAdDisplayedEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnAppOpenAdFailedToDisplayEvent(std::string adUnitId, services::MaxErrorInfo errorInfo,
                                         services::MaxAdInfo adInfo);
    void OnAppOpenAdHiddenEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnAppOpenAdRevenuePaidEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnInterstitialLoadedEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnInterstitialLoadFailedEvent(std::string adUnitId, services::MaxErrorInfo errorInfo);
    void OnInterstitialDisplayedEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnInterstitialFailedToDisplayEvent(std::string adUnitId, services::MaxErrorInfo errorInfo,
                                            services::MaxAdInfo adInfo);
    void OnInterstitialHiddenEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnInterstitialClickedEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnInterstitialRevenuePaidEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnRewardedAdLoadedEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnRewardedAdLoadFailedEvent(std::string adUnitId, services::MaxErrorInfo errorInfo);
    void OnRewardedAdDisplayedEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnRewardedAdFailedToDisplayEvent(std::string adUnitId, services::MaxErrorInfo errorInfo,
                                          services::MaxAdInfo adInfo);
    void OnRewardedAdHiddenEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnRewardedAdReceivedRewardEvent(std::string adUnitId, services::MaxReward reward, services::MaxAdInfo adInfo);
    void OnRewardedAdRevenuePaidEvent(std::string adUnitId, services::MaxAdInfo adInfo);
    void OnBannerAdRevenuePaidEvent(std::string adUnitId, services::MaxAdInfo adInfo);

    // ---- AdMob full-screen callbacks ----
    void RegisterAdmobAppOpenHandlers(services::AppOpenAd& ad);
    void RegisterAdmobInterHandlers(services::InterstitialAd& ad);
    void RegisterAdmobRewardHandlers(services::RewardedAd& ad);
    void OnAdmobAppOpenOpened();
    void OnAdmobAppOpenClosed();
    void OnAdmobAppOpenFailedToShow(services::AdError error);
    void OnAdmobAppOpenImpression();
    void OnAdmobAppOpenPaid(services::AdValue adValue);
    void OnAdmobInterOpened();
    void OnAdmobInterClosed();
    void OnAdmobInterFailedToShow(services::AdError error);
    void OnAdmobInterImpression();
    void OnAdmobInterPaid(services::AdValue adValue);
    void OnAdmobRewardOpened();
    void OnAdmobRewardClosed();
    void OnAdmobRewardFailedToShow(services::AdError error);
    void OnAdmobRewardImpression();
    void OnAdmobRewardPaid(services::AdValue adValue);
    void OnAdmobRewardEarned(services::Reward reward);

    // ---- what full-screen closes share ----
    void InterstitialClosed();
    void InterstitialDisplayFailed();
    void AppOpenClosed(bool lock);
    void AppOpenDisplayFailed();
    void AppOpenOpened();
    void RewardedFailedToDisplay();
    bool AppOpenExpired() const;

    // ---- banners ----
    void UpdateApplovinBanner();
    void UpdateAdmobBanner();
    bool BannerWanted() const;
    engine::Vector2 EdgeBannerSize() const;
    void OnCollapsibleBannerOpened();
    void OnCollapsibleBannerClosed();
    static std::vector<std::string> BannerIds(const std::vector<std::string>& ids, const std::string& fallback);

    // ---- native ads ----
    // The pool set in content, else the built-in one; null with an error when there is neither.
    AdMobNativeAdConfigPool* NativeAdConfigPool();

    // ---- events ----
    void ReloadAdaptiveBannerOnAdsClosed();
    void NotifyEventBannerResized(float height);
    void NotifyEventAppOpenAdShow(const std::string& placement);
    void NotifyEventAppOpenAdClosed(const std::string& placement);
    void NotifyEventInterstitialAdClosed(const std::string& placement);
    void NotifyEventRewardedAdClosed(const std::string& placement);
    void NotifyEventInterstitialAdRecordImpression(const std::string& placement);
    void NotifyEventRewardedAdRecordImpression(const std::string& placement);
    void NotifyEventRewardedAdStateChanged(bool loaded);
    void NotifyEventRewardedAdsNotReadyCauseInternetNotReachable();
    void NotifyEventRewardedAdsNotReadyCauseLoading();

    bool initializeCalled_ = false;
    bool applovinBannerRevenueHooked_ = false;
    engine::Delegate<void(std::string, int)> onNetworkInitialized_;
};

template <class... A>
engine::Delegate<void(A...)> AdsManager::OnMain(void (AdsManager::*handler)(A...)) {
    return OnMainWith<A...>([handler](AdsManager& self, A... a) { (self.*handler)(std::move(a)...); });
}

template <class... A, class F>
engine::Delegate<void(A...)> AdsManager::OnMainWith(F work) {
    engine::Ref<AdsManager> self = this;
    return engine::Delegate<void(A...)>(this, [self, work](A... a) {
        engine::MainThread::Post([self, work, a...]() mutable {
            if (self) work(*self, std::move(a)...);
        });
    });
}
