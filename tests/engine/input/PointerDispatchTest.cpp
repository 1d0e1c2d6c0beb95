/*
 * Taps, drags and hovers at screen points and checks which object hears which event, and in what
 * order. Input goes in through Input or the Tap helper, a world step dispatches it, and EventLog
 * collects entries such as "A:Down" from the objects it watches, so a test clears the log between
 * gestures and compares the joined text. EventSystem raycasts show the hit order directly. The
 * screen is 540x960 pixels with 50 pixels to a world unit, and the world origin lies at its
 * centre.
 */
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/Physics2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// Members are built in this order and destroyed in reverse, so the world exists before the camera
// is made and outlasts the log. Keep world first.
struct Dispatch : ::testing::Test {
    TestWorld world{Config540x960()};
    Camera& cam = MakeMainCamera();
    EventLog log;
    Vector2 centre{270, 480};
};

}  // namespace

TEST_F(Dispatch, UiOverSpritesAndBlockers) {
    // Each case: what lies over a sprite at the screen centre, and who hears the tap.
    enum Cover { None, Button_, Blocker, NonTargetImage, GroupNotBlocking, DisabledCanvas };
    const struct {
        Cover cover;
        const char* heard;
    } cases[] = {
        {None, "Sprite:Down Sprite:Up Sprite:Click"},
        {Button_, ""},  // the button takes it, with no listener
        {Blocker, ""},
        {NonTargetImage, "Sprite:Down Sprite:Up Sprite:Click"},
        {GroupNotBlocking, "Sprite:Down Sprite:Up Sprite:Click"},
        {DisabledCanvas, "Sprite:Down Sprite:Up Sprite:Click"},
    };
    GameObject& sprite = MakeBoxSprite("Sprite", {0, 0, 0}, {2, 2});
    log.Watch(sprite);
    for (auto& c : cases) {
        Canvas& canvas = MakeOverlayCanvas("Canvas");
        // The cover spans the whole screen, so whether the sprite hears the tap depends on the
        // cover's settings and not on its place.
        Image& img = MakeImage("Cover", canvas.transform(), {0, 0}, {540, 960});
        switch (c.cover) {
            case None: img.gameObject().SetActive(false); break;
            case Button_: img.gameObject().AddComponent<Button>(); break;
            // A plain image has no handler, yet it stops the tap: being hit is enough to hide what
            // lies beneath.
            case Blocker: break;
            case NonTargetImage: img.raycastTarget = false; break;
            // Set on the canvas object, the group governs the image below it.
            case GroupNotBlocking: canvas.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; break;
            case DisabledCanvas: canvas.enabled = false; break;
        }
        log.Clear();
        Tap(world, centre);
        EXPECT_EQ(log.Joined(), c.heard) << "cover " << c.cover;
        // Gone at once, so it cannot cover the sprite in the next case.
        Object::DestroyImmediate(&canvas.gameObject());
    }
}

TEST_F(Dispatch, TopmostSpriteFirstByLayerOrderDepthThenHierarchy) {
    // Layers are named from back to front.
    SortingLayers::Define({"Back", "Default", "Front"});
    const struct {
        const char* aLayer;
        int aOrder;
        float aZ;
        const char* bLayer;
        int bOrder;
        float bZ;
        const char* winner;  // A is created before B
    } cases[] = {
        {"Front", 0, 0, "Default", 50, 0, "A"},  // layer beats order
        {"Default", 3, 0, "Default", 2, 0, "A"},
        {"Default", 2, 0, "Default", 3, 0, "B"},
        {"Default", 0, -1, "Default", 0, 0, "A"},  // nearer the camera
        {"Default", 0, 0, "Default", 0, 0, "B"},   // same everything: later in the hierarchy
        {"Back", 9, -5, "Default", 0, 0, "B"},
    };
    // A later key counts when the earlier ones tie. In the last case A has the higher order and is
    // nearer, but Back lies behind Default, so B wins.
    for (auto& c : cases) {
        GameObject& a = MakeBoxSprite("A", {0, 0, c.aZ}, {2, 2}, c.aOrder);
        // B spans x -0.5 to 1.5 and A -1 to 1, so the tap at 0.25 is on both.
        GameObject& b = MakeBoxSprite("B", {0.5f, 0, c.bZ}, {2, 2}, c.bOrder);
        a.GetComponent<SpriteRenderer>()->sortingLayerName(c.aLayer);
        b.GetComponent<SpriteRenderer>()->sortingLayerName(c.bLayer);
        log.Watch(a, {EventTriggerType::PointerDown});
        log.Watch(b, {EventTriggerType::PointerDown});
        log.Clear();
        Tap(world, ScreenOf({0.25f, 0, 0}));
        EXPECT_EQ(log.Joined(), std::string(c.winner) + ":Down")
            << c.aLayer << "/" << c.aOrder << "/" << c.aZ << " vs " << c.bLayer << "/" << c.bOrder << "/" << c.bZ;
        auto hits = EventSystem::RaycastSprites(ScreenOf({0.25f, 0, 0}));
        // The raycast reports both sprites, winner first, while the tap was heard by the winner
        // alone.
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].gameObject->name, c.winner);
        Object::DestroyImmediate(&a);
        Object::DestroyImmediate(&b);
    }
}

