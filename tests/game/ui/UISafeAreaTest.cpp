/*
 * Builds a canvas with one safe-area panel on a fake screen, runs frames and reads the panel's
 * anchors back as fractions of the screen size. MakePanel is the common start: it sets the
 * screen's safe rectangle and the banner size first, then creates the panel and points it at the
 * banner variable. The tests then change a flag, the banner or an alignment target and step the
 * world before they check, because the anchors are read after the component has had frames to run.
 */
#include "game/ui/UISafeArea.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace {

using Tolvo::UI::UISafeArea;
using engine::Rect;
using engine::Vector2;

// The test screen is 540 x 960 pixels.
class UISafeAreaTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    // One variable per test, referred to by address from the panels, so a change made here reaches
    // a panel that already exists.
    Tolvo::SOArchitecture::Vector2Variable& banner = engine::Resources::CreateInstance<Tolvo::SOArchitecture::Vector2Variable>();

    // The safe area is static state of the screen and outlives the fixture, so it is reset here to
    // keep one test's rectangle out of the next.
    ~UISafeAreaTest() override { engine::Screen::SetSafeArea(nullptr); }

    UISafeArea& MakePanel(Rect safe, bool top, bool bottom, Vector2 bannerPixels) {
        engine::Screen::SetSafeArea(&safe);
        banner._value = bannerPixels;
        // The scope stays open until the return, so the flags and the banner reference are
        // assigned before it closes.
        engine::BuildScope scope;
        auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& panel = engine::GameObject::Create<engine::RectTransform>("Safe panel", &canvas.transform());
        auto& area = panel.AddComponent<UISafeArea>();
        area.bannerTop = top;
        area.bannerBottom = bottom;
        area.bannerSize._variable = &banner;
        return area;
    }
    // The cast is unchecked. It holds because MakePanel creates the panel with a RectTransform.
    static engine::RectTransform& Rt(UISafeArea& a) { return static_cast<engine::RectTransform&>(a.transform()); }
};

