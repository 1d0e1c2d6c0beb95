/*
 * Checks image drawing at two levels. The geometry tests call PopulateMesh directly on an image
 * without a canvas and inspect area, vertices and texture coordinates. The screen tests build an
 * overlay canvas, step the world once so that a frame is drawn, then read pixels back. Geometry
 * uses local coordinates centred on the image, while pixels count from the screen's bottom-left
 * corner, with (270, 480) as the middle.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// Needs a live TestWorld, which each caller creates first. The default centred pivot puts the
// local rect at -size/2..size/2.
Image& Square(float size) {
    GameObject& go = GameObject::Create<RectTransform>("Image");
    static_cast<RectTransform&>(go.transform()).sizeDelta({size, size});
    return go.AddComponent<Image>();
}

// Tests p against each triangle by the signs of three cross products. Mixed signs mean outside, so
// both windings work, and a point exactly on an edge counts as covered because zero is neither
// sign.
bool Covers(const UIMesh& m, Vector2 p) {
    // Written as i + 2 < size because size() - 2 would wrap to a huge unsigned value on an empty
    // mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
        auto side = [&](Vector3 u, Vector3 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
        float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace

TEST(Image, FillGeometryCoversTheFilledPartOnly) {
    TestWorld world;
    Image& img = Square(100);  // local rect -50..50 on both axes
    img.type = Image::Type::Filled;
    using F = Image::FillMethod;
    // Expected area is the amount times 10000. For 0.3 from the left the fill ends at x = -50 + 30
    // = -20, between the probes at -45 and -15. An eighth of a turn clockwise from the bottom is
    // the triangle (0, 0), (0, -50), (-50, -50), with area 50 * 50 / 2 = 1250.
    const struct {
        const char* name;
        F method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 inside, outside;
    } cases[] = {
        {"horizontal from the left", F::Horizontal, 0, true, 0.3f, 3000, {-45, 0}, {-15, 0}},
        {"horizontal from the right", F::Horizontal, 1, true, 0.3f, 3000, {45, 0}, {15, 0}},
        {"vertical from the top", F::Vertical, 1, true, 0.5f, 5000, {0, 25}, {0, -25}},
        {"radial 360 bottom clockwise", F::Radial360, 0, true, 0.125f, 1250, {-10, -40}, {10, -40}},
        {"radial 360 bottom counter-clockwise", F::Radial360, 0, false, 0.125f, 1250, {10, -40}, {-10, -40}},
        {"radial 360 top clockwise", F::Radial360, 2, true, 0.25f, 2500, {25, 25}, {-25, 25}},
        {"radial 360 left clockwise half", F::Radial360, 3, true, 0.5f, 5000, {0, 25}, {0, -25}},
        {"radial 360 three quarters", F::Radial360, 0, true, 0.75f, 7500, {-25, 25}, {25, -25}},
        {"radial 90 bottom-left clockwise", F::Radial90, 0, true, 0.5f, 5000, {-40, 30}, {30, -40}},
        {"radial 180 bottom clockwise", F::Radial180, 0, true, 0.5f, 5000, {-25, 0}, {25, 0}},
        {"radial full", F::Radial360, 0, true, 1, 10000, {49, 49}, {60, 0}},
        {"empty", F::Radial360, 0, true, 0, 0, {1000, 1000}, {0, 0}},
    };
    for (auto& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.fillAmount = c.amount;
        UIMesh m;
        img.PopulateMesh(m);
        EXPECT_NEAR(m.Area(), c.area, 0.5f) << c.name;
        // An empty fill has no inside point, so that case's inside entry is never read.
        if (c.area > 0) {
            EXPECT_TRUE(Covers(m, c.inside)) << c.name;
        }
        EXPECT_FALSE(Covers(m, c.outside)) << c.name;
        // Texture coordinates follow the position (the whole texture spans the rect).
        for (auto& v : m.vertices) {
            // Filling cuts the texture off instead of squeezing it: a vertex at x = -20 must have
            // u = 0.3.
            EXPECT_NEAR(v.uv.x, (v.position.x + 50) / 100, 1e-4f) << c.name;
            EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-4f) << c.name;
        }
    }
}

TEST(Image, SlicedKeepsCornersAndShrinksBordersThatDoNotFit) {
    TestWorld world;
    auto tex = Texture::Create(30, 30, Color::white());
    Image& img = Square(100);
    img.sprite = Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, Vector4{10, 10, 10, 10});
    img.type = Image::Type::Sliced;
    UIMesh m;
    img.PopulateMesh(m);
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(m.Area(), 10000, 0.01f);
    // The bottom-left corner quad: 10 units, a third of the texture.
    EXPECT_EQ(m.vertices[0].position, (Vector3{-50, -50, 0}));
    EXPECT_EQ(m.vertices[2].position, (Vector3{-40, -40, 0}));
    EXPECT_NEAR(m.vertices[2].uv.x, 1.f / 3.f, 1e-5f);

    img.fillCenter = false;
    m.Clear();
    img.PopulateMesh(m);
    // Without the centre, the middle square of 100 - 2 * 10 = 80 units is missing, which leaves
    // 3600.
    EXPECT_NEAR(m.Area(), 10000 - 80 * 80, 0.01f);

    img.fillCenter = true;
    // Two borders of 10 need 20 units but only 12 exist, so they shrink to 6 each. The middle row
    // and column then have no size and must add no quads.
    img.rectTransform()->sizeDelta({12, 12});
    m.Clear();
    img.PopulateMesh(m);
    EXPECT_NEAR(m.Area(), 144, 0.01f);
    EXPECT_EQ(m.indices.size(), 4u * 6u) << "only the four corners, 6 units each";
}

TEST(Image, PreserveAspectAndNativeSize) {
    TestWorld world;
    auto tex = Texture::Create(200, 100, Color::white());
    Image& img = Square(100);
    img.sprite = Sprite::Create(tex, {0, 0, 200, 100});
    img.preserveAspect = true;
    UIMesh m;
    img.PopulateMesh(m);
    // The 2:1 sprite fits the 100 unit square as 100 x 50, centred, so it starts at y = -25.
    EXPECT_NEAR(m.Area(), 5000, 0.01f);
    EXPECT_EQ(m.vertices[0].position, (Vector3{-50, -25, 0}));
    img.SetNativeSize();
    EXPECT_EQ(img.rectTransform()->sizeDelta(), (Vector2{200, 100}));
}

TEST(Image, CanvasDrawsItsImagesOverTheScreenHeadless) {
    TestWorld world{Config540x960()};
    MakeMainCamera().backgroundColor = Color::black();
    Canvas& canvas = MakeOverlayCanvas("Canvas");
    Image& red = MakeImage("Red", canvas.transform(), {-170, -380}, {200, 200});  // centre (100, 100)
    red.color = Color::red();
    Image& half = MakeImage("Half", canvas.transform(), {170, 380}, {200, 200});  // centre (440, 860)
    half.color = Color::green();
    half.type = Image::Type::Filled;
    half.fillMethod = Image::FillMethod::Horizontal;
    half.fillAmount = 0.5f;
    world.Step();
    auto screen = Graphics::Get().ReadScreen();
    ASSERT_TRUE(screen);
    auto px = [&](int x, int y) { return Color32::From(screen->GetPixel(x, y)); };
    EXPECT_EQ(px(100, 100), Color32(255, 0, 0, 255));
    // The image spans x 340..540 and half of it is filled, so the edge lies at 440, between the
    // samples at 400 and 490.
    EXPECT_EQ(px(400, 860), Color32(0, 255, 0, 255)) << "left half filled";
    EXPECT_EQ(px(490, 860).g, 0) << "right half empty";
    EXPECT_EQ(px(300, 500).r, 0);
    bool drewCanvas = false;
    for (auto& r : Graphics::Get().drawLog())
        if (r.source == static_cast<const DrawSource*>(&canvas) && r.camera == nullptr) drewCanvas = true;
    EXPECT_TRUE(drewCanvas) << "the canvas draws in the overlay view";
}

TEST(RectMask2D, ClipsDrawingAndHitsToItsRect) {
    TestWorld world{Config540x960()};
    MakeMainCamera().backgroundColor = Color::black();
    Canvas& canvas = MakeOverlayCanvas("Canvas");
    auto& maskRt = MakeRect("Mask", canvas.transform(), {0, 0}, {100, 100});
    maskRt.gameObject().AddComponent<RectMask2D>();
    Image& big = MakeImage("Big", maskRt, {0, 0}, {300, 300});
    big.color = Color::red();
    world.Step();
    auto screen = Graphics::Get().ReadScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Color32::From(screen->GetPixel(270, 480)).r, 255);
    // The mask spans x 220..320 and the image 120..420, so x = 390 is inside the image and only
    // the mask can hide it.
    EXPECT_EQ(Color32::From(screen->GetPixel(270 + 120, 480)).r, 0) << "outside the mask";
    // Mask and image both lie under this point, yet there is a single hit.
    EXPECT_EQ(EventSystem::RaycastAll({270, 480}).size(), 1u);
    EXPECT_TRUE(EventSystem::RaycastAll({270 + 120, 480}).empty());
}