TEST_F(Dispatch, PolygonCollidersHitInsideTheOutlineOnly) {
    GameObject& go = GameObject::Create("Tri");
    go.transform().position({1, 1, 0});
    go.transform().localScale({2, 2, 1});
    auto& poly = go.AddComponent<PolygonCollider2D>();
    // In the world the corners are (1, 1), (3, 1) and (1, 3), so the slanted edge is x + y = 4:
    // 2.9 + 1.05 = 3.95 is inside, 2.5 + 2.5 = 5 is not.
    poly.points({{0, 0}, {1, 0}, {0, 1}});  // right triangle, scaled to legs of 2
    log.Watch(go, {EventTriggerType::PointerDown});
    const struct {
        Vector3 world;
        bool hit;
    } cases[] = {
        {{1.5f, 1.5f, 0}, true},
        {{2.9f, 1.05f, 0}, true},
        {{2.5f, 2.5f, 0}, false},  // in the bounding box, beyond the slanted edge
        {{0.9f, 1.5f, 0}, false},
    };
    for (auto& c : cases) {
        log.Clear();
        Tap(world, ScreenOf(c.world));
        EXPECT_EQ(!log.lines.empty(), c.hit) << c.world.x << "," << c.world.y;
        EXPECT_EQ(Physics2D::OverlapPoint({c.world.x, c.world.y}) == &poly, c.hit);
    }
    // A hole: a second path inside the first is outside the shape.
    poly.points({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    // With scale 2 about (1, 1) the outer square runs from -1 to 3 and the hole from 0.5 to 1.5 on
    // both axes, so (1, 1) is in the hole and (2.5, 1) in the solid part.
    poly.SetPath(1, {{-0.25f, -0.25f}, {0.25f, -0.25f}, {0.25f, 0.25f}, {-0.25f, 0.25f}});
    EXPECT_FALSE(poly.OverlapPoint({1, 1}));
    EXPECT_TRUE(poly.OverlapPoint({2.5f, 1}));
}

TEST_F(Dispatch, ReleaseAndDragGoToThePressingObjectAndClickNeedsTheSameObject) {
    GameObject& a = MakeBoxSprite("A", {-2, 0, 0}, {2, 2});
    GameObject& b = MakeBoxSprite("B", {2, 0, 0}, {2, 2});
    auto all = std::vector<EventTriggerType>{EventTriggerType::PointerDown, EventTriggerType::PointerUp,
                                             EventTriggerType::PointerClick, EventTriggerType::BeginDrag,
                                             EventTriggerType::Drag, EventTriggerType::EndDrag};
    log.Watch(a, all);
    log.Watch(b, all);

    Input::SimulatePointerDown(ScreenOf({-2, 0, 0}));
    world.Step();
    Input::SimulatePointerMove(ScreenOf({2, 0, 0}));
    world.Step();
    Input::SimulatePointerUp(ScreenOf({2, 0, 0}));
    world.Step();
    // The pointer left A, but the drag and the release stay with it; Up comes before EndDrag.
    EXPECT_EQ(log.Joined(), "A:Down A:BeginDrag A:Drag A:Up A:EndDrag") << "released over B: no click for anyone";

    log.Clear();
    Input::SimulatePointerDown(ScreenOf({-2, 0, 0}));
    world.Step();
    Input::SimulatePointerMove(ScreenOf({-2.05f, 0, 0}));  // 2.5 px: under the drag threshold
    world.Step();
    // Still over A and never a drag, so the release makes a click.
    Input::SimulatePointerUp(ScreenOf({-2.05f, 0, 0}));
    world.Step();
    EXPECT_EQ(log.Joined(), "A:Down A:Up A:Click");

    log.Clear();
    Input::SimulatePointerDown(ScreenOf({-2, 0, 0}));
    world.Step();
    // Destroyed while the pointer is held; the step lets the removal take effect before the
    // release.
    Object::Destroy(&a);
    world.Step();
    Input::SimulatePointerUp(ScreenOf({-2, 0, 0}));
    world.Step();
    EXPECT_EQ(log.Joined(), "A:Down") << "a destroyed press target hears nothing more";
}

TEST_F(Dispatch, EventsBubbleToTheFirstEnabledHandlerUpTheHierarchy) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = MakeBoxSprite("Child", {0, 0, 0}, {2, 2}, 0, &parent.transform());
    log.Watch(parent, {EventTriggerType::PointerDown});
    // The tap lands on the child's box and climbs to the parent, which has the first handler.
    Tap(world, centre);
    EXPECT_EQ(log.Joined(), "Parent:Down") << "the child has a collider and no handler";

    log.Watch(child, {EventTriggerType::PointerDown});
    log.Clear();
    Tap(world, centre);
    EXPECT_EQ(log.Joined(), "Child:Down") << "the child's trigger takes it; the parent hears nothing";

    // Turning the trigger off does not block the event: the search goes on to the parent.
    child.GetComponent<EventTrigger>()->enabled = false;
    log.Clear();
    Tap(world, centre);
    EXPECT_EQ(log.Joined(), "Parent:Down") << "a disabled trigger gets nothing";
}

TEST_F(Dispatch, UiHitOrderFollowsCanvasSortingAndHierarchy) {
    Canvas& low = MakeOverlayCanvas("Low", 0);
    Canvas& high = MakeOverlayCanvas("High", 5);
    Image& lowImg = MakeImage("LowImage", low.transform(), {0, 0}, {200, 200});
    Image& highImg = MakeImage("HighImage", high.transform(), {0, 0}, {200, 200});
    Image& lowTop = MakeImage("LowTop", low.transform(), {0, 0}, {100, 100});  // later sibling: drawn over LowImage
    (void)lowImg;
    (void)highImg;
    (void)lowTop;
    // Joins the names of all hits, front to back.
    auto names = [&](Vector2 p) {
        std::string s;
        for (auto& r : EventSystem::RaycastAll(p)) s += (s.empty() ? "" : " ") + r.gameObject->name;
        return s;
    };
    EXPECT_EQ(names(centre), "HighImage LowTop LowImage");
    // LowTop reaches 50 pixels from the centre and the other two 100, so 80 misses LowTop alone.
    EXPECT_EQ(names(centre + Vector2{80, 0}), "HighImage LowImage");
    // Queried again with no step between, so the new order must count at once.
    high.sortingOrder = -1;
    EXPECT_EQ(names(centre), "LowTop LowImage HighImage");
    // Over nothing:
    EXPECT_EQ(names({5, 5}), "");
}

TEST_F(Dispatch, CameraCanvasElementsAreHitWhereTheyStandInTheWorld) {
    GameObject& go = GameObject::Create<RectTransform>("CameraCanvas");
    auto& canvas = go.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &cam;
    canvas.planeDistance = 10;
    // Places the canvas now, since this test runs no frame before it reads the corners below.
    canvas.UpdateRootPlacement();
    // Canvas units: the screen's 540x960 pixels; world: 19.2 units high, so 1 canvas unit = 0.02.
    Image& img = MakeImage("Panel", canvas.transform(), {100, 0}, {100, 100});  // world x 2, 2 wide
    log.Watch(img.gameObject(), {EventTriggerType::PointerDown});
    Vector3 corners[4];
    img.rectTransform()->GetWorldCorners(corners);
    // Corner 0 is bottom left and corner 2 top right. The centre is 100 x 0.02 = 2 and half the
    // width is 1, so x runs from 1 to 3.
    EXPECT_NEAR(corners[0].x, 1.f, 1e-4f);
    EXPECT_NEAR(corners[2].x, 3.f, 1e-4f);
    EXPECT_NEAR(corners[0].y, -1.f, 1e-4f);
    EXPECT_NEAR(corners[0].z, 0.f, 1e-4f) << "10 units in front of the camera at z -10";

    Vector2 c = RectTransformUtility::ScreenCenterOf(*img.rectTransform());
    EXPECT_NEAR(c.x, ScreenOf({2, 0, 0}).x, 1e-3f);
    EXPECT_NEAR(c.y, ScreenOf({2, 0, 0}).y, 1e-3f);
    // Inside the panel by 0.1 on both axes; the next tap, at 3.1, is 0.1 beyond the right edge.
    Tap(world, ScreenOf({2.9f, 0.9f, 0}));
    EXPECT_EQ(log.Joined(), "Panel:Down");
    log.Clear();
    Tap(world, ScreenOf({3.1f, 0, 0}));
    EXPECT_EQ(log.Joined(), "");
}

TEST_F(Dispatch, BoxColliderOnAUiElementIsHitByItsBox) {
    Canvas& canvas = MakeOverlayCanvas("Canvas");
    auto& rt = MakeRect("Ad", canvas.transform(), {0, 0}, {200, 100});
    auto& box = rt.gameObject().AddComponent<BoxCollider2D>();
    box.size = {200, 100};
    log.Watch(rt.gameObject(), {EventTriggerType::PointerDown});
    Tap(world, centre + Vector2{90, 40});
    EXPECT_EQ(log.Joined(), "Ad:Down");
    log.Clear();
    box.offset = {100, 0};  // now covers x 0..200 from the centre
    // Still on the element's rectangle but off the shifted box; the tap at 190 is the reverse, and
    // that one is heard.
    Tap(world, centre + Vector2{-50, 0});
    EXPECT_EQ(log.Joined(), "");
    Tap(world, centre + Vector2{190, 0});
    EXPECT_EQ(log.Joined(), "Ad:Down");
}

TEST_F(Dispatch, AlphaHitThresholdLetsTransparentPixelsThrough) {
    // At 500 pixels across, it lies behind both taps.
    GameObject& sprite = MakeBoxSprite("Sprite", {0, 0, 0}, {10, 10});
    log.Watch(sprite, {EventTriggerType::PointerDown});
    Canvas& canvas = MakeOverlayCanvas("Canvas");
    Image& img = MakeImage("Half", canvas.transform(), {0, 0}, {200, 200});
    auto tex = Texture::Create(4, 4, Color::clear());
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) tex->SetPixel(x, y, Color::white());  // right half opaque
    tex->Apply();
    img.sprite = Sprite::Create(tex, {0, 0, 4, 4});
    img.alphaHitTestMinimumThreshold = 0.1f;
    // The image spans 200 pixels, 50 a texel, so x -50 falls on alpha 0, below the threshold of
    // 0.1, and x 50 on alpha 1.
    Tap(world, centre + Vector2{-50, 0});
    EXPECT_EQ(log.Joined(), "Sprite:Down") << "the transparent half passes the touch on";
    log.Clear();
    Tap(world, centre + Vector2{50, 0});
    EXPECT_EQ(log.Joined(), "");
}

