/*
 * Simulates an ad SDK from configuration: its start, one-shot full-screen ads and refreshing
 * banners. Loads pass through DeferUntilStarted, then a delayed job makes the answer and raises it
 * on the configured callback thread, while overlays and banner boxes are handled on the main
 * thread. Start state, full-screen ads and banners each have their own mutex, and events are
 * raised after it is released. Jobs check the destroyed flag when they run, because an ad or view
 * can be destroyed while they wait.
 */
#include "services/admob/MobileAds.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/Screen.h"
#include "services/common/AdRevenue.h"
#include "services/common/AdViews.h"
#include "services/common/EngineBound.h"
#include "services/common/ServiceWorker.h"
#include "services/common/ServicesConfig.h"

namespace services {

namespace {

// Passed as a plain int, since the header's FullScreenAd constructor does not know this enum. A
// new format needs a case in both ConfigKey and FormatTitle, which otherwise return an empty
// string.
enum Format { kAppOpen, kInterstitial, kRewarded };

// The paid value in micro-units; the configuration holds revenues in range, and the conversion
// stays defined for any other.
int64_t MicrosOf(double usd) { return IsAdRevenue(usd) ? std::llround(usd * 1e6) : 0; }

const char* ConfigKey(int f) {
    switch (f) {
        case kAppOpen: return "appOpen";
        case kInterstitial: return "interstitial";
        case kRewarded: return "rewarded";
    }
    return "";
}

const char* FormatTitle(int f) {
    switch (f) {
        case kAppOpen: return "App open";
        case kInterstitial: return "Interstitial";
        case kRewarded: return "Rewarded";
    }
    return "";
}

// Load and show errors share one table, so a number can occur twice (InvalidRequest and AdReused
// are both 1); the names have to stay distinct because the first match wins.
const std::pair<const char*, int> kCodes[] = {
    {"InternalError", 0}, {"InvalidRequest", 1}, {"NetworkError", 2},       {"NoFill", 3},
    {"AdReused", 1},      {"AdNotReady", 2},     {"AppNotInForeground", 3}, {"MediationShowError", 4},
    {"AdDisplayFailed", 0},
};

// Accepts a name from the table or a whole number: "NoFill" gives 3 and "7" gives 7. For "12abc"
// stoi reads only two of five characters, so the text is refused and 0 is reported; text without
// digits or out of int's range throws and ends the same way.
int ParseCode(const std::string& code) {
    for (auto& [name, n] : kCodes)
        if (code == name) return n;
    try {
        size_t used = 0;
        int n = std::stoi(code, &used);
        if (used == code.size()) return n;
    } catch (const std::exception&) {
    }
    engine::Log::WarningF("AdMob stand-in: unknown error code '{}' in the configuration; reporting 0.", code);
    return 0;
}

// Moves from idle to startRequested to initialized. Callbacks and loads that arrive before the
// last step wait in the two lists.
struct State {
    std::recursive_mutex mutex;
    bool startRequested = false;
    bool initialized = false;
    std::vector<engine::Delegate<void(InitializationStatus)>> onInitialized;
    std::vector<std::function<void()>> afterStart;  // loads asked before the start completed
};

State& TheState() {
    static State s;
    return s;
}

CallbackThread Thread() { return ServicesConfig::Thread("admob"); }

// Takes the start back to idle and drops whatever was waiting, so the next Initialize or load
// starts afresh.
void Reset() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.startRequested = false;
    s.initialized = false;
    s.onInitialized.clear();
    s.afterStart.clear();
}

void Bind() { ResetWithEngine(&Reset); }

InitializationStatus Status() { return {{{"com.google.android.gms.ads.MobileAds", true}}}; }

// Starts the SDK once; callers hold the lock.
void StartSdk(State& s) {
    if (s.startRequested) return;
    s.startRequested = true;
    NetworkConfig cfg = ServicesConfig::Network("admob");
    if (!cfg.starts) {
        engine::Log::Info("AdMob stand-in: the SDK start never completes (configured so).");
        // startRequested stays set, so later callbacks and loads go on queuing and none of them
        // runs until Reset.
        return;
    }
    ServiceWorker::After(cfg.startDelay, cfg.callbackThread, [] {
        std::vector<engine::Delegate<void(InitializationStatus)>> callbacks;
        std::vector<std::function<void()>> waiting;
        {
            // The flag and both lists change under one lock, so no load can join a list that has
            // already been emptied. The flag must be set before the waiting loads run, because
            // each passes through DeferUntilStarted again and would queue itself once more.
            auto& st = TheState();
            std::lock_guard l(st.mutex);
            st.initialized = true;
            callbacks.swap(st.onInitialized);
            waiting.swap(st.afterStart);
        }
        // Runs without the lock, completion callbacks first, so they have been called before any
        // load that waited goes on.
        for (auto& c : callbacks) c.SafeInvoke(Status());
        for (auto& w : waiting) w();
    });
}

// Runs `load` now when the SDK has started, else once it has (starting it when nobody did, as
// the SDK does on a first load).
bool DeferUntilStarted(std::function<void()> load) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    // False means that nothing was stored or run and the caller carries on with the load itself.
    if (s.initialized) return false;
    StartSdk(s);
    s.afterStart.push_back(std::move(load));
    // True means the caller must return: the stored function repeats the whole load once the start
    // completes.
    return true;
}

