/*
 * Acts out an ad SDK from configuration: loads, displays and rewards are timed jobs that raise the
 * SDK's events. The public methods pass a format and an ad unit to shared functions, which keep
 * their state in two maps behind one mutex. A full-screen ad goes through Load, Show and Closed; a
 * banner or medium rectangle is created, loaded and then reloaded by a refresh timer until it is
 * stopped or destroyed. Loads asked before InitializeSdk has completed are queued and run
 * afterwards. Overlays and boxes are handled on the main thread, while events come on the
 * configured callback thread.
 */
#include "services/max/MaxSdk.h"

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/Screen.h"
#include "services/common/AdViews.h"
#include "services/common/EngineBound.h"
#include "services/common/ServiceWorker.h"

namespace services {

namespace {

enum class Format { AppOpen, Interstitial, Rewarded, Banner, MRec };

// Name of the format in the configuration. It is separate from FormatLabel: an interstitial is
// "interstitial" here but "INTER" in the ad info given to listeners.
const char* ConfigKey(Format f) {
    switch (f) {
        case Format::AppOpen: return "appOpen";
        case Format::Interstitial: return "interstitial";
        case Format::Rewarded: return "rewarded";
        case Format::Banner: return "banner";
        case Format::MRec: return "mrec";
    }
    return "";
}

const char* FormatLabel(Format f) {
    switch (f) {
        case Format::AppOpen: return "APPOPEN";
        case Format::Interstitial: return "INTER";
        case Format::Rewarded: return "REWARDED";
        case Format::Banner: return "BANNER";
        case Format::MRec: return "MREC";
    }
    return "";
}

// Wording for log lines and for the text on overlays and boxes.
const char* FormatTitle(Format f) {
    switch (f) {
        case Format::AppOpen: return "App open";
        case Format::Interstitial: return "Interstitial";
        case Format::Rewarded: return "Rewarded";
        case Format::Banner: return "Banner";
        case Format::MRec: return "MREC";
    }
    return "";
}

// Any format other than app open and rewarded falls through to the interstitial events, so callers
// pass full-screen formats only. ViewEvents falls back to the banner events in the same way.
MaxSdkCallbacks::FullScreen& FullScreenEvents(Format f) {
    if (f == Format::AppOpen) return MaxSdkCallbacks::AppOpen;
    if (f == Format::Rewarded) return MaxSdkCallbacks::Rewarded;
    return MaxSdkCallbacks::Interstitial;
}

MaxSdkCallbacks::AdView& ViewEvents(Format f) { return f == Format::MRec ? MaxSdkCallbacks::MRec : MaxSdkCallbacks::Banner; }

// Read in both directions: MakeError turns a configured name into a code, and codeName() turns a
// code into its name. A code without a row here is reported by name as Unspecified.
const std::pair<MaxErrorCode, const char*> kCodeNames[] = {
    {MaxErrorCode::Unspecified, "Unspecified"},
    {MaxErrorCode::NoFill, "NoFill"},
    {MaxErrorCode::AdLoadFailed, "AdLoadFailed"},
    {MaxErrorCode::AdDisplayFailed, "AdDisplayFailed"},
    {MaxErrorCode::NetworkError, "NetworkError"},
    {MaxErrorCode::NetworkTimeout, "NetworkTimeout"},
    {MaxErrorCode::NoNetwork, "NoNetwork"},
    {MaxErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {MaxErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
};

// Accepts a name from the table or a whole number. "NoFill" matches by name; "204" is parsed
// completely and becomes 204; "12ab" stops after two of four characters, so it is logged and the
// default code stays. Text that is no number, or one too big for int, makes stoi throw and ends
// the same way.
MaxErrorInfo MakeError(const std::string& code, const std::string& message) {
    MaxErrorInfo e;
    e.message = message;
    for (auto& [c, name] : kCodeNames)
        if (code == name) {
            e.code = static_cast<int>(c);
            return e;
        }
    try {
        size_t used = 0;
        int n = std::stoi(code, &used);
        if (used == code.size()) {
            e.code = n;
            return e;
        }
    } catch (const std::exception&) {
    }
    engine::Log::WarningF("MAX stand-in: unknown error code '{}' in the configuration; reporting Unspecified.", code);
    return e;
}

// loading and ready can both be true, when a fresh ad is fetched while one is held. rewardJob is 0
// when no reward is pending.
struct FullScreenAd {
    bool loading = false;
    bool ready = false;
    bool showing = false;
    MaxAdInfo info;
    uint64_t rewardJob = 0;
    engine::Ref<FullScreenAdOverlay> overlay;
};

// visible is what the caller asked for and loaded says whether there is an ad; the view is drawn
// when both hold. Either can come first. A job id of 0 means that no such job is pending.
struct View {
    Format format = Format::Banner;
    MaxAdViewPosition position = MaxAdViewPosition::BottomCenter;
    bool visible = false;
    bool autoRefresh = true;
    bool loading = false;
    bool loaded = false;
    // Set by each filled load and cleared when that ad is first drawn, so one ad pays at most
    // once.
    bool impressionDue = false;
    std::map<std::string, std::string> extras;
    MaxAdInfo info;
    uint64_t loadJob = 0;
    uint64_t refreshJob = 0;
    engine::Ref<AdViewBox> box;
};

using Key = std::pair<Format, std::string>;

struct State {
    // Recursive because locked functions call each other: StartAutoRefresh holds it through
    // WithView while StartViewLoad and ScheduleRefresh run, and StartViewLoad locks it again.
    std::recursive_mutex mutex;
    bool startRequested = false;
    bool initialized = false;
    std::vector<std::function<void()>> afterStart;  // loads asked before the start completed
    std::map<Key, FullScreenAd> ads;
    std::map<Key, View> views;
};

State& TheState() {
    static State s;
    return s;
}

CallbackThread Thread() { return ServicesConfig::Thread("max"); }

void ClearEvents(MaxSdkCallbacks::FullScreen& e) {
    e.OnAdLoadedEvent.Clear();
    e.OnAdLoadFailedEvent.Clear();
    e.OnAdDisplayedEvent.Clear();
    e.OnAdDisplayFailedEvent.Clear();
    e.OnAdHiddenEvent.Clear();
    e.OnAdClickedEvent.Clear();
    e.OnAdRevenuePaidEvent.Clear();
    e.OnAdReceivedRewardEvent.Clear();
}

void ClearEvents(MaxSdkCallbacks::AdView& e) {
    e.OnAdLoadedEvent.Clear();
    e.OnAdLoadFailedEvent.Clear();
    e.OnAdClickedEvent.Clear();
    e.OnAdRevenuePaidEvent.Clear();
}

// Overlays and boxes are taken down while the maps still hold them. Load, refresh and reward jobs
// still pending afterwards look up their entry, find none and return without an event.
void Reset() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    for (auto& [key, ad] : s.ads)
        if (ad.overlay) ad.overlay->Dismiss();
    for (auto& [key, view] : s.views)
        if (view.box) view.box->Remove(true);
    s.ads.clear();
    s.views.clear();
    s.afterStart.clear();
    s.startRequested = false;
    s.initialized = false;
    MaxSdkCallbacks::OnSdkInitializedEvent.Clear();
    ClearEvents(MaxSdkCallbacks::AppOpen);
    ClearEvents(MaxSdkCallbacks::Interstitial);
    ClearEvents(MaxSdkCallbacks::Rewarded);
    ClearEvents(MaxSdkCallbacks::Banner);
    ClearEvents(MaxSdkCallbacks::MRec);
}

// Called first by the functions that create state, so that what they leave behind is cleared by
// Reset.
void Bind() { ResetWithEngine(&Reset); }

MaxAdInfo MakeInfo(Format f, const std::string& unit, const AdFormatConfig& cfg) {
    MaxAdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = FormatLabel(f);
    info.networkName = cfg.networkName;
    // -1 stands for no configured revenue. RefreshView tests for 0 or more, so a configured
    // revenue of 0 still raises the paid event.
    info.revenue = cfg.revenue ? *cfg.revenue : -1;
    return info;
}

// ---- full-screen ads ----

void Load(Format f, const std::string& unit) {
    Bind();
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!s.initialized) {
        engine::Log::InfoF("MAX stand-in: {} load for '{}' waits for the SDK start.", FormatTitle(f), unit);
        // The queued call goes through Load again from the top. If the same unit was queued twice,
        // the second call finds loading set and is ignored.
        s.afterStart.push_back([f, unit] { Load(f, unit); });
        return;
    }
    auto& ad = s.ads[{f, unit}];
    // A load while one is loading or on screen is ignored; a load while one is ready fetches a
    // fresh ad, which replaces the held one when it arrives (the held one stays showable till then).
    if (ad.loading || ad.showing) return;
    ad.loading = true;
    AdFormatConfig cfg = ServicesConfig::AdFormat("max", ConfigKey(f), unit);
    // An empty unit fails by the same delayed path as other loads, so the listener still gets its
    // load-failed event.
    if (unit.empty()) {
        cfg.fill = false;
        cfg.errorCode = "AdLoadFailed";
        cfg.errorMessage = "The ad unit id is empty";
    }
    // The job carries its own copy of the configuration, so the outcome is settled when the load
    // is asked for, not when it ends.
    ServiceWorker::After(cfg.loadDelay, Thread(), [f, unit, cfg] {
        MaxAdInfo info = MakeInfo(f, unit, cfg);
        {
            auto& st = TheState();
            std::lock_guard l(st.mutex);
            auto it = st.ads.find({f, unit});
            // The entry is gone or no longer loading after a Reset; the late result is then
            // dropped.
            if (it == st.ads.end() || !it->second.loading) return;
            it->second.loading = false;
            // Without a fill, ready and info stay as they are, so an ad held from an earlier load
            // can still be shown.
            if (cfg.fill) {
                it->second.ready = true;
                it->second.info = info;
            }
        }
        // Invoked after the lock scope has closed, so a slow handler does not hold up other
        // threads that call in.
        auto& events = FullScreenEvents(f);
        if (cfg.fill) events.OnAdLoadedEvent.Invoke(unit, info);
        else events.OnAdLoadFailedEvent.Invoke(unit, MakeError(cfg.errorCode, cfg.errorMessage));
    });
}

bool IsReady(Format f, const std::string& unit) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!s.initialized) return false;
    auto it = s.ads.find({f, unit});
    return it != s.ads.end() && it->second.ready;
}

