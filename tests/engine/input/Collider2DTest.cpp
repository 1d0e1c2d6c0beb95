/*
 * Builds boxes, circles and polygons with known positions, turns and scales, then asks which
 * points and rays hit them. Some questions go to one collider through OverlapPoint, others to
 * Physics2D, which is given no world and finds the colliders of the TestWorld alive at the time.
 * No test here steps a frame, so answers must follow transforms and enabled flags straight after
 * they are set.
 */
#include "engine/input/Collider2D.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/input/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

TEST(Collider2D, ShapesFollowTheirTransform) {
    TestWorld world;
    GameObject& boxGo = world.CreateObject("Box");
    boxGo.transform().position({10, 0, 0});
    boxGo.transform().localEulerAngles({0, 0, 45});
    auto& box = boxGo.AddComponent<BoxCollider2D>();
    box.size = {2, 2};
    GameObject& circleGo = world.CreateObject("Circle");
    circleGo.transform().position({-10, 0, 0});
    circleGo.transform().localScale({1, 3, 1});
    auto& circle = circleGo.AddComponent<CircleCollider2D>();
    circle.radius = 1;
    // The offset puts the centre at x -9 and the y scale makes the radius 3, so the circle ends at
    // x -6: -6.1 is in, -5.9 is out.
    circle.offset = {1, 0};
    GameObject& tilted = world.CreateObject("Tilted");
    tilted.transform().position({0, 10, 0});
    tilted.transform().localEulerAngles({0, 60, 0});  // turned about y: half as wide on screen
    auto& page = tilted.AddComponent<BoxCollider2D>();
    // Half of 4 is 2, and cos 60 halves that to 1, so x 0.9 is in and 1.1 is out.
    page.size = {4, 2};

    const struct {
        Collider2D* c;
        Vector2 p;
        bool inside;
    } cases[] = {
        {&box, {10 + 1.3f, 0}, true},       // along the diagonal the turned box reaches 1.41
        {&box, {10 + 0.9f, 0.9f}, false},   // its former corner
        {&circle, {-9 + 2.9f, 0}, true},    // radius scaled by the larger of x and y scale
        {&circle, {-9 + 3.1f, 0}, false},
        {&page, {0.9f, 10}, true},
        {&page, {1.1f, 10}, false},
    };
    for (auto& c : cases) EXPECT_EQ(c.c->OverlapPoint(c.p), c.inside) << c.c->GetName() << " " << c.p.x << "," << c.p.y;
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 0}).size(), 1u);
    circle.enabled = false;
    // One unit from the circle's centre at x -9, this point would be inside were the collider
    // enabled.
    EXPECT_EQ(Physics2D::OverlapPoint({-8, 0}), nullptr) << "a disabled collider is not found";
}

TEST(Collider2D, RaycastFindsTheNearestShapeAlongTheRay) {
    TestWorld world;
    auto make = [&](const char* name, float x) -> BoxCollider2D& {
        GameObject& go = world.CreateObject(name);
        go.transform().position({x, 0, 0});
        return go.AddComponent<BoxCollider2D>();
    };
    // The far box is made first, so creation order alone would give the wrong answer.
    make("Far", 8);
    make("Near", 4);
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetName(), "Near");
    // A new box is one unit wide, so the near one at x 4 starts at 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 2u);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.f)) << "out of reach";
    auto at = Physics2D::Raycast({8.2f, 0.1f}, {0, 0});
    ASSERT_TRUE(at);
    EXPECT_EQ(at.collider->GetName(), "Far") << "a zero direction tests the point";
}

TEST(Collider2D, APolygonColliderTakesItsSpritesOutline) {
    TestWorld world;
    // A 40x40 texture with an opaque 20x20 square in its lower-left quarter.
    auto tex = Texture::Create(40, 40, Color::clear());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) tex->SetPixel(x, y, Color::white());
    tex->Apply();
    GameObject& go = world.CreateObject("Piece");
    {
        BuildScope scope;  // as content builds it: the collider wakes after the sprite is set
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.sprite = Sprite::Create(tex, {0, 0, 40, 40});  // 0.4 units wide, pivot at the centre
        go.AddComponent<PolygonCollider2D>();
    }
    auto* poly = go.GetComponent<PolygonCollider2D>();
    ASSERT_NE(poly, nullptr);
    EXPECT_GE(poly->pathCount(), 1);
    // At 100 pixels a unit the opaque square spans -0.2 to 0 on both axes.
    EXPECT_TRUE(poly->OverlapPoint({-0.1f, -0.1f})) << "inside the opaque quarter";
    EXPECT_FALSE(poly->OverlapPoint({0.1f, 0.1f})) << "transparent: outside the outline";
}
