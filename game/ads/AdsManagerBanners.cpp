// The ad manager's banners: the request counter, the AdMob slots and the AppLovin banner.
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"

using services::MaxSdk;

namespace {

constexpr float kCollapsibleFirstLoadDelay = 5;  // seconds of real time after the set-up
constexpr float kOrdinaryBannerShowTime = 3;     // seconds of real time a non-collapsible answer shows

}  // namespace

// ---- one AdMob slot ----

template <class... A>
engine::Delegate<void(A...)> AdsManager::AdmobBanner::FromView(void (AdmobBanner::*handler)(A...)) {
    // The slot is captured as a raw pointer because it is a member of the manager and lives
    // exactly as long. A slot created elsewhere could dangle here.
    engine::Ref<AdsManager> manager = adsManager;
    AdmobBanner* slot = this;
    uint64_t generation = viewGeneration_;
    return engine::Delegate<void(A...)>(manager.get(), [manager, slot, generation, handler](A... a) {
        engine::MainThread::Post([manager, slot, generation, handler, a...]() mutable {
            // The manager is tested first, since reading the slot's generation is valid only while
            // its owner lives. The generation is compared when the posted work runs, not when the
            // network calls, so a view replaced in between has its answer dropped.
            if (manager && slot->viewGeneration_ == generation) (slot->*handler)(std::move(a)...);
        });
    });
}

// With all four flags off, closing the ad neither hides nor reloads the slot, and the request
// counter decides in OnBannerAdLoaded whether a loaded ad is visible.
void AdsManager::AdmobBanner::SetAsAdaptive() {
    loadAsCollapsible = false;
    reloadIfNotCollapsible = false;
    hideOnClose = false;
    reloadOnClose = false;
}

// The argument decides what an ordinary answer leads to: true makes OnBannerAdLoaded request again
// at once, false keeps the ordinary ad so that ShowAdmobCollapsibleBanner can show it briefly.
void AdsManager::AdmobBanner::SetAsCollapsible(bool reloadIfNotCollapsible_) {
    loadAsCollapsible = true;
    reloadIfNotCollapsible = reloadIfNotCollapsible_;
    hideOnClose = true;
    reloadOnClose = true;
}

void AdsManager::AdmobBanner::Load() {
    // Both flags drop before the early returns below, so a load that is refused still leaves the
    // slot reading as not loaded and not showing.
    adLoaded = false;
    isShowing = false;
    AdsManager* manager = adsManager.get();
    if (!manager) {
        engine::Log::Warning("A banner slot that was never set up was asked to load.");
        return;
    }
    if (manager->removedAds) return;
    DestroyBannerAd();
    // This overwrites the configured chain. Clearing the test flag later does not bring the real
    // ids back; the slot's set-up method has to run again.
    if (manager->useAdmobTestId) idChain = AdmobIdChain(services::MobileAds::kTestAdaptiveBannerId);

    std::string id = idChain.GetId();
    // The old view is already destroyed here and no retry is scheduled, so the slot stays without
    // a view until something calls Load again.
    if (id.empty()) {
        engine::Log::Error("The " + name + " banner has no ad unit id: it is not loaded.");
        return;
    }
    using services::AdSize;
    AdSize size = manager->usePortraitBanner ? AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth)
                                             : AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    auto position = manager->useBottomBanner ? services::AdPosition::Bottom : services::AdPosition::Top;
    bannerView = std::make_unique<services::BannerView>(id, size, position);
    // Must come before the FromView calls, which capture the current number. From generation 4,
    // DestroyBannerAd moves to 5 and this line to 6, so the handlers below carry 6 and anything
    // still queued from 4 is ignored.
    ++viewGeneration_;
    bannerView->OnBannerAdLoaded += FromView(&AdmobBanner::OnBannerAdLoaded);
    bannerView->OnBannerAdLoadFailed += FromView(&AdmobBanner::OnAdFailedToLoad);
    bannerView->OnAdFullScreenContentOpened += FromView(&AdmobBanner::OnBannerAdOpened);
    bannerView->OnAdFullScreenContentClosed += FromView(&AdmobBanner::OnBannerAdClosed);
    bannerView->OnAdPaid += FromView(&AdmobBanner::OnBannerPaid);

    services::AdRequest request;
    if (loadAsCollapsible) {
        // The value names the same screen edge as the view's anchor, so both must be taken from
        // useBottomBanner.
        request.AddExtra("collapsible", manager->useBottomBanner ? "bottom" : "top");
        // The milliseconds since start give each load its own request id.
        request.AddExtra("collapsible_request_id",
                         std::to_string(static_cast<long long>(engine::Time::TimeSinceStartMilliseconds())));
        // A collapsible ad loads out of sight and waits for an explicit Show, while an adaptive
        // one is shown or hidden by the request counter once it has loaded.
        bannerView->Hide();
    }
    bannerView->LoadAd(request);
}