// Hands the event to the worker instead of invoking it in place, because Show still holds the lock
// when it calls this.
void DisplayFailedLater(Format f, const std::string& unit, MaxErrorInfo error, MaxAdInfo info) {
    ServiceWorker::After(0, Thread(), [f, unit, error, info] {
        FullScreenEvents(f).OnAdDisplayFailedEvent.Invoke(unit, error, info);
    });
}

void Closed(Format f, const std::string& unit) {
    auto& s = TheState();
    MaxAdInfo info;
    {
        std::lock_guard lock(s.mutex);
        auto it = s.ads.find({f, unit});
        // showing is the guard: a second close finds it false and returns, so each display raises
        // at most one hidden event.
        if (it == s.ads.end() || !it->second.showing) return;
        auto& ad = it->second;
        ad.showing = false;
        ad.overlay = nullptr;
        // Closed before the reward fell due: no reward.
        if (ad.rewardJob) ServiceWorker::Cancel(ad.rewardJob);
        ad.rewardJob = 0;
        info = ad.info;
    }
    ServiceWorker::After(0, Thread(), [f, unit, info] { FullScreenEvents(f).OnAdHiddenEvent.Invoke(unit, info); });
}

void Show(Format f, const std::string& unit, const std::string& placement) {
    // Overlays are opened on the main thread. A call from elsewhere is passed on with copies of
    // its arguments and returns before the ad is up.
    if (!engine::MainThread::IsMainThread()) {
        RunOnMainThread([f, unit, placement] { Show(f, unit, placement); });
        return;
    }
    Bind();
    auto& s = TheState();
    AdFormatConfig cfg = ServicesConfig::AdFormat("max", ConfigKey(f), unit);
    std::lock_guard lock(s.mutex);
    // Makes an empty entry for a unit that was never loaded; its ready flag is false, so the call
    // ends in the not-ready failure below.
    auto& ad = s.ads[{f, unit}];
    // A failure event needs ad info too, so without a held ad it is built from the configuration.
    MaxAdInfo info = ad.ready ? ad.info : MakeInfo(f, unit, cfg);
    info.placement = placement;
    if (!ad.ready || !s.initialized) {
        engine::Log::WarningF("MAX stand-in: {} '{}' was shown while not ready.", FormatTitle(f), unit);
        DisplayFailedLater(f, unit, {static_cast<int>(MaxErrorCode::FullscreenAdNotReady), "The ad is not ready"}, info);
        return;
    }
    // One full-screen ad at a time, whichever network shows it.
    if (FullScreenAdOverlay::OpenCount() > 0) {
        DisplayFailedLater(f, unit, {static_cast<int>(MaxErrorCode::FullscreenAdAlreadyShowing),
                                     "Another full-screen ad is showing"},
                           info);
        return;
    }
    // The ad is used up from here on, even when the display is configured to fail; showing again
    // needs another load.
    ad.ready = false;
    ad.info = info;
    if (cfg.displayFails) {
        DisplayFailedLater(f, unit, MakeError(cfg.displayErrorCode, cfg.displayErrorMessage), info);
        return;
    }
    ad.showing = true;

    FullScreenAdOverlay::Spec spec;
    spec.network = "AppLovin MAX";
    spec.format = FormatTitle(f);
    spec.unit = unit;
    if (f == Format::Rewarded) spec.rewardAfter = cfg.rewardAfter;
    spec.closeAfter = cfg.closeAfter;
    spec.onClicked = [f, unit, info] {
        ServiceWorker::After(0, Thread(), [f, unit, info] { FullScreenEvents(f).OnAdClickedEvent.Invoke(unit, info); });
    };
    // Carries the key rather than a reference to the entry, so Closed looks the ad up again and
    // copes with one that is gone.
    spec.onClosed = [f, unit] { Closed(f, unit); };
    ad.overlay = &FullScreenAdOverlay::Open(std::move(spec));

    bool paid = cfg.revenue.has_value();
    // Displayed and paid are raised in one job, which fixes their order.
    ServiceWorker::After(0, Thread(), [f, unit, info, paid] {
        auto& events = FullScreenEvents(f);
        events.OnAdDisplayedEvent.Invoke(unit, info);
        if (paid) events.OnAdRevenuePaidEvent.Invoke(unit, info);
    });
    if (f == Format::Rewarded) {
        // The configured amount is rounded to a whole number, with halves going away from zero:
        // 2.5 becomes 3.
        MaxReward reward{cfg.rewardLabel, static_cast<int>(std::lround(cfg.rewardAmount))};
        engine::Ref<FullScreenAdOverlay> overlay = ad.overlay;
        // Falls due at the moment given to the overlay as rewardAfter. If that is 5 and the ad
        // closes at 3, Closed cancels the job; a job that has already started sees showing false
        // and gives no reward.
        ad.rewardJob = ServiceWorker::After(cfg.rewardAfter, Thread(), [f, unit, info, reward, overlay] {
            {
                auto& st = TheState();
                std::lock_guard l(st.mutex);
                auto it = st.ads.find({f, unit});
                if (it == st.ads.end() || !it->second.showing) return;
                it->second.rewardJob = 0;
            }
            // The overlay is touched on the main thread, while the reward event is raised on the
            // callback thread. The captured reference is used because the entry may have dropped
            // its own by then.
            RunOnMainThread([overlay] {
                if (overlay) overlay->MarkRewarded();
            });
            FullScreenEvents(f).OnAdReceivedRewardEvent.Invoke(unit, reward, info);
        });
    }
}

