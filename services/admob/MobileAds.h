#pragma once
// The second ad network's stand-in (the game's AdMob): SDK start with a completion callback and
// a way to run an action on the main thread; app-open, interstitial and rewarded ads loaded by ad
// unit with a plain or an ad-manager request; banner views with anchored adaptive sizes.
//
// As the SDK does, it answers every load and every full-screen and banner event from the service
// worker thread (or the main thread when the "admob" section's "callbackThread" is "main"); the
// game hands them to the main thread itself, for instance with RunOnMainThread. The "admob"
// section of the services configuration decides the start ("startDelay", "starts", "version"),
// and per format ("formats": "default", "appOpen", "interstitial", "rewarded", "banner") and per
// ad unit ("units"): fill or failure ("fill", "errorCode", "errorMessage", "loadDelay"), a fill
// that carries an error as well ("adWithError"), display failures, the revenue ("revenue" in USD,
// reported in micro-units of "currency"; null for none), the reward, "closeAfter", and for
// banners "refreshEvery", "collapsible" and "collapseAfter". Loads asked before the start wait
// for it (the first of them starts the SDK when nothing did).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace services {

// An error as the SDK reports it: a numeric code (0 internal error, 1 invalid request, 2 network
// error, 3 no fill; for showing: 1 ad reused, 2 ad not ready, 4 mediation show error), a message
// and a domain.
class AdError {
public:
    AdError() = default;
    AdError(int code, std::string message) : code_(code), message_(std::move(message)) {}
    int GetCode() const { return code_; }
    const std::string& GetMessage() const { return message_; }
    std::string GetDomain() const { return "com.google.android.gms.ads"; }

private:
    int code_ = 0;
    std::string message_;
};

class LoadAdError : public AdError {
public:
    using AdError::AdError;
};

// A paid impression: micro-units of the currency (1,000,000 for one unit).
struct AdValue {
    enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
    int64_t Value = 0;
    std::string CurrencyCode;
    PrecisionType Precision = PrecisionType::Estimated;
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

// A request: plain, or of the ad-manager kind; banners may carry string extras.
class AdRequest {
public:
    enum class Kind { Plain, AdManager };
    Kind kind = Kind::Plain;
    std::vector<std::pair<std::string, std::string>> Extras;

    AdRequest() = default;
    static AdRequest AdManagerRequest() {
        AdRequest r;
        r.kind = Kind::AdManager;
        return r;
    }
    void AddExtra(std::string key, std::string value) { Extras.emplace_back(std::move(key), std::move(value)); }
    // The value of an extra, or empty.
    std::string Extra(const std::string& key) const;
};

// A banner's size in dp. FullWidth as the width stands for the screen's whole width.
class AdSize {
public:
    static constexpr int FullWidth = -1;
    AdSize(int width, int height) : width_(width), height_(height) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsAdaptive() const { return adaptive_; }
    // The same kind of size for the screen as it is now (an adaptive size follows its width).
    AdSize ForScreen() const;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    static AdSize GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width);
    static AdSize GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(int width);
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);

private:
    int width_;
    int height_;
    bool adaptive_ = false;
    enum class Orientation { Current, Portrait, Landscape } orientation_ = Orientation::Current;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct InitializationStatus {
    std::vector<std::pair<std::string, bool>> adapterStatus;  // adapter name, ready
};

class MobileAds {
public:
    // Public test ad units: every load of them fills.
    static inline const std::string kTestAdaptiveBannerId = "admob-test/adaptive-banner";
    static inline const std::string kTestNativeId = "admob-test/native";

    // Starts the SDK; `onComplete` runs on the callback thread after the configured start delay
    // (never, when the configuration says the start never completes).
    static void Initialize(engine::Delegate<void(InitializationStatus)> onComplete);
    static bool IsInitialized();
    // Runs `action` on the main thread in its dispatcher phase.
    static void RunOnMainThread(std::function<void()> action);
    static std::string GetVersion();
};

// What the three full-screen formats share: their events (from the callback thread), the
// can-show test (true from the load until it is shown or destroyed) and Destroy. The SDK makes
// them; the game holds them by shared pointer.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<AdValue> OnAdPaid;

    virtual ~FullScreenAd();
    bool CanShowAd() const;
    // After this the ad neither shows nor raises anything.
    void Destroy();
    bool IsDestroyed() const;
    const std::string& adUnitId() const { return unit_; }

    struct Impl;
    Impl& impl() const { return *impl_; }

protected:
    FullScreenAd(std::string unit, int format);
    void ShowAd(engine::Delegate<void(Reward)> onEarned);

private:
    std::string unit_;
    std::unique_ptr<Impl> impl_;
};

class AppOpenAd : public FullScreenAd {
public:
    explicit AppOpenAd(std::string unit);
    using LoadCallback = engine::Delegate<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();
};

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unit);
    using LoadCallback = engine::Delegate<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();
};

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string unit);
    using LoadCallback = engine::Delegate<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // `onEarned` runs on the callback thread once the ad has been watched long enough.
    void Show(engine::Delegate<void(Reward)> onEarned);
};

// A banner view: its size in pixels is known when it is made (a view that never loads can be
// measured); it is visible from the start, and draws once it has an ad. A view loaded with the
// extra "collapsible" ("bottom" or "top") comes back collapsible (unless configured otherwise)
// and opens expanded the first time it is in sight, until it collapses by its button or after
// "collapseAfter" seconds.
class BannerView {
public:
    struct Impl;

    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    // Destroys the view; callbacks still queued for it are dropped.
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

private:
    std::shared_ptr<Impl> impl_;  // first: the events below live in it

public:
    engine::Event<>& OnBannerAdLoaded;
    engine::Event<LoadAdError>& OnBannerAdLoadFailed;
    engine::Event<>& OnAdFullScreenContentOpened;  // expanded
    engine::Event<>& OnAdFullScreenContentClosed;  // collapsed
    engine::Event<>& OnAdImpressionRecorded;
    engine::Event<>& OnAdClicked;
    engine::Event<AdValue>& OnAdPaid;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // The view goes and raises nothing more.
    void Destroy();
    bool IsCollapsible() const;
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;
    const std::string& adUnitId() const { return unit_; }

    // ---- what a test or a person looks at ----
    // The strip in screen pixels while it is drawn (visible, with an ad), else empty.
    engine::Rect DrawnRect() const;
    bool IsExpanded() const;
    // What the expanded banner's collapse button does.
    void PressCollapse();

private:
    std::string unit_;
};

}  // namespace services
