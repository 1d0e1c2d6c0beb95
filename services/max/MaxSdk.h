#pragma once
// The first ad network's stand-in (the game's AppLovin MAX): SDK start with a ready event;
// app-open, interstitial and rewarded ads by ad unit (load, ready test, show); banners and
// medium rectangles by ad unit; the adaptive banner height and the screen density.
//
// It behaves toward the game as the SDK does: every answer is asynchronous and comes as a
// process-wide event from the service worker thread (or the main thread when the "max" section's
// "callbackThread" is "main"), so the game must hand it to the main thread itself. The "max"
// section of the services configuration decides the start ("startDelay", "starts"), and per
// format ("formats": "default", "appOpen", "interstitial", "rewarded", "banner", "mrec") and per
// ad unit ("units") whether a load fills ("fill", "errorCode", "errorMessage", "loadDelay"),
// whether showing fails ("displayFails", ...), the revenue of an impression ("revenue", null for
// none), the network name, the rewarded ad's reward ("rewardAfter", "rewardLabel",
// "rewardAmount"), "closeAfter" (a full-screen ad closes itself, for unattended runs) and the
// banners' "refreshEvery". Full-screen ads show the test-ad overlay; banners draw a labelled
// strip exactly as high as the adaptive height says.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace services {

// The SDK's error codes; a configured code that is a number keeps its number.
enum class MaxErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};

struct MaxErrorInfo {
    int code = static_cast<int>(MaxErrorCode::Unspecified);
    std::string message;
    // The code's name ("NoFill"), or "Unspecified" for a code the SDK has no name for.
    std::string codeName() const;
};

// What the SDK tells about an ad.
struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;      // "APPOPEN", "INTER", "REWARDED", "BANNER", "MREC"
    std::string networkName;   // the network that served it
    std::string placement;     // the placement given to the show call
    double revenue = -1;       // USD of one impression; -1 when unknown
};

struct MaxReward {
    std::string label;
    int amount = 0;
};

struct MaxSdkConfiguration {
    bool isSuccessfullyInitialized = true;
};

// The nine places of a banner or medium rectangle.
enum class MaxAdViewPosition { TopLeft, TopCenter, TopRight, CenterLeft, Centered, CenterRight, BottomLeft, BottomCenter, BottomRight };

// The SDK's events, process-wide and multicast. They are raised on the callback thread; their
// subscribers are dropped when the engine shuts down.
class MaxSdkCallbacks {
public:
    using AdEvent = engine::Event<std::string, MaxAdInfo>;
    using ErrorEvent = engine::Event<std::string, MaxErrorInfo>;

    struct FullScreen {
        AdEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        AdEvent OnAdDisplayedEvent;
        engine::Event<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
        AdEvent OnAdHiddenEvent;
        AdEvent OnAdClickedEvent;
        AdEvent OnAdRevenuePaidEvent;
        engine::Event<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;  // rewarded ads only
    };
    struct AdView {
        AdEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        AdEvent OnAdClickedEvent;
        AdEvent OnAdRevenuePaidEvent;
    };

    static inline engine::Event<MaxSdkConfiguration> OnSdkInitializedEvent;
    static inline FullScreen AppOpen;
    static inline FullScreen Interstitial;
    static inline FullScreen Rewarded;
    static inline AdView Banner;
    static inline AdView MRec;
};

class MaxSdk {
public:
    // Starts the SDK; OnSdkInitializedEvent follows after the configured start delay (never,
    // when the configuration says it never starts). Loads asked before that wait for it.
    static void InitializeSdk();
    static bool IsInitialized();

    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = {},
                              const std::string& customData = {});
    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                                 const std::string& customData = {});
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                               const std::string& customData = {});

    // Banners: created hidden and loading; shown and hidden by unit. Hiding or destroying a
    // banner that was never created does nothing. The extra parameter "adaptive_banner" = "true"
    // gives the adaptive height, else 50 dp. Auto-refresh is on from creation.
    static void CreateBanner(const std::string& adUnitId, MaxAdViewPosition position);
    static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    static void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
    // On a banner that was never created it creates one at the bottom centre.
    static void StartBannerAutoRefresh(const std::string& adUnitId);
    static void StopBannerAutoRefresh(const std::string& adUnitId);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void DestroyBanner(const std::string& adUnitId);

    // Medium rectangles, 300 x 250 dp; the same calls as banners.
    static void CreateMRec(const std::string& adUnitId, MaxAdViewPosition position);
    static void SetMRecExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    static void SetMRecBackgroundColor(const std::string& adUnitId, engine::Color color);
    static void StartMRecAutoRefresh(const std::string& adUnitId);
    static void StopMRecAutoRefresh(const std::string& adUnitId);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);
    static void DestroyMRec(const std::string& adUnitId);

    // Height in dp of an adaptive banner `widthDp` wide (-1: the full screen width).
    static float GetAdaptiveBannerHeight(float widthDp = -1);
    // Pixels per dp: the screen's dpi over 160, 1 when the screen does not say.
    static float GetDeviceScreenDensity();

    // ---- what a test or a person looks at ----
    // The banner's strip in screen pixels while it is drawn (shown, with an ad), else empty.
    static engine::Rect BannerRect(const std::string& adUnitId);
    static engine::Rect MRecRect(const std::string& adUnitId);
    static bool IsBannerShowing(const std::string& adUnitId);
};

}  // namespace services