TEST_F(Dispatch, EnterAndExitFollowTheMouseAndAFingerExitsWhenItLifts) {
    GameObject& a = MakeBoxSprite("A", {-2, 0, 0}, {2, 2});
    GameObject& b = MakeBoxSprite("B", {2, 0, 0}, {2, 2});
    log.Watch(a, {EventTriggerType::PointerEnter, EventTriggerType::PointerExit});
    log.Watch(b, {EventTriggerType::PointerEnter, EventTriggerType::PointerExit});
    // No button is pressed: moving the mouse is enough for enter and exit.
    Input::SimulatePointerMove(ScreenOf({-2, 0, 0}));
    world.Step();
    Input::SimulatePointerMove(ScreenOf({2, 0, 0}));
    world.Step();
    Input::SimulatePointerMove(ScreenOf({0, 5, 0}));
    world.Step();
    EXPECT_EQ(log.Joined(), "A:Enter A:Exit B:Enter B:Exit");

    log.Clear();
    // Pointer 1 is a finger: the press enters and the lift exits, with no move between.
    Tap(world, ScreenOf({-2, 0, 0}), 1);
    EXPECT_EQ(log.Joined(), "A:Enter A:Exit");
}

TEST_F(Dispatch, PointerOverUiIsReported) {
    Canvas& canvas = MakeOverlayCanvas("Canvas");
    // Covers 220 to 320 by 430 to 530 on the screen and is given no handler; lying under the
    // pointer is enough.
    MakeImage("Panel", canvas.transform(), {0, 0}, {100, 100});
    Input::SimulatePointerMove(centre);
    world.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::SimulatePointerMove({5, 5});
    world.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(Dispatch, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    GameObject& a = MakeBoxSprite("A", {0, 0, 0}, {2, 2});
    auto& trigger = a.AddComponent<EventTrigger>();
    // Registered before the log's listener. A:Down in the log shows that the throw ended just this
    // callback, not the dispatch.
    trigger.AddListener(EventTriggerType::PointerDown,
                        EventTrigger::Callback(&a, [](PointerEventData&) { throw std::runtime_error("boom"); }));
    log.Watch(a, {EventTriggerType::PointerDown});
    Tap(world, centre);
    EXPECT_EQ(log.Joined(), "A:Down");
    EXPECT_TRUE(world.LoggedError("boom"));
}