// ---- banners and medium rectangles ----

float ViewHeightPixels(const View& v) {
    // Sizes are in density-independent units and become whole pixels: at density 2.625 a medium
    // rectangle is 250 * 2.625 = 656.25, so 656 pixels high.
    float d = ScreenDensity();
    if (v.format == Format::MRec) return std::round(250 * d);
    auto it = v.extras.find("adaptive_banner");
    // Only the exact text "true" turns this on. It is read at each layout, so a changed extra
    // takes effect with the redraw that SetExtra asks for.
    bool adaptive = it != v.extras.end() && it->second == "true";
    return std::round((adaptive ? MaxSdk::GetAdaptiveBannerHeight() : 50.f) * d);
}

engine::Rect ViewRect(const View& v) {
    float d = ScreenDensity();
    float h = ViewHeightPixels(v);
    // A centred banner spans the screen width, while one at a side or in a corner is 320 units
    // wide. A medium rectangle is 300 units wide in any position.
    float w = v.format == Format::MRec ? std::round(300 * d) : static_cast<float>(engine::Screen::width());
    bool centred = v.position == MaxAdViewPosition::TopCenter || v.position == MaxAdViewPosition::BottomCenter ||
                   v.position == MaxAdViewPosition::Centered;
    if (v.format == Format::Banner && !centred) w = std::round(320 * d);
    // Indexed by the numeric value of MaxAdViewPosition, so the rows must stay in the order of
    // that enum.
    static const AdAnchor anchors[] = {AdAnchor::TopLeft,    AdAnchor::TopCenter,    AdAnchor::TopRight,
                                       AdAnchor::CenterLeft, AdAnchor::Center,       AdAnchor::CenterRight,
                                       AdAnchor::BottomLeft, AdAnchor::BottomCenter, AdAnchor::BottomRight};
    return AnchoredRect(anchors[static_cast<int>(v.position)], {w, h});
}