// One lock for the changing state of all full-screen ads, separate from the start state's.
std::recursive_mutex& AdMutex() {
    static std::recursive_mutex m;
    return m;
}

}  // namespace

std::string AdRequest::Extra(const std::string& key) const {
    for (auto& [k, v] : Extras)
        if (k == key) return v;
    return {};
}

// ---- sizes ----

namespace {
AdSize Adaptive(int width, bool portrait) {
    // Without a positive width the screen's pixels are turned into dp: 1080 px at density 2.5 is
    // 432 dp. That width only serves to find the height; the returned size keeps the width it was
    // given, so FullWidth is still recognisable in SizeForScreen.
    float w = width > 0 ? static_cast<float>(width) : static_cast<float>(engine::Screen::width()) / ScreenDensity();
    return AdSize(width, static_cast<int>(AdaptiveBannerHeightDp(w, portrait)));
}
}  // namespace

AdSize AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    AdSize s = Adaptive(width, true);
    s.adaptive_ = true;
    s.orientation_ = Orientation::Portrait;
    return s;
}

AdSize AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    AdSize s = Adaptive(width, false);
    s.adaptive_ = true;
    s.orientation_ = Orientation::Landscape;
    return s;
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    AdSize s = Adaptive(width, ScreenIsPortrait());
    s.adaptive_ = true;
    return s;
}

// Recomputes an adaptive size from its stored width and orientation, so the height follows a
// changed screen; a fixed size comes back unchanged.
AdSize AdSize::ForScreen() const {
    if (!adaptive_) return *this;
    switch (orientation_) {
        case Orientation::Portrait: return GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(width_);
        case Orientation::Landscape: return GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(width_);
        case Orientation::Current: break;
    }
    return GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(width_);
}

// ---- the SDK ----

void MobileAds::Initialize(engine::Delegate<void(InitializationStatus)> onComplete) {
    Bind();
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    // Once started, the callback still goes through the worker and is not called from inside
    // Initialize, where the lock is held.
    if (s.initialized) {
        if (onComplete)
            ServiceWorker::After(0, Thread(), [onComplete] { onComplete.SafeInvoke(Status()); });
        return;
    }
    if (onComplete) s.onInitialized.push_back(onComplete);
    StartSdk(s);
}

bool MobileAds::IsInitialized() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.initialized;
}

