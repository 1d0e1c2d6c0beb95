#include "game/foundation/ScreenUtils.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

// 540 x 960 (the test screen, 9:16), a main camera showing 19.2 units of height: 50 px a unit.
class ScreenUtilsTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    engine::Camera& camera = MakeCamera();
    engine::Camera& MakeCamera() {
        auto& go = world.CreateObject("Main Camera");
        go.tag = "MainCamera";
        go.transform().position({0, 0, -10});
        return go.AddComponent<engine::Camera>();
    }
};

TEST_F(ScreenUtilsTest, RateIsOneOnANineBySixteenScreen) { EXPECT_NEAR(ScreenUtils::GetRateMutiply(), 1.f, 1e-5f); }

TEST_F(ScreenUtilsTest, SizeDeltaIsTheAnchorSpanInPixels) {
    auto& go = engine::GameObject::Create<engine::RectTransform>("Panel");
    auto& rt = static_cast<engine::RectTransform&>(go.transform());
    rt.anchorMin({0.25f, 0});
    rt.anchorMax({0.75f, 0.5f});
    EXPECT_EQ(ScreenUtils::GetRectSizeDelta(rt), Vector2(270, 480));
}

TEST_F(ScreenUtilsTest, WorldPointsMapIntoAnOverlayRectangle) {
    auto& canvasGo = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasGo.AddComponent<engine::Canvas>();
    engine::Canvas::ForceUpdateCanvases();
    auto& rect = static_cast<engine::RectTransform&>(canvasGo.transform());

    const Vector2 centre = ScreenUtils::ConvertWorldToScreenPoint(rect, {0, 0, 0}, &camera);
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    const Vector2 right = ScreenUtils::ConvertWorldToScreenPoint(rect, {2.7f, -1, 0}, &camera);
    EXPECT_NEAR(right.x, 135, 1e-2f);
    EXPECT_NEAR(right.y, -50, 1e-2f);
}

}  // namespace
