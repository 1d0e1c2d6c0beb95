/*
 * Checks camera coordinate conversions, scale, the choice of the main camera and the drawing order
 * of two cameras. The first three tests read values from the camera right after its fields change;
 * the last steps one frame and reads pixels back from the screen.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace render_test;

TEST(Camera, ConversionsOnTheScreen) {
    TestWorld world(SmallScreen(108, 192));  // 10 pixels a unit at size 9.6
    auto& cam = MakeCamera(world);
    // The screen centre (54, 96) shows x 2, y -1, and screen z is the distance ahead of the
    // camera: 10 gives world z 0. Pixel (0, 0) is 5.4 left and 9.6 down, so (-3.4, -10.6).
    cam.transform().position({2, -1, -10});
    struct Case { Vector3 screen; Vector3 world; Vector3 viewport; };
    const Case cases[] = {
        {{54, 96, 10}, {2, -1, 0}, {0.5f, 0.5f, 10}},
        {{0, 0, 10}, {-3.4f, -10.6f, 0}, {0, 0, 10}},
        {{108, 192, 5}, {7.4f, 8.6f, -5}, {1, 1, 5}},
        {{64, 86, 0}, {3, -2, -10}, {64.f / 108, 86.f / 192, 0}},
    };
    for (auto& c : cases) {
        Vector3 w = cam.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.screen.x;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.screen.y;
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        Vector3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4);
        Vector3 v = cam.WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5);
        Vector3 back = cam.ViewportToWorldPoint(c.viewport);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
    }
}

TEST(Camera, OrthographicSizeAndTargetTextureSetTheScale) {
    TestWorld world(SmallScreen(108, 192));
    auto& cam = MakeCamera(world);
    // Half the height in units: 192 pixels / 9.6 = 20 a unit, and the right edge is 54 / 20 = 2.7
    // from the centre.
    cam.orthographicSize = 4.8f;
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 20.f);
    EXPECT_NEAR(cam.ScreenToWorldPoint({108, 96, 0}).x, 2.7f, 1e-4);
    // From here size, aspect and scale come from the texture, not the screen: 64 / 32 = 2.
    cam.targetTexture = RenderTexture::Create(64, 32);
    EXPECT_EQ(cam.pixelWidth(), 64);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.f);
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 32.f / 9.6f);
}

TEST(Camera, MainIsTheFirstTaggedEnabledCameraElseTheFirst) {
    TestWorld world(SmallScreen());
    EXPECT_EQ(Camera::main(), nullptr);
    auto& a = world.CreateObject("a").AddComponent<Camera>();
    auto& b = world.CreateObject("b").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &a);
    b.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &b);
    // The tag counts for nothing on a disabled camera, so the enabled untagged one is chosen.
    b.enabled = false;
    EXPECT_EQ(Camera::main(), &a);
    a.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST(Camera, ClearsToItsBackgroundAndDrawsInDepthOrder) {
    TestWorld world(SmallScreen());
    auto& back = MakeCamera(world, Color::blue());
    auto& front = world.CreateObject("Front").AddComponent<Camera>();
    front.transform().position({0, 0, -10});
    // Keeps the colour the back camera drew; clearing it would wipe the red and blue checked
    // below.
    front.clearFlags = CameraClearFlags::Depth;
    front.depth = 1;
    // The masks split the layers: front sees layer 3 alone, back all the others.
    front.cullingMask = 1 << 3;
    back.cullingMask = ~(1 << 3);
    auto& top = AddSprite(world, "top", SolidSprite(Color::green()), {0, 0, 0});
    top.gameObject().layer = 3;
    top.sortingOrder = -100;  // sorting never crosses cameras
    AddSprite(world, "under", SolidSprite(Color::red(), 300, 300), {0, 0, 0}).sortingOrder = 100;
    world.Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(54, 96), Color::green()));
    EXPECT_TRUE(ColorNear(ScreenPixel(54 + 12, 96), Color::red()));
    EXPECT_TRUE(ColorNear(ScreenPixel(2, 2), Color::blue()));
}