void MobileAds::RunOnMainThread(std::function<void()> action) {
    if (!action) return;
    // The generation is taken when the action is posted and compared when it runs, so an action
    // left over from an earlier engine generation is dropped.
    uint64_t gen = EngineGeneration();
    engine::MainThread::Post([gen, action = std::move(action)] {
        if (gen == EngineGeneration()) action();
    });
}

std::string MobileAds::GetVersion() { return ServicesConfig::Network("admob").version; }

// ---- full-screen ads ----

struct FullScreenAd::Impl {
    int format = kInterstitial;
    // Set by a successful load and cleared by the first accepted show or by Destroy; it never
    // comes back for the same ad.
    bool canShow = false;
    bool showing = false;
    bool destroyed = false;
    AdFormatConfig cfg;
    // Zero means that no reward is pending.
    uint64_t rewardJob = 0;
    engine::Ref<FullScreenAdOverlay> overlay;
};

FullScreenAd::FullScreenAd(std::string unit, int format) : unit_(std::move(unit)), impl_(std::make_unique<Impl>()) {
    impl_->format = format;
}

// Defined here, where Impl is complete, as the unique_ptr needs for deleting it.
FullScreenAd::~FullScreenAd() = default;

AppOpenAd::AppOpenAd(std::string unit) : FullScreenAd(std::move(unit), kAppOpen) {}
InterstitialAd::InterstitialAd(std::string unit) : FullScreenAd(std::move(unit), kInterstitial) {}
RewardedAd::RewardedAd(std::string unit) : FullScreenAd(std::move(unit), kRewarded) {}

bool FullScreenAd::CanShowAd() const {
    std::lock_guard lock(AdMutex());
    return impl_->canShow && !impl_->destroyed;
}

bool FullScreenAd::IsDestroyed() const {
    std::lock_guard lock(AdMutex());
    return impl_->destroyed;
}

// Cancels a pending reward and bars further shows. An overlay that is already open is left to
// close by itself, and ClosedFullScreen then raises nothing.
void FullScreenAd::Destroy() {
    std::lock_guard lock(AdMutex());
    impl_->destroyed = true;
    impl_->canShow = false;
    if (impl_->rewardJob) ServiceWorker::Cancel(impl_->rewardJob);
    impl_->rewardJob = 0;
}

namespace {

// Answers a load once, with an ad, an error or both. The configuration is read only after the
// start, since a deferred load runs this function again from the top.
template <class Ad>
void LoadFullScreen(int format, const std::string& unit, const AdRequest& request,
                    engine::Delegate<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> callback) {
    Bind();
    if (DeferUntilStarted([format, unit, request, callback] { LoadFullScreen<Ad>(format, unit, request, callback); }))
        return;
    AdFormatConfig cfg = ServicesConfig::AdFormat("admob", ConfigKey(format), unit);
    // An empty unit is turned into a configured failure, so its error arrives by the same delayed
    // path as any other.
    if (unit.empty()) {
        cfg.fill = false;
        cfg.errorCode = "InvalidRequest";
        cfg.errorMessage = "The ad unit id is empty";
    }
    ServiceWorker::After(cfg.loadDelay, Thread(), [unit, cfg, callback] {
        std::shared_ptr<Ad> ad;
        std::optional<LoadAdError> error;
        if (cfg.fill) {
            // Shared ownership from the outset is required: ShowAd ignores an ad whose
            // weak_from_this is empty.
            ad = std::make_shared<Ad>(unit);
            std::lock_guard lock(AdMutex());
            ad->impl().cfg = cfg;
            ad->impl().canShow = true;
        }
        // With adWithError the callback gets a usable ad and an error together, so an error alone
        // does not prove that the ad is missing.
        if (!cfg.fill || cfg.adWithError) error = LoadAdError(ParseCode(cfg.errorCode), cfg.errorMessage);
        callback.SafeInvoke(ad, error);
    });
}

// Reports a failed show on the callback thread instead of under ShowAd's lock. The job holds the
// ad, so it survives even if the game lets go of it.
void FailLater(const std::shared_ptr<FullScreenAd>& ad, AdError error) {
    ServiceWorker::After(0, Thread(), [ad, error] {
        if (!ad->IsDestroyed()) ad->OnAdFullScreenContentFailed.Invoke(error);
    });
}

void ClosedFullScreen(const std::shared_ptr<FullScreenAd>& ad) {
    {
        std::lock_guard lock(AdMutex());
        auto& impl = ad->impl();
        // Makes a second close harmless: the closed event is queued once per show.
        if (!impl.showing) return;
        impl.showing = false;
        impl.overlay = nullptr;
        // Closed before the reward fell due: no reward.
        if (impl.rewardJob) ServiceWorker::Cancel(impl.rewardJob);
        impl.rewardJob = 0;
    }
    ServiceWorker::After(0, Thread(), [ad] {
        if (!ad->IsDestroyed()) ad->OnAdFullScreenContentClosed.Invoke();
    });
}

}  // namespace