void StartViewLoad(Format f, const std::string& unit);

// Draws the view as it stands and pays the impression of a creative that has just come into sight.
void RefreshView(Format f, const std::string& unit) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    auto it = s.views.find({f, unit});
    if (it == s.views.end()) return;
    auto& v = it->second;
    bool draw = v.visible && v.loaded;
    if (v.box) {
        v.box->Place(ViewRect(v));
        v.box->SetVisible(draw);
    }
    // An ad that loads while the view is hidden keeps its impression due; it is paid when
    // SetViewVisible leads back here. Later redraws of the same ad find the flag cleared.
    if (draw && v.impressionDue) {
        v.impressionDue = false;
        if (v.info.revenue >= 0) {
            MaxAdInfo info = v.info;
            ServiceWorker::After(0, Thread(), [f, unit, info] { ViewEvents(f).OnAdRevenuePaidEvent.Invoke(unit, info); });
        }
    }
}

// Keeps at most one refresh timer per view: a nonzero refreshJob blocks a second. An interval of 0
// or less means no refresh.
void ScheduleRefresh(View& v, Format f, const std::string& unit, const AdFormatConfig& cfg) {
    if (!v.autoRefresh || cfg.refreshEvery <= 0 || v.refreshJob) return;
    v.refreshJob = ServiceWorker::After(cfg.refreshEvery, Thread(), [f, unit] {
        auto& st = TheState();
        std::lock_guard l(st.mutex);
        auto it = st.views.find({f, unit});
        if (it == st.views.end()) return;
        auto& v = it->second;
        // Cleared first, as this job is already running; otherwise the ScheduleRefresh below would
        // take it for a pending timer and the cycle would stop.
        v.refreshJob = 0;
        if (!v.autoRefresh) return;
        // A banner out of sight waits with its refresh, as the SDK does.
        if (v.visible) StartViewLoad(f, unit);
        else ScheduleRefresh(v, f, unit, ServicesConfig::AdFormat("max", ConfigKey(f), unit));
    });
}