// Banner and inset do not add up: the one reaching further into the screen decides. A bottom inset
// of 100 with a banner of 150 gives 150, with a banner of 50 it stays 100. At the top, a banner of
// 150 ends at 960 - 150 = 810, which beats a safe top of 900 but not one of 700. Without a flag
// the banner height is ignored.
TEST_F(UISafeAreaTest, LeavesRoomForATopOrBottomBanner) {
    const struct {
        const char* name;
        Rect safe;
        bool top, bottom;
        float bannerHeight;
        float minY, maxY;  // in pixels of the 960 high screen
    } cases[] = {
        {"bottom banner above the safe bottom", {0, 100, 540, 760}, false, true, 150, 150, 860},
        {"bottom banner inside the safe bottom", {0, 100, 540, 760}, false, true, 50, 100, 860},
        {"top banner below the safe top", {0, 0, 540, 900}, true, false, 150, 0, 810},
        {"top banner inside the safe top", {0, 0, 540, 700}, true, false, 150, 0, 700},
        {"both banners", {0, 40, 540, 880}, true, true, 100, 100, 860},
        {"no banner flags", {0, 40, 540, 880}, false, false, 100, 40, 920},
    };
    for (const auto& c : cases) {
        UISafeArea& area = MakePanel(c.safe, c.top, c.bottom, {540, c.bannerHeight});
        world.RunFrames(2);
        EXPECT_NEAR(Rt(area).anchorMin().y, c.minY / 960.f, 1e-5f) << c.name;
        EXPECT_NEAR(Rt(area).anchorMax().y, c.maxY / 960.f, 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(Rt(area).anchorMin().x, 0.f) << c.name;
        EXPECT_FLOAT_EQ(Rt(area).anchorMax().x, 1.f) << c.name;
        // Destroying the canvas takes the panel with it, and the step lets that happen before the
        // next case builds its own.
        engine::Object::Destroy(&area.transform().parent()->gameObject());
        world.Step();
    }
}

TEST_F(UISafeAreaTest, FollowsABannerThatChangesSize) {
    UISafeArea& area = MakePanel({0, 0, 540, 960}, false, true, {0, 0});
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(Rt(area).anchorMin().y, 0.f);

    // The new size must be stored before the handler is called. One step later the bottom anchor
    // is 96 / 960 = 0.1.
    banner.Value({540, 96});
    area.OnBannerSizeChanged();
    world.Step();
    EXPECT_FLOAT_EQ(Rt(area).anchorMin().y, 0.1f);
}

// The safe rectangle runs from x 27 to 27 + 486 = 513, so the anchors are 27 / 540 = 0.05 and 513
// / 540 = 0.95. With conformX off they stay at the full width, 0 and 1.
TEST_F(UISafeAreaTest, FollowsTheSideInsetsUnlessToldNotTo) {
    for (bool conformX : {true, false}) {
        UISafeArea& area = MakePanel({27, 0, 486, 960}, false, false, {0, 0});
        area.conformX = conformX;
        area._lastSafeArea = {};  // applied again with the flag in place
        world.RunFrames(2);
        EXPECT_FLOAT_EQ(Rt(area).anchorMin().x, conformX ? 0.05f : 0.f);
        EXPECT_FLOAT_EQ(Rt(area).anchorMax().x, conformX ? 0.95f : 1.f);
        engine::Object::Destroy(&area.transform().parent()->gameObject());
        world.Step();
    }
}

TEST_F(UISafeAreaTest, KeepsBelowAWorldSpaceObjectAtTheTop) {
    auto& camGo = world.CreateObject("Main Camera");
    camGo.tag = "MainCamera";
    camGo.transform().position({0, 0, -10});
    auto& cam = camGo.AddComponent<engine::Camera>();
    auto& marker = world.CreateObject("Top marker");
    // Depth 10 from a camera at z -10 puts the marker on the plane z 0, at 0.8 of the view height,
    // which is the top anchor expected below.
    marker.transform().position(cam.ViewportToWorldPoint({0.5f, 0.8f, 10}));
    auto& floor = world.CreateObject("Bottom marker");
    floor.transform().position(cam.ViewportToWorldPoint({0.5f, 0.25f, 10}));

    UISafeArea& area = MakePanel({0, 0, 540, 960}, false, true, {540, 96});
    world.RunFrames(2);
    area.AlignToWorldSpaceTopTrans(&marker.transform());
    world.Step();
    EXPECT_NEAR(Rt(area).anchorMax().y, 0.8f, 1e-5f);
    EXPECT_NEAR(Rt(area).anchorMin().y, 0.1f, 1e-5f);

    // The marker at 0.25 lies higher than the banner's edge at 0.1, so the bottom anchor moves up
    // to it.
    area.AlignToWorldSpaceBottomTrans(&floor.transform());
    world.Step();
    EXPECT_NEAR(Rt(area).anchorMin().y, 0.25f, 1e-5f);
}

TEST_F(UISafeAreaTest, LogsEachApplicationWhenAsked) {
    UISafeArea& area = MakePanel({0, 100, 540, 760}, false, true, {0, 0});
    area.logging = true;
    // Forgetting the last rectangle makes the next step apply it again, this time with logging on.
    area._lastSafeArea = {};
    world.Step();
    EXPECT_TRUE(world.Logged("New safe area applied to Safe panel: x=0, y=100, w=540, h=760 on full extents w=540, h=960"));
}

TEST_F(UISafeAreaTest, AnObjectWithoutARectTransformIsDestroyed) {
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> go = &world.CreateObject("Plain");
    go->AddComponent<UISafeArea>();
    world.Step();
    EXPECT_TRUE(world.LoggedError("Cannot apply safe area - no RectTransform found on Plain"));
    EXPECT_FALSE(go);
}

}  // namespace