// Checks that the ad can be shown, opens the overlay, then queues the opening events and, for a
// rewarded ad, the reward. The order of the checks decides which failures use the ad up.
void FullScreenAd::ShowAd(engine::Delegate<void(Reward)> onEarned) {
    std::shared_ptr<FullScreenAd> self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("AdMob stand-in: an ad was shown that the SDK did not make; it is ignored.");
        return;
    }
    // The overlay is opened on the main thread, so a call from elsewhere is posted there and all
    // the checks below run at that later time.
    if (!engine::MainThread::IsMainThread()) {
        services::RunOnMainThread([self, onEarned] { self->ShowAd(onEarned); });
        return;
    }
    Bind();
    std::lock_guard lock(AdMutex());
    auto& impl = *impl_;
    if (impl.destroyed) {
        engine::Log::WarningF("AdMob stand-in: a destroyed {} ad was shown; nothing happens.", FormatTitle(impl.format));
        return;
    }
    if (!impl.canShow) {
        FailLater(self, AdError(1, "The ad has already been shown."));
        return;
    }
    // Tested before canShow is cleared, so an ad refused here can be shown again later.
    if (FullScreenAdOverlay::OpenCount() > 0) {
        FailLater(self, AdError(2, "Another full-screen ad is showing."));
        return;
    }
    // From here on the ad is used up, even when the configured display failure follows.
    impl.canShow = false;
    const AdFormatConfig& cfg = impl.cfg;
    if (cfg.displayFails) {
        FailLater(self, AdError(ParseCode(cfg.displayErrorCode), cfg.displayErrorMessage));
        return;
    }
    // Must be set before the reward job can run, as that job gives nothing to an ad that is not
    // showing.
    impl.showing = true;

    FullScreenAdOverlay::Spec spec;
    spec.network = "AdMob";
    spec.format = FormatTitle(impl.format);
    spec.unit = unit_;
    if (impl.format == kRewarded) spec.rewardAfter = cfg.rewardAfter;
    spec.closeAfter = cfg.closeAfter;
    // The overlay's callbacks hold the ad, which keeps it alive while it is on screen even if the
    // game drops its pointer.
    spec.onClicked = [self] {
        ServiceWorker::After(0, Thread(), [self] {
            if (!self->IsDestroyed()) self->OnAdClicked.Invoke();
        });
    };
    spec.onClosed = [self] { ClosedFullScreen(self); };
    impl.overlay = &FullScreenAdOverlay::Open(std::move(spec));

    std::optional<AdValue> value;
    // The amount goes out in micro-units: a revenue of 0.0125 becomes 12500. Without a configured
    // revenue there is no paid event.
    if (cfg.revenue) value = AdValue{MicrosOf(*cfg.revenue), cfg.currency,
                                     AdValue::PrecisionType::Estimated};
    // One job raises all three events, which fixes their order as opened, impression, paid.
    ServiceWorker::After(0, Thread(), [self, value] {
        if (self->IsDestroyed()) return;
        self->OnAdFullScreenContentOpened.Invoke();
        self->OnAdImpressionRecorded.Invoke();
        if (value) self->OnAdPaid.Invoke(*value);
    });
    if (impl.format == kRewarded) {
        Reward reward{cfg.rewardLabel, cfg.rewardAmount};
        engine::Ref<FullScreenAdOverlay> overlay = impl.overlay;
        // Due rewardAfter from the opening. With a value of 5, closing at 3 cancels the job and no
        // reward is given; closing at 6 comes after it has been earned.
        impl.rewardJob = ServiceWorker::After(cfg.rewardAfter, Thread(), [self, onEarned, reward, overlay] {
            {
                std::lock_guard l(AdMutex());
                // Cancelling may come too late for a job that has already begun, so the state is
                // checked again under the lock. Clearing rewardJob then tells a later close that
                // nothing is pending.
                if (!self->impl().showing || self->impl().destroyed) return;
                self->impl().rewardJob = 0;
            }
            services::RunOnMainThread([overlay] {
                // The overlay may have closed before this reaches the main thread, hence the test.
                if (overlay) overlay->MarkRewarded();
            });
            onEarned.SafeInvoke(reward);
        });
    }
}

