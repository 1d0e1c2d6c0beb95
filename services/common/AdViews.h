#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace services {

// What the stand-ins draw over the game, as a phone shows an SDK's views over the app: each sits
// on a screen-space canvas of its own that survives scene loads, far above the game's canvases
// (the game's own flash curtain sorts at 1000).
namespace ad_layers {
constexpr int kBanners = 31000;
constexpr int kFullScreen = 32000;
constexpr int kDialogs = 32500;
constexpr int kPressCatchers = 33000;  // over everything, only where a view has just gone
}  // namespace ad_layers

// The nine places an ad view can sit on the screen.
enum class AdAnchor { TopLeft, TopCenter, TopRight, CenterLeft, Center, CenterRight, BottomLeft, BottomCenter, BottomRight };

// Density-independent pixels to screen pixels: the screen's dpi over 160, or 1 when the screen
// does not say (headless, or a window on a display that reports no dpi, as Xvfb's: 1 px a dp). Both ad networks use this one density, so their banner heights agree.
float ScreenDensity();
// The height in dp of an anchored adaptive banner `widthDp` wide (the screen's width when 0 or
// less): it grows with the width as the 320 x 50 banner scaled, held to 90 dp and to 15% of the
// screen's height (its long side in portrait, its short side in landscape), never under 50 dp.
float AdaptiveBannerHeightDp(float widthDp, bool portrait);
bool ScreenIsPortrait();
// A rect of `size` pixels at `anchor` on the screen, in pixels from the bottom-left.
engine::Rect AnchoredRect(AdAnchor anchor, engine::Vector2 size);

// A full-screen ad as the SDK shows it: it covers the app with "Test ad", the network, the
// format and the ad unit, and a "Close" button; it takes every pointer event, holds game time
// (not the time scale) while it is up, sends the application's pause notice one frame after it
// went up and the resume notice when it closes, before the close callback. It lives in the
// persistent scene, so scene loads under it leave it in place.
class FullScreenAdOverlay : public engine::Behaviour {
public:
    struct Spec {
        std::string network;  // "AppLovin MAX", "AdMob"
        std::string format;   // "Interstitial", "Rewarded", "App open"
        std::string unit;
        std::optional<double> rewardAfter;  // rewarded: seconds of real time until the reward
        std::optional<double> closeAfter;   // closes itself after that many seconds of real time
        std::function<void()> onClicked;    // the ad's body was tapped
        std::function<void()> onClosed;     // after the resume notice
    };

    static FullScreenAdOverlay& Open(Spec spec);
    // The overlay on top, or null.
    static FullScreenAdOverlay* Current();
    static int OpenCount();

    // What the Close button does.
    void Close();
    // Takes the overlay away without notices or callbacks (its engine is shutting down).
    void Dismiss();
    // Marks the reward as granted on the overlay's label.
    void MarkRewarded();

    const Spec& spec() const { return spec_; }
    bool pauseSent() const { return pauseSent_; }
    bool rewarded() const { return rewarded_; }
    double openedAt() const { return openedAt_; }
    engine::Button* closeButton() const { return closeButton_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void RefreshRewardText();
    void Finish(bool notify);

    Spec spec_;
    long long openedFrame_ = 0;
    double openedAt_ = 0;
    bool held_ = false;
    bool pauseSent_ = false;
    bool closed_ = false;
    bool rewarded_ = false;
    engine::Ref<engine::Text> rewardText_;
    engine::Ref<engine::Button> closeButton_;
};

// A banner or medium-rectangle view: a labelled strip exactly as large as the network reports
// it, drawn only while it is shown and has an ad. A collapsible banner can also show its
// expanded part, a panel over the strip with a collapse button.
class AdViewBox : public engine::Behaviour {
public:
    static AdViewBox& Create(std::string name, std::string label);

    // Where the strip is, in screen pixels from the bottom-left.
    void Place(engine::Rect pixels);
    engine::Rect rect() const { return rect_; }
    void SetVisible(bool visible);
    bool visible() const { return visible_; }
    void SetLabel(std::string label);
    void SetColor(engine::Color color);
    engine::Color color() const { return color_; }

    // Called when the screen changes size, before that frame's pointer events, so that the
    // owner places the view again as a phone lays its views out again on rotation.
    void FollowScreen(std::function<void()> relayout);

    // Shows the expanded part, `height` pixels tall, on the strip's inner side; its button calls
    // `onCollapse`.
    void Expand(float height, std::function<void()> onCollapse);
    void SetExpandedHeight(float height);
    void Collapse();
    bool expanded() const { return expanded_; }
    engine::Rect expandedRect() const;
    engine::Button* collapseButton() const { return collapseButton_.get(); }
    // What the collapse button does.
    void PressCollapse();

    // Takes the view away: out of sight at once, freed at the end of the frame (or freed at once
    // when `now`, as at engine shutdown).
    void Remove(bool now = false);

    // Every view follows the screen's new size (the window was resized).
    static void FollowScreenAll();

private:
    void Build();
    void Layout();

    std::string label_;
    engine::Rect rect_{};
    bool visible_ = false;
    bool expanded_ = false;
    float expandedHeight_ = 0;
    engine::Color color_{0.13f, 0.45f, 0.85f, 1};
    std::function<void()> onCollapse_;
    std::function<void()> relayout_;
    engine::Ref<engine::GameObject> strip_;
    engine::Ref<engine::Image> stripImage_;
    engine::Ref<engine::Text> stripText_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::Text> panelText_;
    engine::Ref<engine::Button> collapseButton_;
};

// A small modal dialog of the platform (the store's review sheet): a title, a line and one
// button, over everything, taking every pointer event.
class PlatformDialog : public engine::Behaviour {
public:
    static PlatformDialog& Open(std::string title, std::string body, std::string button,
                                std::function<void()> onClosed);
    static PlatformDialog* Current();
    // What the button does.
    void Close();
    void Dismiss();
    engine::Button* button() const { return button_; }

protected:
    void OnDestroy() override;

private:
    void Finish(bool notify);

    std::function<void()> onClosed_;
    bool closed_ = false;
    engine::Ref<engine::Button> button_;
};

}  // namespace services