void StartViewLoad(Format f, const std::string& unit) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!s.initialized) {
        // Queues the key only. When it runs, the view is looked up again, so one destroyed in the
        // meantime is not loaded.
        s.afterStart.push_back([f, unit] { StartViewLoad(f, unit); });
        return;
    }
    auto it = s.views.find({f, unit});
    // One load at a time per view; a request during a running load is dropped, not queued.
    if (it == s.views.end() || it->second.loading) return;
    it->second.loading = true;
    AdFormatConfig cfg = ServicesConfig::AdFormat("max", ConfigKey(f), unit);
    it->second.loadJob = ServiceWorker::After(cfg.loadDelay, Thread(), [f, unit, cfg] {
        MaxAdInfo info = MakeInfo(f, unit, cfg);
        {
            auto& st = TheState();
            std::lock_guard l(st.mutex);
            auto vit = st.views.find({f, unit});
            if (vit == st.views.end()) return;
            auto& v = vit->second;
            v.loading = false;
            v.loadJob = 0;
            // Without a fill the previous ad stays loaded and on screen, and no new impression
            // falls due.
            if (cfg.fill) {
                v.loaded = true;
                v.info = info;
                v.impressionDue = true;
            }
            // A failed load is not retried on its own: the refresh keeps loading.
            ScheduleRefresh(v, f, unit, cfg);
        }
        // Raised before the redraw is asked for, so the loaded event comes ahead of the paid event
        // that RefreshView may queue.
        auto& events = ViewEvents(f);
        if (cfg.fill) events.OnAdLoadedEvent.Invoke(unit, info);
        else events.OnAdLoadFailedEvent.Invoke(unit, MakeError(cfg.errorCode, cfg.errorMessage));
        RunOnMainThread([f, unit] { RefreshView(f, unit); });
    });
}

