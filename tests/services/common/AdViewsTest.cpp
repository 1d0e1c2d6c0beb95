#include "services/common/AdViews.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;
using engine::Color;
using engine::Color32;
using servicestest::CallLog;
using servicestest::Stepper;

// The game's topmost layer: a full-screen red canvas where its flash curtain sorts.
void MakeCurtain() {
    auto& cam = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    cam.backgroundColor = Color::black();
    auto& go = engine::GameObject::Create<engine::RectTransform>("Curtain");
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 1000;
    canvas.UpdateRootPlacement();
    auto& img = engine::GameObject::Create<engine::RectTransform>("Fill", &go.transform());
    auto& rt = static_cast<engine::RectTransform&>(img.transform());
    rt.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    img.AddComponent<engine::Image>().color = Color::red();
}

Color32 Pixel(int x, int y) { return Color32::From(engine::Graphics::Get().ReadScreen()->GetPixel(x, y)); }

// Writes what the screen shows when TAMSEL_SHOTS names a folder, for a person to look at.
void KeepShot(const char* name) {
    if (const char* dir = std::getenv("TAMSEL_SHOTS"))
        engine::Graphics::Get().SaveScreenshot(std::string(dir) + "/" + name);
}

TEST(AdViews, TheFullScreenOverlayCoversTheGamesTopmostCanvas) {
    engine::TestWorld world;
    Stepper step{world};
    MakeCurtain();
    step.Step();
    EXPECT_EQ(Pixel(270, 480), Color32(255, 0, 0, 255));

    FullScreenAdOverlay::Spec spec;
    spec.network = "AppLovin MAX";
    spec.format = "Rewarded";
    spec.unit = "0123456789abcdef";
    spec.rewardAfter = 5;
    FullScreenAdOverlay::Open(spec);
    step.Step();
    KeepShot("ad-overlay.png");
    for (auto [x, y] : {std::pair{5, 5}, {270, 100}, {535, 300}}) {
        Color32 c = Pixel(x, y);
        EXPECT_LT(c.r, 60) << "the ad is over the curtain at " << x << "," << y;
    }
    // Its close button is there, top right, and is what the pointer hits.
    auto* button = FullScreenAdOverlay::Current()->closeButton();
    ASSERT_NE(button, nullptr);
    auto corners = static_cast<engine::RectTransform&>(button->transform()).GetWorldCorners();
    EXPECT_GT(corners[0].x, 270);
    EXPECT_GT(corners[0].y, 480);
    engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    EXPECT_EQ(engine::EventSystem::RaycastTopmost(centre).gameObject.get(), &button->gameObject());
    Color32 c = Pixel(static_cast<int>(centre.x) - 50, static_cast<int>(centre.y));
    EXPECT_GT(c.r, 150) << "the button is drawn";
}

TEST(AdViews, ABannerStripIsExactlyItsRectAndDrawsOverTheGame) {
    engine::TestWorld world;
    Stepper step{world};
    MakeCurtain();
    auto& box = AdViewBox::Create("Test banner", "Test banner \xC2\xB7 AdMob \xC2\xB7 unit");
    box.SetColor(Color(0, 0, 1, 1));
    box.Place(AnchoredRect(AdAnchor::BottomCenter, {540, 84}));
    box.SetVisible(true);
    step.Step();
    KeepShot("ad-banner.png");
    EXPECT_EQ(Pixel(2, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(Pixel(537, 83), Color32(0, 0, 255, 255));
    EXPECT_EQ(Pixel(2, 84), Color32(255, 0, 0, 255)) << "the game shows right above the strip";

    bool collapsed = false;
    box.Expand(300, [&] { collapsed = true; });
    step.Step();
    KeepShot("ad-banner-expanded.png");
    EXPECT_EQ(box.expandedRect().y, 84) << "it opens toward the middle";
    EXPECT_NE(Pixel(2, 200), Color32(255, 0, 0, 255));
    box.PressCollapse();
    step.Step();
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(Pixel(2, 200), Color32(255, 0, 0, 255));

    box.SetVisible(false);
    step.Step();
    EXPECT_EQ(Pixel(2, 0), Color32(255, 0, 0, 255));
}

TEST(AdViews, AnOverlayTakenAwayByOthersStillEndsTheAd) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    world.CreateObject("Probe").AddComponent<servicestest::PauseProbe>().log = &log;
    FullScreenAdOverlay::Spec spec;
    spec.onClosed = [&log] { log.Add("closed"); };
    auto& overlay = FullScreenAdOverlay::Open(spec);
    step.Step(3);
    EXPECT_EQ(engine::Time::gameTimeHolds(), 1);
    engine::Object::Destroy(&overlay.gameObject());
    step.Step();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"pause", "resume", "closed"}));
    EXPECT_EQ(engine::Time::gameTimeHolds(), 0);
}

TEST(AdViews, TheCloseAfterSettingClosesTheOverlayOnItsOwn) {
    engine::TestWorld world;
    Stepper step{world};
    bool closed = false;
    FullScreenAdOverlay::Spec spec;
    spec.closeAfter = 2;
    spec.onClosed = [&closed] { closed = true; };
    FullScreenAdOverlay::Open(spec);
    step.Seconds(1.9);
    EXPECT_FALSE(closed);
    step.Seconds(0.2);
    EXPECT_TRUE(closed);
}

