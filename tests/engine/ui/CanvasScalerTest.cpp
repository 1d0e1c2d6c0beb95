/*
 * Checks how a canvas scaler turns a screen size into a UI scale factor against a 1080x1920
 * reference, first in the three screen-match modes, then in the constant pixel and constant
 * physical size modes. One scaler is reused throughout, so each step sets the fields it depends on
 * before asking.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"

using namespace engine;

TEST(CanvasScaler, ScaleFactorForScreens) {
    TestWorld world;
    auto& scaler = world.CreateObject("Scaler").AddComponent<CanvasScaler>();
    using M = CanvasScaler::ScreenMatchMode;
    // Expand takes the smaller of the width and height ratios, Shrink the larger. Ratios 2 and 0.5
    // at match 0.5 would average to 1.25, so the expected 1 needs a geometric blend.
    const struct {
        Vector2 screen;
        M mode;
        float match;
        float expected;
    } cases[] = {
        {{1080, 1920}, M::MatchWidthOrHeight, 0, 1},
        {{540, 960}, M::MatchWidthOrHeight, 0.5f, 0.5f},
        {{1080, 2400}, M::MatchWidthOrHeight, 0, 1},        // taller phone, width matched
        {{1080, 2400}, M::MatchWidthOrHeight, 1, 1.25f},    // height matched
        {{2160, 960}, M::MatchWidthOrHeight, 0.5f, 1},      // double width, half height cancel out
        {{720, 1920}, M::Expand, 0, 720.f / 1080.f},
        {{720, 1920}, M::Shrink, 0, 1},
        {{1080, 1920}, M::MatchWidthOrHeight, 7, 1},        // match is clamped to 0..1
    };
    for (auto& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({100, 100}), 2.f);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPhysicalSize;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({100, 100}, 144), 2.f) << "144 dpi / 72 points per inch";
}