void AppOpenAd::Load(const std::string& unit, const AdRequest& request, LoadCallback callback) {
    LoadFullScreen<AppOpenAd>(kAppOpen, unit, request, std::move(callback));
}
void AppOpenAd::Show() { ShowAd({}); }

void InterstitialAd::Load(const std::string& unit, const AdRequest& request, LoadCallback callback) {
    LoadFullScreen<InterstitialAd>(kInterstitial, unit, request, std::move(callback));
}
void InterstitialAd::Show() { ShowAd({}); }

void RewardedAd::Load(const std::string& unit, const AdRequest& request, LoadCallback callback) {
    LoadFullScreen<RewardedAd>(kRewarded, unit, request, std::move(callback));
}
void RewardedAd::Show(engine::Delegate<void(Reward)> onEarned) { ShowAd(std::move(onEarned)); }

// ---- banner views ----

struct BannerView::Impl : std::enable_shared_from_this<BannerView::Impl> {
    // The events live here and not in BannerView because queued jobs share this object and can
    // outlast the view; the view's public members are references to them.
    engine::Event<> loaded;
    engine::Event<LoadAdError> loadFailed;
    engine::Event<> opened;
    engine::Event<> closed;
    engine::Event<> impression;
    engine::Event<> clicked;
    engine::Event<AdValue> paid;

    std::string unit;
    AdPosition position = AdPosition::Bottom;
    AdSize size{0, 0};
    float widthPx = 0;
    float heightPx = 0;
    bool visible = true;  // a view shows its ad unless hidden
    bool loading = false;
    bool hasAd = false;
    bool collapsibleAd = false;
    // Keeps a collapsible ad from opening expanded again on later draws; only a fill from LoadAd
    // resets it, not a refresh.
    bool expandedOnce = false;
    bool expanded = false;
    // Set by each fill and cleared when that fill is first drawn, so an ad loaded while hidden
    // records its impression only once it is shown.
    bool impressionDue = false;
    bool destroyed = false;
    AdRequest request;
    AdFormatConfig cfg;
    uint64_t loadJob = 0;
    uint64_t refreshJob = 0;
    uint64_t collapseJob = 0;
    engine::Ref<AdViewBox> box;
};