TEST(AdViews, APlatformDialogCoversTheGameAndItsButtonClosesIt) {
    engine::TestWorld world;
    Stepper step{world};
    MakeCurtain();
    bool closed = false;
    auto& dialog = PlatformDialog::Open("Enjoying the game?", "Test review", "Close", [&] { closed = true; });
    step.Step();
    KeepShot("platform-dialog.png");
    EXPECT_EQ(PlatformDialog::Current(), &dialog);
    EXPECT_LT(Pixel(5, 5).r, 160) << "the dim covers the game";
    auto hit = engine::EventSystem::RaycastTopmost({5, 5});
    ASSERT_TRUE(hit.gameObject);
    EXPECT_EQ(hit.gameObject->transform().root(), &dialog.transform()) << "it takes the pointer";
    auto corners = static_cast<engine::RectTransform&>(dialog.button()->transform()).GetWorldCorners();
    engine::Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    engine::Input::SimulatePointerDown(centre);
    step.Step();
    engine::Input::SimulatePointerUp(centre);
    step.Step(2);
    EXPECT_TRUE(closed);
    EXPECT_EQ(PlatformDialog::Current(), nullptr);
    EXPECT_EQ(Pixel(5, 5), Color32(255, 0, 0, 255));
}

TEST(AdViews, BannerGeometry) {
    engine::TestWorld world;
    EXPECT_FLOAT_EQ(ScreenDensity(), 1) << "160 dpi off-screen";
    engine::Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(ScreenDensity(), 1) << "a screen that does not say";
    engine::Screen::SetDpi(480);
    EXPECT_FLOAT_EQ(ScreenDensity(), 3);
    // 540 x 960 pixels at 3 px/dp: 180 x 320 dp; 28 dp by the width, raised to 50.
    EXPECT_EQ(AdaptiveBannerHeightDp(180, true), 50);
    engine::Screen::SetDpi(160);
    EXPECT_EQ(AdaptiveBannerHeightDp(0, true), 84) << "0 stands for the screen's width";
    EXPECT_EQ(AdaptiveBannerHeightDp(320, true), 50);
    EXPECT_EQ(AdaptiveBannerHeightDp(411, true), 64);
    // In landscape the screen's short side, 540 dp, holds it to 81.
    EXPECT_EQ(AdaptiveBannerHeightDp(960, false), 81);
    const struct {
        AdAnchor anchor;
        engine::Rect expected;
    } cases[] = {
        {AdAnchor::BottomCenter, {170, 0, 200, 50}}, {AdAnchor::TopCenter, {170, 910, 200, 50}},
        {AdAnchor::TopLeft, {0, 910, 200, 50}},      {AdAnchor::BottomRight, {340, 0, 200, 50}},
        {AdAnchor::Center, {170, 455, 200, 50}},     {AdAnchor::CenterRight, {340, 455, 200, 50}},
    };
    for (auto& c : cases) {
        engine::Rect r = AnchoredRect(c.anchor, {200, 50});
        EXPECT_EQ(r.x, c.expected.x) << static_cast<int>(c.anchor);
        EXPECT_EQ(r.y, c.expected.y) << static_cast<int>(c.anchor);
    }
}

// The full-width banner of a window: its height follows the window's width in dp.
TEST(AdViews, AFullWidthBannerGrowsWithTheWindowsWidth) {
    const struct {
        int width, height;
        float dpi;
        float heightDp;
    } cases[] = {
        {450, 800, 160, 70},    {540, 960, 160, 84},   {1080, 1920, 160, 90},  // held to 90
        {1080, 1920, 420, 64},  // a 411 dp phone
        {1080, 1920, 480, 56},  // a 360 dp phone
        {300, 400, 160, 50},    // 46 by the width, raised to 50
        {500, 510, 160, 76},    // 78 by the width, held to 15% of the height
        {960, 540, 160, 81},    // landscape: 15% of the short side
    };
    for (auto& c : cases) {
        engine::EngineConfig config;
        config.width = c.width;
        config.height = c.height;
        engine::TestWorld world(config);
        engine::Screen::SetDpi(c.dpi);
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                               std::to_string(static_cast<int>(c.dpi)) + " dpi";
        EXPECT_EQ(AdaptiveBannerHeightDp(0, ScreenIsPortrait()), c.heightDp) << at;
    }
}

}  // namespace

TEST(AdViews, UnderAFullScreenAdThePollingCallsSeeNoTouchButItsButtonsWork) {
    engine::TestWorld world;
    Stepper step{world};
    MakeCurtain();
    using engine::Input;
    const engine::Vector2 game{100, 100};
    auto heldNow = [&] {
        Input::SimulatePointerDown(game);
        step.Step(2);
        bool seen = Input::GetMouseButton(0) || Input::touchCount() > 0;
        Input::SimulatePointerUp();
        step.Step(2);
        return seen;
    };
    ASSERT_TRUE(heldNow()) << "the game polls a press when nothing covers it";

    bool closed = false;
    FullScreenAdOverlay::Spec spec;
    spec.onClosed = [&closed] { closed = true; };
    FullScreenAdOverlay::Open(spec);
    step.Step(2);
    EXPECT_FALSE(heldNow()) << "a phone's ad is another window: the game sees no touch";
    EXPECT_TRUE(Input::touches().empty());

    auto* button = FullScreenAdOverlay::Current()->closeButton();
    ASSERT_NE(button, nullptr);
    auto corners = static_cast<engine::RectTransform&>(button->transform()).GetWorldCorners();
    Input::SimulateTap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    step.Step(4);
    EXPECT_TRUE(closed) << "the ad's own close button still takes the tap";
    EXPECT_FALSE(Input::pollingHeld());
    EXPECT_TRUE(heldNow()) << "after the ad the game polls presses again";
}
