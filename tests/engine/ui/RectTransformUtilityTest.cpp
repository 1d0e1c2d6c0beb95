/*
 * Checks the conversion of screen points into an element's local and world space, for overlay
 * canvases, which have no event camera, and for canvases placed in front of a camera. Both kinds
 * share one 1080x1920 reference layout, so the same screen point must give the same local point in
 * either. A rotated element then shows that the answer follows the element's own axes and that the
 * call can fail.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// A 1080x1920 reference canvas on the 540x960 screen: one canvas unit is half a screen pixel.
Canvas& MakeReferenceCanvas(bool cameraSpace, Camera& cam) {
    GameObject& go = GameObject::Create<RectTransform>("Canvas");
    auto& canvas = go.AddComponent<Canvas>();
    if (cameraSpace) {
        canvas.renderMode = RenderMode::ScreenSpaceCamera;
        canvas.worldCamera = &cam;
        canvas.planeDistance = 4;
    }
    go.AddComponent<CanvasScaler>().referenceResolution = {1080, 1920};
    // Placement runs last because it depends on the render mode, camera, plane distance and
    // reference resolution set above.
    canvas.UpdateRootPlacement();
    return canvas;
}

}  // namespace

TEST(RectTransformUtility, ScreenPointsBecomeLocalPointsFromThePivotInBothCanvasSpaces) {
    // A 200x100 element whose bottom-left corner is at canvas (100, 200), i.e. screen (50, 100).
    const struct {
        bool cameraSpace;
        Vector2 pivot;
        Vector2 screen;
        Vector2 local;
        bool inside;
    } cases[] = {
        {false, {0, 0}, {60, 110}, {20, 20}, true},
        {false, {0, 0}, {40, 110}, {-20, 20}, false},
        {false, {1, 1}, {60, 110}, {-180, -80}, true},
        {true, {0, 0}, {60, 110}, {20, 20}, true},
        {true, {0, 0}, {60, 160}, {20, 120}, false},
        {true, {1, 1}, {60, 110}, {-180, -80}, true},
    };
    // Screen (60, 110) is canvas (120, 220). From a pivot at the corner (100, 200) that is (20,
    // 20); from a pivot at the opposite corner (300, 300) it is (-180, -80).
    for (auto& c : cases) {
        TestWorld world{Config540x960()};
        Camera& cam = MakeMainCamera();
        cam.transform().position({3, -2, -10});  // the camera's place must not leak into the answer
        Canvas& canvas = MakeReferenceCanvas(c.cameraSpace, cam);
        const Camera* eventCamera = canvas.eventCamera();
        ASSERT_EQ(eventCamera, c.cameraSpace ? &cam : nullptr);
        auto& el = MakeRect("El", *canvas.rectTransform(), {}, {});
        // An anchored position places the pivot, so this offset keeps the element's bottom-left
        // corner at (100, 200) whichever pivot a case uses.
        Vector2 cornerToPivot{c.pivot.x * 200, c.pivot.y * 100};
        el.SetLayout({0, 0}, {0, 0}, c.pivot, {200, 100}, Vector2{100, 200} + cornerToPivot);

        std::string label = std::string(c.cameraSpace ? "camera" : "overlay") + " canvas, screen (" +
                            std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y) + ")";
        Vector2 local;
        // Succeeds for points outside the rect too, since it only needs to meet the element's
        // plane; containment is the separate check below.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(el, c.screen, eventCamera, local)) << label;
        EXPECT_NEAR(local.x, c.local.x, 1e-2f) << label;
        EXPECT_NEAR(local.y, c.local.y, 1e-2f) << label;
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(el, c.screen, eventCamera), c.inside) << label;

        Vector3 world3;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(el, c.screen, eventCamera, world3));
        if (c.cameraSpace) {
            Vector3 expected = cam.ScreenToWorldPoint({c.screen.x, c.screen.y, 4});
            EXPECT_NEAR(world3.x, expected.x, 1e-3f) << label;
            EXPECT_NEAR(world3.y, expected.y, 1e-3f) << label;
            EXPECT_NEAR(world3.z, -6.f, 1e-3f) << label << ": on the canvas plane";
        } else {
            EXPECT_NEAR(world3.x, c.screen.x, 1e-3f) << label << ": overlay world space is screen pixels";
            EXPECT_NEAR(world3.y, c.screen.y, 1e-3f) << label;
        }

        // Where the element's centre shows comes back as the centre of its rect.
        Vector2 centre = RectTransformUtility::ScreenCenterOf(el);
        // The element covers 100 x 50 pixels from (50, 100), so its centre is (100, 125) for both
        // pivots. The local centre does differ: (100, 50) or (-100, -50).
        EXPECT_NEAR(centre.x, 100.f, 1e-2f) << label;
        EXPECT_NEAR(centre.y, 125.f, 1e-2f) << label;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(el, centre, eventCamera, local));
        EXPECT_NEAR(local.x, el.rect().center().x, 1e-2f) << label;
        EXPECT_NEAR(local.y, el.rect().center().y, 1e-2f) << label;
    }
}

TEST(RectTransformUtility, ARotatedRectGivesPointsInItsOwnAxes) {
    TestWorld world{Config540x960()};
    Camera& cam = MakeMainCamera();
    Canvas& canvas = MakeReferenceCanvas(true, cam);
    auto& el = MakeRect("Turned", *canvas.rectTransform(), {0, 0}, {200, 100});
    el.localEulerAngles({0, 0, 90});
    // Screen centre is the element's pivot; 10 screen pixels right is 20 canvas units along its -y.
    Vector2 local;
    // A quarter turn points the element's +y to screen left, which is why a move to the right
    // comes back negative.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(el, {280, 480}, &cam, local));
    EXPECT_NEAR(local.x, 0.f, 1e-2f);
    EXPECT_NEAR(local.y, -20.f, 1e-2f);
    // Turned edge-on to the camera, the plane is never met.
    el.localEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(el, {280, 480}, &cam, local));
    // local still held the previous answer, so this shows that a failed call resets it to zero.
    EXPECT_EQ(local, Vector2{});
}
