/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rect, and how that
 * rect reacts when its parent is resized, it is moved or it gets another parent. The canvas tests
 * then cover the root of such a tree, which takes its size and scale from the screen or from a
 * camera's view. Most checks compare world corners, and parents sit at simple positions so that
 * the expected numbers can be worked out by hand.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// Creates a rect without a parent. It has no anchor span to add to, so sizeDelta is its real size,
// and its pivot sits at the world origin until a test moves it.
RectTransform& Root(Vector2 size, Vector2 pivot) {
    GameObject& go = GameObject::Create<RectTransform>("Parent");
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.pivot(pivot);
    rt.sizeDelta(size);
    return rt;
}

// Compares with a tolerance because the values come out of float arithmetic; what names the case
// in a failure.
void ExpectRect(Rect a, Rect b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.width, b.width, 1e-3f) << what;
    EXPECT_NEAR(a.height, b.height, 1e-3f) << what;
}

}  // namespace

TEST(RectTransform, AnchorsPivotsAndSizesPlaceTheRectInItsParent) {
    TestWorld world;
    // Parent: 1000 x 500 with its pivot at the bottom-left, at the world origin, so world
    // coordinates are parent-rect coordinates.
    RectTransform& parent = Root({1000, 500}, {0, 0});
    // Size is the anchor span plus sizeDelta, and the pivot lands at the anchor point plus the
    // anchored offset. Top-right: the pivot is at (1000 - 10, 500 - 20) = (990, 480), so the
    // bottom-left corner is (890, 430). Half width: the span is 500 and the pivot (5, 250), and
    // half the height below it gives y = 200.
    const struct {
        const char* name;
        Vector2 aMin, aMax, pivot, sizeDelta, anchored;
        Rect worldRect;  // bottom-left corner and size in the parent's space
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {450, 225, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {890, 430, 100, 50}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 500}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 960, 480}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 420, 1000, 80}},
        {"half width, pivot left", {0, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 100}, {5, 0}, {5, 200, 500, 100}},
    };
    for (auto& c : cases) {
        GameObject& go = GameObject::Create<RectTransform>(c.name, &parent);
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.SetLayout(c.aMin, c.aMax, c.pivot, c.sizeDelta, c.anchored);
        Vector3 w[4];
        rt.GetWorldCorners(w);
        // Corners run bottom-left, top-left, top-right, so 0 and 2 are enough to rebuild the rect.
        ExpectRect({w[0].x, w[0].y, w[2].x - w[0].x, w[2].y - w[0].y}, c.worldRect, c.name);
        EXPECT_NEAR(w[1].x, w[0].x, 1e-3f) << "top-left above bottom-left: " << c.name;
        EXPECT_EQ(rt.anchoredPosition(), c.anchored) << c.name;
        // The same layout built field by field gives the same rect.
        GameObject& go2 = GameObject::Create<RectTransform>(c.name, &parent);
        auto& rt2 = static_cast<RectTransform&>(go2.transform());
        rt2.anchorMin(c.aMin);
        rt2.anchorMax(c.aMax);
        rt2.pivot(c.pivot);
        rt2.sizeDelta(c.sizeDelta);
        rt2.anchoredPosition(c.anchored);
        Vector3 w2[4];
        rt2.GetWorldCorners(w2);
        ExpectRect({w2[0].x, w2[0].y, w2[2].x - w2[0].x, w2[2].y - w2[0].y}, c.worldRect, c.name);
    }
}

TEST(RectTransform, ParentResizeKeepsAnchoredPositionsAndStretchesChildren) {
    TestWorld world;
    RectTransform& parent = Root({1000, 500}, {0.5f, 0.5f});
    GameObject& a = GameObject::Create<RectTransform>("Corner", &parent);
    auto& corner = static_cast<RectTransform&>(a.transform());
    corner.SetLayout({1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10});
    GameObject& b = GameObject::Create<RectTransform>("Fill", &parent);
    auto& fill = static_cast<RectTransform&>(b.transform());
    fill.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
    GameObject& c = GameObject::Create<RectTransform>("Inner", &fill);
    auto& inner = static_cast<RectTransform&>(c.transform());
    inner.SetLayout({0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0});

    // The parent now spans -300..300 by -150..150 around its pivot. The corner element's pivot
    // goes to (300 - 10, 150 - 10) = (290, 140), and the stretched child becomes 580 x 280.
    parent.sizeDelta({600, 300});
    EXPECT_EQ(corner.anchoredPosition(), (Vector2{-10, -10}));
    EXPECT_NEAR(corner.localPosition().x, 290.f, 1e-3f);
    EXPECT_NEAR(corner.localPosition().y, 140.f, 1e-3f);
    ExpectRect(fill.rect(), {-290, -140, 580, 280}, "fill");
    EXPECT_NEAR(inner.position().x, -290.f, 1e-3f) << "the grandchild follows its stretched parent";
    EXPECT_NEAR(inner.position().y, -140.f, 1e-3f);
}