// Without a view nothing changes and isShowing stays false. With one, isShowing turns true even
// while the ad is still loading, which is why code that needs a visible ad, such as
// EdgeBannerSize, also checks adLoaded.
void AdsManager::AdmobBanner::Show() {
    if (!bannerView) return;
    bannerView->Show();
    isShowing = true;
}

void AdsManager::AdmobBanner::Hide() {
    if (bannerView) bannerView->Hide();
    isShowing = false;
}

// The view is asked only after its ad has loaded; before that the answer is false, which also
// means "not known yet".
bool AdsManager::AdmobBanner::IsCollapsible() const { return bannerView && adLoaded && bannerView->IsCollapsible(); }
bool AdsManager::AdmobBanner::IsLoaded() const { return adLoaded; }
bool AdsManager::AdmobBanner::IsShowing() const { return isShowing; }

void AdsManager::AdmobBanner::DestroyBannerAd() {
    // Answers of the old view that are already on their way are dropped with it.
    ++viewGeneration_;
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

void AdsManager::AdmobBanner::OnBannerAdLoaded() {
    AdsManager* manager = adsManager.get();
    adLoaded = true;
    idChain.Reset();
    loadRetryAttemp = 0;
    if (loadAsCollapsible) {
        // Load destroys this view and clears adLoaded again, so nothing after it may rely on the
        // ad that just arrived. The request goes out with no delay.
        if (bannerView && !bannerView->IsCollapsible() && reloadIfNotCollapsible) Load();
        return;
    }
    if (!bannerView) return;
    // The counter is read now rather than at load time, because requests may have changed during
    // the load. It also restores visibility after a reload: Load cleared isShowing, and a counter
    // of 1 sets it again here.
    if (manager->BannerWanted()) {
        bannerView->Show();
        isShowing = true;
    } else {
        bannerView->Hide();
        isShowing = false;
    }
}

void AdsManager::AdmobBanner::OnAdFailedToLoad(services::LoadAdError) {
    AdsManager* manager = adsManager.get();
    adLoaded = false;
    float delay;
    // Above index 0 the wait is the chain's fixed reloadDelayed and the attempt count stays as it
    // is. Only failures at index 0 raise loadRetryAttemp, from which RetryDelay works out the
    // wait; a successful load sets it back to 0.
    if (idChain.currentIndex > 0) {
        idChain.Next();
        delay = idChain.reloadDelayed;
    } else {
        idChain.Reset();
        ++loadRetryAttemp;
        delay = RetryDelay(loadRetryAttemp);
    }
    manager->ExecuteDelayRealtime(engine::Action(manager, [this] { Load(); }), delay);
}

void AdsManager::AdmobBanner::OnBannerAdOpened() {
    if (OnAdOpen) OnAdOpen.SafeInvoke();
}

// The listener runs last, after any hide and reload. For a collapsible slot it therefore sees
// isShowing false and a new request already started, not the ad that was closed.
void AdsManager::AdmobBanner::OnBannerAdClosed() {
    adLoaded = false;
    if (hideOnClose) Hide();
    if (reloadOnClose) Load();
    if (OnAdClose) OnAdClose.SafeInvoke();
}

void AdsManager::AdmobBanner::OnBannerPaid(services::AdValue adValue) {
    // The placement is read when the payment arrives, so the collapsible slot reports the
    // placement of its latest collapsible show.
    adsManager->AdmobAdPaidEvent(adValue, placement, "", format);
}

// ---- the request counter ----

bool AdsManager::BannerWanted() const { return isShowingBanner > 0 && !removedAds && adsEnabled; }

// Requests are counted, not stored as on or off, so each show needs its own hide. Two shows and
// one hide leave 1 and the banner stays; a hide at 0 gives -1, and the next show only returns to
// 0, which is still hidden. Subscribers receive the counter itself.
void AdsManager::SetBannerVisibility(bool visible) {
    isShowingBanner += visible ? 1 : -1;
    if (useApplovinBanner) UpdateApplovinBanner();
    if (useAdmobBanner) UpdateAdmobBanner();
    OnBannerVisibilityUpdated.Invoke(isShowingBanner);
}

void AdsManager::UpdateApplovinBanner() {
    // A showing app-open ad hides the banner without touching the counter, so calling this again
    // once that ad is gone brings the banner back if it is still wanted.
    if (!BannerWanted() || isShowingAppOpenAds) {
        engine::Log::Warning("hide applovin banner");
        if (adUnitIds) MaxSdk::HideBanner(adUnitIds->applovinBanner);
    } else {
        engine::Log::Warning("show applovin banner");
        if (adUnitIds) MaxSdk::ShowBanner(adUnitIds->applovinBanner);
    }
}

void AdsManager::UpdateAdmobBanner() {
    if (!BannerWanted()) {
        engine::Log::Warning("hide admob banner");
        adaptiveBanner.Hide();
    } else {
        engine::Log::Warning("show admob banner");
        // Has no effect while the slot has no view; the request is not lost, since
        // OnBannerAdLoaded reads the counter again.
        adaptiveBanner.Show();
    }
}

// ---- set-up ----

std::vector<std::string> AdsManager::BannerIds(const std::vector<std::string>& ids, const std::string& fallback) {
    std::vector<std::string> list;
    for (const auto& id : ids)
        if (!id.empty()) list.push_back(id);
    // Guarantees at least one entry for the id chain. A blank followed by "a" gives just "a",
    // while a list of blanks gives the fallback alone.
    if (list.empty()) list.push_back(fallback);
    return list;
}

void AdsManager::UseAdMobAdaptiveBanner(const std::vector<std::string>& ids, float reloadDelayed) {
    useAdmobBanner = true;
    std::vector<std::string> list = BannerIds(ids, adUnitIds ? adUnitIds->admobAdaptiveBannerDefault : "");

    // The owner must be set before Load, which otherwise only logs a warning and returns.
    adaptiveBanner.adsManager = this;
    adaptiveBanner.name = "ADAPTIVE";
    adaptiveBanner.format = "ADAPTIVE_BANNER";
    adaptiveBanner.placement = Placement_BannerAdmobAdaptive;
    adaptiveBanner.idChain = AdmobIdChain(list, reloadDelayed);
    adaptiveBanner.SetAsAdaptive();

    semiAdaptiveBanner.adsManager = this;
    semiAdaptiveBanner.name = "SEMI";
    semiAdaptiveBanner.format = "ADAPTIVE_BANNER";
    semiAdaptiveBanner.placement = Placement_BannerAdmobAdaptive;
    semiAdaptiveBanner.idChain = AdmobIdChain(list, reloadDelayed);
    semiAdaptiveBanner.SetAsCollapsible(true);

    adaptiveBanner.Load();
}

// Leaves useAdmobBanner alone, because the request counter drives only the adaptive slot. No
// placement is set here either, as it comes with each show request.
void AdsManager::UseAdmobCollapsibleBanner(const std::vector<std::string>& ids, float reloadDelayed) {
    std::vector<std::string> list = BannerIds(ids, adUnitIds ? adUnitIds->admobCollapsibleBannerDefault : "");
    collapsibleBanner.adsManager = this;
    collapsibleBanner.name = "COLLAPSIBLE";
    collapsibleBanner.format = "COLLAPSIBLE_BANNER";
    collapsibleBanner.idChain = AdmobIdChain(list, reloadDelayed);
    collapsibleBanner.SetAsCollapsible(false);
    ExecuteDelayRealtime(engine::Action(this, &AdsManager::LoadAdmobCollapsibleBannerAd), kCollapsibleFirstLoadDelay);
}

void AdsManager::UseApplovinBanner() {
    useApplovinBanner = true;
    StartCoroutine(ApplovinBannerRoutine());
}

engine::Routine AdsManager::ApplovinBannerRoutine() {
    while (!isApplovinInitialized) co_await engine::NextFrame{};
    // UseApplovinBanner may start this routine more than once; a second subscription would report
    // each banner payment twice.
    if (!applovinBannerRevenueHooked_) {
        applovinBannerRevenueHooked_ = true;
        services::MaxSdkCallbacks::Banner.OnAdRevenuePaidEvent += OnMain(&AdsManager::OnBannerAdRevenuePaidEvent);
    }
    const AdUnitIds* ids = UnitIds("the AppLovin banner");
    if (!ids) co_return;
    // The plug-in gives the height in density-independent units, so a height of 50 at density 3
    // becomes 150 pixels.
    auto height = [] { return MaxSdk::GetAdaptiveBannerHeight() * MaxSdk::GetDeviceScreenDensity(); };
    if (!removedAds) {
        bannerHeight = height();
        NotifyEventBannerResized(bannerHeight);
    }
    MaxSdk::CreateBanner(ids->applovinBanner, useBottomBanner ? services::MaxAdViewPosition::BottomCenter
                                                              : services::MaxAdViewPosition::TopCenter);
    MaxSdk::SetBannerExtraParameter(ids->applovinBanner, "adaptive_banner", "true");
    // Applies show and hide requests that were counted before the banner existed.
    UpdateApplovinBanner();
    MaxSdk::SetBannerBackgroundColor(ids->applovinBanner, engine::Color(0, 0, 0, 1));
    bannerHeight = height();
    NotifyEventBannerResized(bannerHeight);
}

float AdsManager::GetMaxBannerHeightInPixels(bool& ready) const {
    // A height of 0 means not measured yet; callers should use the returned value only when ready
    // is true.
    ready = bannerHeight > 0;
    return bannerHeight;
}

float AdsManager::GetAdaptiveBannerHeightInPixels() {
    AdsManager* manager = Instance();
    if (!manager->dummyBannerView) {
        using services::AdSize;
        AdSize size = manager->usePortraitBanner
                          ? AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth)
                          : AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
        auto position = manager->useBottomBanner ? services::AdPosition::Bottom : services::AdPosition::Top;
        // This view exists only to be measured: no ad is requested on it. It is kept after the
        // first call, so later changes of orientation or edge do not alter the result.
        manager->dummyBannerView =
            std::make_unique<services::BannerView>(services::MobileAds::kTestAdaptiveBannerId, size, position);
    }
    return manager->dummyBannerView->GetHeightInPixels();
}