namespace {

using BannerImpl = BannerView::Impl;

// Recursive because the refresh job holds it while calling StartBannerLoad, which locks it again.
std::recursive_mutex& BannerMutex() {
    static std::recursive_mutex m;
    return m;
}

// The view's pixels for the screen as it is now: a full-width view spans it, an adaptive one
// takes the height its width has.
void SizeForScreen(BannerImpl& b) {
    // At density 2.625 a 320 by 50 banner becomes 840 by 131 pixels (131.25 rounded). A full-width
    // view takes the screen's pixels directly, which avoids rounding through dp.
    AdSize size = b.size.ForScreen();
    float d = ScreenDensity();
    b.widthPx = size.Width() == AdSize::FullWidth ? static_cast<float>(engine::Screen::width())
                                                  : std::round(static_cast<float>(size.Width()) * d);
    b.heightPx = std::round(static_cast<float>(size.Height()) * d);
}

engine::Rect BannerRect(const BannerImpl& b) {
    // Indexed by AdPosition's value, so the order must match that enum: Bottom is 1 and picks
    // BottomCenter.
    static const AdAnchor anchors[] = {AdAnchor::TopCenter,   AdAnchor::BottomCenter, AdAnchor::TopLeft,
                                       AdAnchor::TopRight,    AdAnchor::BottomLeft,   AdAnchor::BottomRight,
                                       AdAnchor::Center};
    return AnchoredRect(anchors[static_cast<int>(b.position)], {b.widthPx, b.heightPx});
}

void StartBannerLoad(const std::shared_ptr<BannerImpl>& b, bool refresh);
void CollapseBanner(const std::shared_ptr<BannerImpl>& b);

// The expanded part of a collapsible banner: 300 dp, at most half the screen.
float ExpandedHeight() {
    // At density 3 the 300 dp are 900 pixels, but on a screen 1600 pixels high the limit of 800
    // applies.
    return std::min(std::round(300 * ScreenDensity()), static_cast<float>(engine::Screen::height()) / 2);
}

// The screen changed size: the view is sized and placed again, its expanded part with it.
void FollowScreen(const std::shared_ptr<BannerImpl>& b) {
    std::lock_guard lock(BannerMutex());
    if (b->destroyed || !b->box) return;
    SizeForScreen(*b);
    b->box->Place(BannerRect(*b));
    if (b->expanded) b->box->SetExpandedHeight(ExpandedHeight());
}

// Draws the view as it stands (main thread); a creative that has just come into sight records
// its impression, and a collapsible one opens expanded the first time.
void RefreshBanner(const std::shared_ptr<BannerImpl>& b) {
    std::lock_guard lock(BannerMutex());
    // Destroy only marks the view and posts this call, so that the box is removed on the main
    // thread.
    if (b->destroyed) {
        if (b->box) b->box->Remove();
        b->box = nullptr;
        return;
    }
    bool draw = b->visible && b->hasAd;
    // The box is made at the first draw and then reused; hiding the view only makes it invisible.
    if (draw && !b->box) {
        b->box = &AdViewBox::Create("Test banner view", "Test banner \xC2\xB7 AdMob \xC2\xB7 " + b->unit);
        // Weak, so the box's callbacks do not keep a discarded view's state alive.
        std::weak_ptr<BannerImpl> weak = b;
        b->box->FollowScreen([weak] {
            if (auto self = weak.lock()) FollowScreen(self);
        });
    }
    if (!b->box) return;
    SizeForScreen(*b);
    b->box->Place(BannerRect(*b));
    b->box->SetVisible(draw);
    if (!draw) return;
    std::weak_ptr<BannerImpl> weak = b;
    if (b->impressionDue) {
        b->impressionDue = false;
        std::optional<AdValue> value;
        if (b->cfg.revenue) value = AdValue{MicrosOf(*b->cfg.revenue), b->cfg.currency,
                                            AdValue::PrecisionType::Estimated};
        ServiceWorker::After(0, Thread(), [b, value] {
            if (b->destroyed) return;
            b->impression.Invoke();
            if (value) b->paid.Invoke(*value);
        });
    }
    // The once-only flag is set before expanding, so showing the view again after a collapse
    // leaves it collapsed.
    if (b->collapsibleAd && !b->expandedOnce) {
        b->expandedOnce = true;
        b->expanded = true;
        b->box->Expand(ExpandedHeight(), [weak] {
            if (auto self = weak.lock()) CollapseBanner(self);
        });
        ServiceWorker::After(0, Thread(), [b] {
            if (!b->destroyed) b->opened.Invoke();
        });
        // Runs on the main thread because collapsing touches the box.
        b->collapseJob = ServiceWorker::After(b->cfg.collapseAfter, CallbackThread::Main, [weak] {
            if (auto self = weak.lock()) CollapseBanner(self);
        });
    }
}

void CollapseBanner(const std::shared_ptr<BannerImpl>& b) {
    std::lock_guard lock(BannerMutex());
    // Both the collapse button and the timer lead here. Whichever comes first clears the flag, so
    // the other does nothing and the closed event is raised once.
    if (!b->expanded || b->destroyed) return;
    b->expanded = false;
    ServiceWorker::Cancel(b->collapseJob);
    b->collapseJob = 0;
    if (b->box) b->box->Collapse();
    ServiceWorker::After(0, Thread(), [b] {
        if (!b->destroyed) b->closed.Invoke();
    });
}

void ScheduleRefresh(const std::shared_ptr<BannerImpl>& b) {
    // A zero or negative interval means no refresh, and a job already pending is kept, so there is
    // at most one per view.
    if (b->cfg.refreshEvery <= 0 || b->refreshJob) return;
    std::weak_ptr<BannerImpl> weak = b;
    b->refreshJob = ServiceWorker::After(b->cfg.refreshEvery, CallbackThread::Main, [weak] {
        auto self = weak.lock();
        if (!self) return;
        std::lock_guard lock(BannerMutex());
        // Cleared before anything else, or the ScheduleRefresh call below would take this finished
        // job for a pending one and the refreshes would end.
        self->refreshJob = 0;
        if (self->destroyed) return;
        // A view out of sight waits with its refresh, as the SDK does.
        if (self->visible && self->hasAd) StartBannerLoad(self, true);
        else ScheduleRefresh(self);
    });
}

// Stores the result under the lock, raises the load event without it, then posts a redraw. That
// order lets a handler call back into the view, and the impression is queued only after the loaded
// handlers have run.
void BannerAnswer(const std::shared_ptr<BannerImpl>& b, const AdFormatConfig& cfg, bool refresh) {
    bool fill = false;
    {
        std::lock_guard lock(BannerMutex());
        if (b->destroyed) return;
        b->loading = false;
        b->loadJob = 0;
        b->cfg = cfg;
        // The public test unit fills whatever the configuration says.
        fill = cfg.fill || b->unit == MobileAds::kTestAdaptiveBannerId;
        if (fill) {
            b->hasAd = true;
            b->impressionDue = true;
            // A refresh keeps the collapsible state that the last LoadAd decided.
            if (!refresh) {
                b->collapsibleAd = !b->request.Extra("collapsible").empty() && cfg.collapsible;
                b->expandedOnce = false;
            }
            ScheduleRefresh(b);
        } else {
            // The redraw below then hides the view. No refresh is planned from here, so the next
            // attempt has to come from LoadAd.
            b->hasAd = false;
        }
    }
    if (fill) b->loaded.Invoke();
    else b->loadFailed.Invoke(LoadAdError(ParseCode(cfg.errorCode), cfg.errorMessage));
    std::weak_ptr<BannerImpl> weak = b;
    services::RunOnMainThread([weak] {
        if (auto self = weak.lock()) RefreshBanner(self);
    });
}

void StartBannerLoad(const std::shared_ptr<BannerImpl>& b, bool refresh) {
    std::weak_ptr<BannerImpl> weak = b;
    if (DeferUntilStarted([weak, refresh] {
            if (auto self = weak.lock()) StartBannerLoad(self, refresh);
        }))
        return;
    std::lock_guard lock(BannerMutex());
    if (b->destroyed) return;
    // A new load replaces the one under way, whose answer is dropped, and any planned refresh.
    // refreshJob must return to zero, or ScheduleRefresh would plan nothing after the fill.
    ServiceWorker::Cancel(b->loadJob);
    ServiceWorker::Cancel(b->refreshJob);
    b->refreshJob = 0;
    b->loading = true;
    AdFormatConfig cfg = ServicesConfig::AdFormat("admob", "banner", b->unit);
    b->loadJob = ServiceWorker::After(cfg.loadDelay, Thread(), [weak, cfg, refresh] {
        if (auto self = weak.lock()) BannerAnswer(self, cfg, refresh);
    });
}

}  // namespace