TEST(RectTransform, MovingTheLocalPositionMovesTheAnchoredPosition) {
    TestWorld world;
    RectTransform& parent = Root({1000, 500}, {0.5f, 0.5f});
    GameObject& go = GameObject::Create<RectTransform>("Child", &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    // The anchor is the parent's bottom-left corner, (-500, -250) from its pivot, so an offset of
    // 50 gives -450.
    EXPECT_NEAR(rt.localPosition().x, -450.f, 1e-3f);
    rt.localPosition({0, 0, 3});
    // Setting the local position rewrites the offset from the anchor: 0 - (-500) = 500 and 0 -
    // (-250) = 250. The z value is carried through unchanged.
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{500, 250}));
    EXPECT_EQ(rt.anchoredPosition3D(), (Vector3{500, 250, 3}));
    rt.position({10, 20, 3});  // world = parent space here
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{510, 270}));
}

TEST(RectTransform, OffsetsAndEdgeInsets) {
    TestWorld world;
    RectTransform& parent = Root({1000, 500}, {0, 0});
    GameObject& go = GameObject::Create<RectTransform>("Child", &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt.offsetMin({10, 20});
    rt.offsetMax({-30, -40});
    // Offsets run from the anchors to the matching corners: width 1000 - 10 - 30 = 960, height 500
    // - 20 - 40 = 440. rect() counts from the pivot, here the middle, hence -480 and -220.
    ExpectRect(rt.rect(), {-480, -220, 960, 440}, "after offsets");
    EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -40}));
    Vector3 w[4];
    rt.GetWorldCorners(w);
    EXPECT_NEAR(w[0].x, 10.f, 1e-3f);
    EXPECT_NEAR(w[2].y, 460.f, 1e-3f);

    // Replaces the horizontal stretch with a fixed width: the right edge is at 1000 - 15 = 985 and
    // the left edge 100 before it.
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 15, 100);
    rt.GetWorldCorners(w);
    EXPECT_NEAR(w[2].x, 985.f, 1e-3f);
    EXPECT_NEAR(w[0].x, 885.f, 1e-3f);
}

TEST(RectTransform, ReparentingKeepsWorldOrLocalLayoutAsAsked) {
    TestWorld world;
    RectTransform& p1 = Root({1000, 500}, {0, 0});
    RectTransform& p2 = Root({200, 200}, {0, 0});
    p2.position({300, 0, 0});
    GameObject& go = GameObject::Create<RectTransform>("Child", &p1);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {5, 5});
    Vector3 before = rt.position();
    // The child's pivot is at world (505, 255). The middle of the new parent is at (300 + 100,
    // 100), so keeping the world position needs an offset of (105, 155).
    rt.SetParent(&p2, true);
    EXPECT_NEAR(rt.position().x, before.x, 1e-3f);
    EXPECT_NEAR(rt.position().y, before.y, 1e-3f);
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{105, 155})) << "placed against the new parent's anchors";
    // Passing false keeps the offset and lets the world position change, to (500 + 105, 250 + 155)
    // = (605, 405).
    rt.SetParent(&p1, false);
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{105, 155}));
    EXPECT_NEAR(rt.position().x, 605.f, 1e-3f);
    EXPECT_NEAR(rt.position().y, 405.f, 1e-3f);
    GameObject& go2 = GameObject::Create<RectTransform>("Other", &p1);
    auto& rt2 = static_cast<RectTransform&>(go2.transform());
    rt2.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {5, 5});
    rt2.SetParent(&p2, false);
    EXPECT_EQ(rt2.anchoredPosition(), (Vector2{5, 5})) << "without keeping the world position the layout stays";
    EXPECT_NEAR(rt2.position().x, 300.f + 100.f + 5.f, 1e-3f);
}

TEST(RectTransform, ANewChildStartsAtItsAnchors) {
    TestWorld world;
    RectTransform& parent = Root({1000, 500}, {0, 0});
    GameObject& go = GameObject::Create<RectTransform>("Child", &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{0, 0}));
    EXPECT_NEAR(rt.position().x, 500.f, 1e-3f) << "centred anchors of a parent pivoted at its corner";
}