void CreateView(Format f, const std::string& unit, MaxAdViewPosition position) {
    if (!engine::MainThread::IsMainThread()) {
        RunOnMainThread([f, unit, position] { CreateView(f, unit, position); });
        return;
    }
    Bind();
    auto& s = TheState();
    {
        std::lock_guard lock(s.mutex);
        auto it = s.views.find({f, unit});
        if (it != s.views.end()) {
            // A second create moves the view; it keeps its ad.
            it->second.position = position;
        } else {
            View v;
            // Set on the view itself because ViewHeightPixels and ViewRect get only the view, not
            // its key.
            v.format = f;
            v.position = position;
            v.box = &AdViewBox::Create(std::string("Test ") + FormatTitle(f),
                                       std::string("Test ") + (f == Format::MRec ? "MREC" : "banner") +
                                           " \xC2\xB7 AppLovin MAX \xC2\xB7 " + unit);
            // Captures the key, not the view: the callback may outlive the map entry, and
            // RefreshView does nothing when the lookup fails.
            v.box->FollowScreen([f, unit] { RefreshView(f, unit); });
            s.views.emplace(Key{f, unit}, std::move(v));
        }
    }
    // Runs for new and existing views alike. An existing one moves to its new position at once,
    // and a load starts unless one is already running.
    RefreshView(f, unit);
    StartViewLoad(f, unit);
}

// Runs act on the view with the lock held and does nothing when there is no such view. Callers
// that must know the difference set a flag inside act.
template <class F>
void WithView(Format f, const std::string& unit, F&& act) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    auto it = s.views.find({f, unit});
    if (it != s.views.end()) act(it->second);
}

void SetExtra(Format f, const std::string& unit, const std::string& key, const std::string& value) {
    // An extra for a view that has not been created is dropped, so create the view first.
    WithView(f, unit, [&](View& v) { v.extras[key] = value; });
    RunOnMainThread([f, unit] { RefreshView(f, unit); });
}

void SetBackground(Format f, const std::string& unit, engine::Color color) {
    RunOnMainThread([f, unit, color] {
        WithView(f, unit, [&](View& v) {
            if (v.box) v.box->SetColor(color);
        });
    });
}