// impl_ is declared before the event references, so it exists when they bind to it. The size is
// worked out here too, which lets the view be measured before any load.
BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : impl_(std::make_shared<Impl>()),
      OnBannerAdLoaded(impl_->loaded),
      OnBannerAdLoadFailed(impl_->loadFailed),
      OnAdFullScreenContentOpened(impl_->opened),
      OnAdFullScreenContentClosed(impl_->closed),
      OnAdImpressionRecorded(impl_->impression),
      OnAdClicked(impl_->clicked),
      OnAdPaid(impl_->paid),
      unit_(std::move(adUnitId)) {
    Bind();
    impl_->unit = unit_;
    impl_->position = position;
    impl_->size = size;
    SizeForScreen(*impl_);
    impl_->cfg = ServicesConfig::AdFormat("admob", "banner", unit_);
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
    {
        std::lock_guard lock(BannerMutex());
        if (impl_->destroyed) return;
        // Kept because BannerAnswer reads the "collapsible" extra from it when the fill arrives.
        impl_->request = request;
    }
    StartBannerLoad(impl_, false);
}

void BannerView::Show() {
    {
        std::lock_guard lock(BannerMutex());
        // The flag changes at once, while the drawing follows on the main thread; with no ad yet,
        // it waits for the fill.
        impl_->visible = true;
    }
    auto b = impl_;
    services::RunOnMainThread([b] { RefreshBanner(b); });
}