TEST(Canvas, OverlayCanvasCoversTheScreenInPixelsScaledByItsScaler) {
    TestWorld world{Config540x960()};
    GameObject& go = GameObject::Create<RectTransform>("Canvas");
    auto& canvas = go.AddComponent<Canvas>();
    auto& scaler = go.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    // Placement has to follow the scaler setting it reads. The scale is 540 / 1080 = 0.5, and the
    // canvas is 540 / 0.5 = 1080 units wide.
    canvas.UpdateRootPlacement();
    auto& rt = *canvas.rectTransform();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(rt.sizeDelta(), (Vector2{1080, 1920})) << "canvas units are reference pixels";
    Vector3 w[4];
    rt.GetWorldCorners(w);
    EXPECT_NEAR(w[0].x, 0.f, 1e-3f);
    EXPECT_NEAR(w[0].y, 0.f, 1e-3f);
    EXPECT_NEAR(w[2].x, 540.f, 1e-3f);
    EXPECT_NEAR(w[2].y, 960.f, 1e-3f);

    // A 100x100 element at the top-right corner covers the screen's top-right 50x50 pixels.
    auto& el = MakeRect("El", rt, {0, 0}, {100, 100});
    el.SetLayout({1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0});
    el.GetWorldCorners(w);
    // 100 units at scale 0.5 are 50 pixels: 540 - 50 = 490 and 960 - 50 = 910.
    EXPECT_NEAR(w[0].x, 490.f, 1e-3f);
    EXPECT_NEAR(w[0].y, 910.f, 1e-3f);
}

TEST(Canvas, CameraCanvasSpansTheCameraViewAtItsPlaneDistance) {
    TestWorld world{Config540x960()};
    Camera& cam = MakeMainCamera();
    // With the camera away from the origin, the corners match only if the canvas follows the view.
    cam.transform().position({3, -2, -10});
    GameObject& go = GameObject::Create<RectTransform>("Canvas");
    auto& canvas = go.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &cam;
    canvas.planeDistance = 4;
    go.AddComponent<CanvasScaler>().matchWidthOrHeight = 1;
    canvas.UpdateRootPlacement();
    Vector3 w[4];
    canvas.rectTransform()->GetWorldCorners(w);
    Vector3 bl = cam.ScreenToWorldPoint({0, 0, 4});
    Vector3 tr = cam.ScreenToWorldPoint({540, 960, 4});
    EXPECT_NEAR(w[0].x, bl.x, 1e-3f);
    EXPECT_NEAR(w[0].y, bl.y, 1e-3f);
    EXPECT_NEAR(w[2].x, tr.x, 1e-3f);
    EXPECT_NEAR(w[2].y, tr.y, 1e-3f);
    // The camera looks along +z from -10, so a plane distance of 4 lies at -6.
    EXPECT_NEAR(w[0].z, -6.f, 1e-4f);
    // A reference-pixel distance is a hundredth of a world unit at reference resolution.
    auto& a = MakeRect("A", *canvas.rectTransform(), {0, 0}, {10, 10});
    auto& b = MakeRect("B", *canvas.rectTransform(), {100, 0}, {10, 10});
    // 100 canvas units make 1 world unit, which agrees with the corners above when the 1920 unit
    // high canvas fills a view 19.2 units tall.
    EXPECT_NEAR(Vector3::Distance(a.position(), b.position()), 1.f, 1e-4f);
}

TEST(Canvas, ElementsBuiltBeforeTheCanvasIsPlacedFollowItsSize) {
    TestWorld world{Config540x960()};
    RectTransform* panel = nullptr;
    RectTransform* badge = nullptr;
    {
        // While the scope is open, panel and badge are laid out against a canvas that has not
        // taken its size yet. Closing it must refresh both, down to the grandchild.
        BuildScope scope;  // the canvas wakes (and takes the screen's size) when the build ends
        GameObject& go = GameObject::Create<RectTransform>("Canvas");
        go.AddComponent<Canvas>();
        GameObject& p = GameObject::Create<RectTransform>("Panel", &go.transform());
        panel = static_cast<RectTransform*>(&p.transform());
        panel->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0});
        GameObject& b = GameObject::Create<RectTransform>("Badge", panel);
        badge = static_cast<RectTransform*>(&b.transform());
        badge->SetLayout({1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0});
    }
    Vector3 w[4];
    panel->GetWorldCorners(w);
    // There is no scaler, so units are pixels: an inset of 20 on 540 x 960 leaves 20..520 by
    // 20..940.
    EXPECT_NEAR(w[0].x, 20.f, 1e-3f);
    EXPECT_NEAR(w[2].y, 940.f, 1e-3f);
    badge->GetWorldCorners(w);
    EXPECT_NEAR(w[2].x, 520.f, 1e-3f) << "the badge sits in the panel's top-right corner";
    EXPECT_NEAR(w[2].y, 940.f, 1e-3f);
}
