/*
 * Checks how an image on a canvas steers the native MREC ad that is drawn in its place. Make
 * builds the canvas, the image and the proxy, a frame is stepped, and the calls recorded by
 * AndroidPlugins are compared with the expected pixel position and scale. The screen density
 * decides how many pixels the MREC covers, so the tests that check placement set it before
 * anything is built.
 */
#include "game/ads/MrecProxyImage.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/ads/ApplovinMaxUtils.h"
#include "services/android/AndroidJava.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using engine::GameObject;
using engine::RectTransform;
using services::AndroidArg;
using services::AndroidPlugins;

// Collects the arguments of the recorded calls to one method, in call order, and gives an empty
// list if it was never called. The first argument of a call is dropped, so a matching call must
// carry at least one.
std::vector<std::vector<AndroidArg>> ArgsOf(const std::string& method) {
    std::vector<std::vector<AndroidArg>> out;
    for (auto& c : AndroidPlugins::Calls())
        if (c.method == method) out.push_back(std::vector<AndroidArg>(c.args.begin() + 1, c.args.end()));
    return out;
}

class MrecProxyImageTest : public AdsTest {
protected:
    // Null until Make has run, so a test calls Make before it touches either pointer.
    MrecProxyImage* proxy = nullptr;
    engine::Image* image = nullptr;

    // An image of `size` canvas units at `pos` from the centre of an overlay canvas as wide as the screen.
    void Make(engine::Vector2 size, engine::Vector2 pos, engine::Vector2 pivot = {0.5f, 0.5f}) {
        engine::BuildScope scope;
        auto& canvasObject = GameObject::Create<RectTransform>("Canvas");
        auto& canvas = canvasObject.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
        auto& go = GameObject::Create<RectTransform>("Mrec", &canvasObject.transform());
        // Both anchors sit on the same point, so the size stays as given whatever the canvas
        // measures.
        static_cast<RectTransform&>(go.transform()).SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, pivot, size, pos);
        image = &go.AddComponent<engine::Image>();
        proxy = &go.AddComponent<MrecProxyImage>();
        proxy->canvas = &canvas;
    }
};

TEST_F(MrecProxyImageTest, AnImageAsLargeAsTheMrecScalesItByOneAroundItsCentre) {
    engine::Screen::SetDpi(320);  // d = 2: the MREC is 600 x 500 pixels
    Make({600, 500}, {0, 0});
    Step();
    EXPECT_EQ(image->color, engine::Color(0, 0, 0, 0));
    ASSERT_EQ(ArgsOf("showMrec").size(), 1u);
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Canvas y grows upwards but the MREC's top is counted down from the screen's top edge, hence
    // the subtraction from h. On a 540 x 960 screen, left is 270 - 300 = -30 and top is 960 - (480
    // + 250) = 230.
    int left = static_cast<int>(w / 2 - 300), top = static_cast<int>(h - (h / 2 + 250));
    ASSERT_EQ(ArgsOf("updateMrec").size(), 1u);
    // The order is width, height, top, left, with top before left.
    EXPECT_EQ(ArgsOf("updateMrec")[0], (std::vector<AndroidArg>{600, 500, top, left}));
    ASSERT_EQ(ArgsOf("updateMrecScale").size(), 1u);
    EXPECT_EQ(ArgsOf("updateMrecScale")[0], (std::vector<AndroidArg>{1.0f}));
}

TEST_F(MrecProxyImageTest, ASmallerImageShrinksItAndThePivotMovesTheCentre) {
    engine::Screen::SetDpi(160);  // d = 1: 300 x 250
    Make({150, 250}, {0, 0}, {0, 0});
    Step();
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Pivot at the bottom left: the centre lies half the image up and right of the pivot.
    float cx = w / 2 + 75, cy = h / 2 + 125;
    // The rectangle keeps the MREC's full size and is centred on the image; the shrinking is sent
    // separately as a scale. On a 540 x 960 screen the centre is (345, 605), so top is 960 - 730 =
    // 230 and left is 345 - 150 = 195.
    EXPECT_EQ(ArgsOf("updateMrec").at(0),
              (std::vector<AndroidArg>{300, 250, static_cast<int>(h - (cy + 125)), static_cast<int>(cx - 150)}));
    // The width allows 150 / 300 = 0.5 and the height 250 / 250 = 1, and the smaller one is taken
    // so that the ad fits inside the image.
    EXPECT_EQ(ArgsOf("updateMrecScale").at(0), (std::vector<AndroidArg>{0.5f})) << "the narrower side decides";
}

TEST_F(MrecProxyImageTest, ShownWhileEnabledAndPlacedOnlyThen) {
    Make({300, 250}, {0, 0});
    Step();
    // Counted from here: an earlier world's proxy may have hidden the MREC as it went.
    size_t shows = ArgsOf("showMrec").size(), hides = ArgsOf("hideMrec").size(), updates = ArgsOf("updateMrec").size();
    EXPECT_GE(shows, 1u);
    EXPECT_GE(updates, 1u);
    // No frame is stepped between the switches and the checks, so hiding, showing and placing must
    // happen within the assignment to enabled.
    proxy->enabled = false;
    EXPECT_EQ(ArgsOf("hideMrec").size(), hides + 1);
    EXPECT_EQ(ArgsOf("updateMrec").size(), updates) << "hiding does not place";
    proxy->enabled = true;
    EXPECT_EQ(ArgsOf("showMrec").size(), shows + 1);
    EXPECT_EQ(ArgsOf("updateMrec").size(), updates + 1);
    Step(2);
    EXPECT_GT(AndroidPlugins::MrecRect().width, 0.f) << "the stand-in draws it where it was placed";
}

}  // namespace