void StartAutoRefresh(Format f, const std::string& unit) {
    bool exists = false;
    WithView(f, unit, [&](View&) { exists = true; });
    if (!exists) {
        // A view that does not exist yet is created, which also starts its first load; autoRefresh
        // is true by default, so nothing more has to be set.
        CreateView(f, unit, f == Format::MRec ? MaxAdViewPosition::Centered : MaxAdViewPosition::BottomCenter);
        return;
    }
    WithView(f, unit, [&](View& v) {
        v.autoRefresh = true;
        // An idle view without an ad loads now, and the end of that load sets the timer. A view
        // with an ad just gets its timer. During a first load nothing is done, as its end
        // schedules the refresh.
        if (!v.loaded && !v.loading) StartViewLoad(f, unit);
        else if (v.loaded) ScheduleRefresh(v, f, unit, ServicesConfig::AdFormat("max", ConfigKey(f), unit));
    });
}

void StopAutoRefresh(Format f, const std::string& unit) {
    WithView(f, unit, [&](View& v) {
        // Cleared as well as cancelling the timer: a refresh job that has already started, or a
        // load that ends later, checks this flag and sets no new timer.
        v.autoRefresh = false;
        if (v.refreshJob) ServiceWorker::Cancel(v.refreshJob);
        v.refreshJob = 0;
    });
}

void SetViewVisible(Format f, const std::string& unit, bool visible) {
    if (!engine::MainThread::IsMainThread()) {
        RunOnMainThread([f, unit, visible] { SetViewVisible(f, unit, visible); });
        return;
    }
    bool exists = false;
    WithView(f, unit, [&](View& v) {
        exists = true;
        // Remembered even without an ad; the view then appears when its load completes and
        // RefreshView runs.
        v.visible = visible;
    });
    if (!exists) {
        if (visible) engine::Log::WarningF("MAX stand-in: {} '{}' was shown before it was created.", FormatTitle(f), unit);
        return;
    }
    RefreshView(f, unit);
}

void DestroyView(Format f, const std::string& unit) {
    if (!engine::MainThread::IsMainThread()) {
        RunOnMainThread([f, unit] { DestroyView(f, unit); });
        return;
    }
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    auto it = s.views.find({f, unit});
    if (it == s.views.end()) return;
    // Jobs are cancelled before the entry goes, since their ids are kept in it. One that is
    // already running finds no view and returns.
    ServiceWorker::Cancel(it->second.loadJob);
    ServiceWorker::Cancel(it->second.refreshJob);
    if (it->second.box) it->second.box->Remove();
    s.views.erase(it);
}

// The rectangle stays empty unless the view is really drawn; IsBannerShowing relies on this when
// it tests the height.
engine::Rect DrawnRect(Format f, const std::string& unit) {
    engine::Rect r{};
    WithView(f, unit, [&](View& v) {
        if (v.visible && v.loaded && v.box) r = v.box->rect();
    });
    return r;
}

}  // namespace

std::string MaxErrorInfo::codeName() const {
    for (auto& [c, name] : kCodeNames)
        if (static_cast<int>(c) == code) return name;
    return "Unspecified";
}

void MaxSdk::InitializeSdk() {
    Bind();
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    // Further calls are ignored, also while the start is still pending, so the initialized event
    // is not raised twice for one start.
    if (s.startRequested) return;
    s.startRequested = true;
    NetworkConfig cfg = ServicesConfig::Network("max");
    // startRequested stays true here, so a repeated call changes nothing; loads go on queueing and
    // IsInitialized() stays false.
    if (!cfg.starts) {
        engine::Log::Info("MAX stand-in: the SDK start never completes (configured so).");
        return;
    }
    ServiceWorker::After(cfg.startDelay, cfg.callbackThread, [] {
        std::vector<std::function<void()>> waiting;
        {
            auto& st = TheState();
            std::lock_guard l(st.mutex);
            st.initialized = true;
            // Taken in the same locked step that sets initialized. A load before it is in the list
            // and one after it runs directly, so none is lost or run twice.
            waiting.swap(st.afterStart);
        }
        MaxSdkCallbacks::OnSdkInitializedEvent.Invoke(MaxSdkConfiguration{});
        // Runs after the event and outside the lock, so listeners learn of the start before the
        // queued loads begin.
        for (auto& w : waiting) w();
    });
}

bool MaxSdk::IsInitialized() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.initialized;
}