// ---- the collapsible banner ----

void AdsManager::ShowCollapsibleBanner(const std::string& placement, engine::Action OpenningEvent,
                                       engine::Action ClosedEvent, float delayTime) {
    CollapsibleBannerOpenningEvent = std::move(OpenningEvent);
    CollapsibleBannerClosedEvent = std::move(ClosedEvent);
    ShowAdmobCollapsibleBanner(placement, delayTime);
}

bool AdsManager::ShowCollapsibleBanner(const std::string& placement, float delayTime) {
    return ShowAdmobCollapsibleBanner(placement, delayTime);
}

bool AdsManager::ShowAdmobCollapsibleBanner(const std::string& placement, float delayTime) {
    // A refusal has no side effects: no timer starts and the slot's placement and handlers stay as
    // they were.
    if (!adsEnabled || removedAds || !doneCollapsibleBannerInterval || collapsibleBanner.isShowing) return false;
    if (collapsibleBanner.IsCollapsible()) {
        // The show is only scheduled here, so true means accepted, not visible. With the default
        // 0.3 and a delayTime of 0.5 it appears after 0.8 seconds of real time.
        ExecuteDelayRealtime(engine::Action(this,
                                            [this, placement] {
                                                collapsibleBanner.placement = placement;
                                                collapsibleBanner.OnAdOpen =
                                                    engine::Action(this, &AdsManager::OnCollapsibleBannerOpened);
                                                collapsibleBanner.OnAdClose =
                                                    engine::Action(this, &AdsManager::OnCollapsibleBannerClosed);
                                                collapsibleBanner.Show();
                                                engine::Log::Warning("COLLAPSIBLE: TRUE");
                                            }),
                             admobCollapsibleBannerShowDelayTime + delayTime);
        return true;
    }
    // An ordinary banner came back (or none yet): it shows a moment and the slot asks again. A view
    // still loading shows once it loads, so only a slot without a view has nothing to show.
    bool shown = collapsibleBanner.bannerView != nullptr;
    collapsibleBanner.Show();
    // Runs even when there was no view to show, so a slot that has none gets a new load after this
    // wait.
    ExecuteDelayRealtime(engine::Action(this,
                                        [this] {
                                            collapsibleBanner.Hide();
                                            collapsibleBanner.Load();
                                            engine::Log::Warning("COLLAPSIBLE: FALSE");
                                        }),
                         kOrdinaryBannerShowTime);
    return shown;
}

void AdsManager::OnCollapsibleBannerOpened() {
    // The callback is moved out before it runs, so it fires once, and a new one that it stores by
    // asking for another banner is not wiped afterwards.
    auto opened = std::exchange(CollapsibleBannerOpenningEvent, {});
    if (opened) opened.SafeInvoke();
}

void AdsManager::OnCollapsibleBannerClosed() {
    // The pacing wait begins before the callback runs, so a callback that immediately asks for
    // another collapsible banner is refused.
    SetAdmobCollapsibleBannerInterval(collapsibleBannerInterval);
    auto closed = std::exchange(CollapsibleBannerClosedEvent, {});
    if (closed) closed.SafeInvoke();
}

// Starts a wait at once rather than storing a setting; collapsibleBannerInterval, used after each
// close, is unchanged.
void AdsManager::SetAdmobCollapsibleBannerInterval(float interval) {
    doneCollapsibleBannerInterval = false;
    ExecuteDelayRealtime(engine::Action(this, [this] { doneCollapsibleBannerInterval = true; }), interval);
}