void BannerView::Hide() {
    {
        std::lock_guard lock(BannerMutex());
        impl_->visible = false;
    }
    auto b = impl_;
    services::RunOnMainThread([b] { RefreshBanner(b); });
}

void BannerView::Destroy() {
    {
        std::lock_guard lock(BannerMutex());
        // Lets the destructor follow an explicit Destroy without doing the work twice.
        if (impl_->destroyed) return;
        impl_->destroyed = true;
        ServiceWorker::Cancel(impl_->loadJob);
        ServiceWorker::Cancel(impl_->refreshJob);
        ServiceWorker::Cancel(impl_->collapseJob);
    }
    // The posted call holds the shared state, so the box can still be removed after the BannerView
    // itself is gone.
    auto b = impl_;
    services::RunOnMainThread([b] { RefreshBanner(b); });
}

bool BannerView::IsCollapsible() const {
    std::lock_guard lock(BannerMutex());
    return impl_->hasAd && impl_->collapsibleAd;
}

float BannerView::GetHeightInPixels() const { return impl_->heightPx; }
float BannerView::GetWidthInPixels() const { return impl_->widthPx; }

engine::Rect BannerView::DrawnRect() const {
    std::lock_guard lock(BannerMutex());
    // Any missing condition gives an empty rectangle, including a fill whose box has not been made
    // yet.
    if (!impl_->visible || !impl_->hasAd || !impl_->box || impl_->destroyed) return {};
    return impl_->box->rect();
}

bool BannerView::IsExpanded() const {
    std::lock_guard lock(BannerMutex());
    return impl_->expanded;
}

void BannerView::PressCollapse() {
    engine::Ref<AdViewBox> box;
    {
        std::lock_guard lock(BannerMutex());
        // Only the reference is taken under the lock; the press happens after its release, since
        // the box's callback enters CollapseBanner.
        box = impl_->box;
    }
    if (box) box->PressCollapse();
}

}  // namespace services