void MaxSdk::LoadAppOpenAd(const std::string& u) { Load(Format::AppOpen, u); }
bool MaxSdk::IsAppOpenAdReady(const std::string& u) { return IsReady(Format::AppOpen, u); }
// The last argument is accepted but not used; the placement ends up in the ad info of the display
// events. The other two full-screen formats do the same.
void MaxSdk::ShowAppOpenAd(const std::string& u, const std::string& p, const std::string&) { Show(Format::AppOpen, u, p); }
void MaxSdk::LoadInterstitial(const std::string& u) { Load(Format::Interstitial, u); }
bool MaxSdk::IsInterstitialReady(const std::string& u) { return IsReady(Format::Interstitial, u); }
void MaxSdk::ShowInterstitial(const std::string& u, const std::string& p, const std::string&) {
    Show(Format::Interstitial, u, p);
}
void MaxSdk::LoadRewardedAd(const std::string& u) { Load(Format::Rewarded, u); }
bool MaxSdk::IsRewardedAdReady(const std::string& u) { return IsReady(Format::Rewarded, u); }
void MaxSdk::ShowRewardedAd(const std::string& u, const std::string& p, const std::string&) {
    Show(Format::Rewarded, u, p);
}

void MaxSdk::CreateBanner(const std::string& u, MaxAdViewPosition p) { CreateView(Format::Banner, u, p); }
void MaxSdk::SetBannerExtraParameter(const std::string& u, const std::string& k, const std::string& v) {
    SetExtra(Format::Banner, u, k, v);
}
void MaxSdk::SetBannerBackgroundColor(const std::string& u, engine::Color c) { SetBackground(Format::Banner, u, c); }
void MaxSdk::StartBannerAutoRefresh(const std::string& u) { StartAutoRefresh(Format::Banner, u); }
void MaxSdk::StopBannerAutoRefresh(const std::string& u) { StopAutoRefresh(Format::Banner, u); }
void MaxSdk::ShowBanner(const std::string& u) { SetViewVisible(Format::Banner, u, true); }
void MaxSdk::HideBanner(const std::string& u) { SetViewVisible(Format::Banner, u, false); }
void MaxSdk::DestroyBanner(const std::string& u) { DestroyView(Format::Banner, u); }

void MaxSdk::CreateMRec(const std::string& u, MaxAdViewPosition p) { CreateView(Format::MRec, u, p); }
void MaxSdk::SetMRecExtraParameter(const std::string& u, const std::string& k, const std::string& v) {
    SetExtra(Format::MRec, u, k, v);
}
void MaxSdk::SetMRecBackgroundColor(const std::string& u, engine::Color c) { SetBackground(Format::MRec, u, c); }
void MaxSdk::StartMRecAutoRefresh(const std::string& u) { StartAutoRefresh(Format::MRec, u); }
void MaxSdk::StopMRecAutoRefresh(const std::string& u) { StopAutoRefresh(Format::MRec, u); }
void MaxSdk::ShowMRec(const std::string& u) { SetViewVisible(Format::MRec, u, true); }
void MaxSdk::HideMRec(const std::string& u) { SetViewVisible(Format::MRec, u, false); }
void MaxSdk::DestroyMRec(const std::string& u) { DestroyView(Format::MRec, u); }

float MaxSdk::GetAdaptiveBannerHeight(float widthDp) {
    // A width of 0 or less means the whole screen: 1080 pixels at density 3 give 360 units.
    float w = widthDp > 0 ? widthDp : static_cast<float>(engine::Screen::width()) / ScreenDensity();
    return AdaptiveBannerHeightDp(w, ScreenIsPortrait());
}

float MaxSdk::GetDeviceScreenDensity() { return ScreenDensity(); }

engine::Rect MaxSdk::BannerRect(const std::string& u) { return DrawnRect(Format::Banner, u); }
engine::Rect MaxSdk::MRecRect(const std::string& u) { return DrawnRect(Format::MRec, u); }
bool MaxSdk::IsBannerShowing(const std::string& u) { return BannerRect(u).height > 0; }

}  // namespace services
