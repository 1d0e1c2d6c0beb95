#include "game/dressup/DragObject.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "game/dressup/DemoDragObject.h"
#include "game/dressup/RectDetection.h"
#include "game/foundation/Master.h"

namespace {

using engine::EventTriggerType;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using Okv::ActionLib::DragObject;

class DragObjectTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    engine::Camera& camera = MakeCamera();

    engine::Camera& MakeCamera() {
        auto& go = world.CreateObject("Main Camera");
        go.tag = "MainCamera";
        go.transform().position({0, 0, -10});
        return go.AddComponent<engine::Camera>();
    }
    DragObject& MakePiece(Vector3 at, bool initOnCreate = true) {
        auto& go = world.CreateObject("Piece");
        go.transform().position(at);
        go.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Placeholder("Piece", {100, 100});
        go.AddComponent<engine::PolygonCollider2D>();
        go.AddComponent<engine::EventTrigger>();
        auto& drag = go.AddComponent<DragObject>();
        drag.isInitOnCreate = initOnCreate;
        return drag;
    }
    Vector2 Screen(Vector3 world) {
        auto p = camera.WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Press at `from`, move through `to` and release there.
    void Drag(Vector3 from, Vector3 to) {
        Input::SimulatePointerDown(Screen(from));
        world.Step();
        Input::SimulatePointerMove(Screen((from + to) * 0.5f));
        world.Step();
        Input::SimulatePointerMove(Screen(to));
        world.Step();
        Input::SimulatePointerUp(Screen(to));
        world.Step();
    }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 0.02f);
        EXPECT_NEAR(a.y, b.y, 0.02f);
        EXPECT_NEAR(a.z, b.z, 0.0001f);
    }
};

TEST_F(DragObjectTest, ThePieceFollowsTheFingerAtItsGrabOffsetAndKeepsItsZ) {
    auto& piece = MakePiece({1, 1, 3});
    world.Step();
    ASSERT_TRUE(piece.isInit);
    // Grabbed 0.3 right and 0.2 below its centre.
    Drag({1.3f, 0.8f, 0}, {3.3f, -1.2f, 0});
    ExpectNear(piece.transform().position(), {3, -1, 3});
    ExpectNear(piece.pos, {3, -1, 3});
}

TEST_F(DragObjectTest, AxisFlagsLimitTheMotion) {
    struct Case {
        bool horizontal, vertical;
        Vector3 expect;
    };
    for (const Case& c : {Case{true, true, {2, 3, 0}}, Case{false, true, {0, 3, 0}}, Case{true, false, {2, 0, 0}},
                          Case{false, false, {0, 0, 0}}}) {
        auto& piece = MakePiece({0, 0, 0});
        piece.Horizontal(c.horizontal);
        piece.Vertical(c.vertical);
        world.Step();
        Drag({0, 0, 0}, {2, 3, 0});
        SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
        ExpectNear(piece.transform().position(), c.expect);
        engine::Object::DestroyImmediate(&piece.gameObject());
        world.Step();
    }
}

TEST_F(DragObjectTest, APieceThatIsNotDragableStaysPut) {
    auto& piece = MakePiece({0, 0, 0});
    piece.IsDragable(false);
    world.Step();
    Drag({0, 0, 0}, {2, 2, 0});
    ExpectNear(piece.transform().position(), {0, 0, 0});
}

TEST_F(DragObjectTest, APressThatMakesThePieceDragableGrabsWhereItPressed) {
    // A later press listener (a derived piece's) makes it dragable; an earlier press's offset
    // must not make it jump.
    auto& piece = MakePiece({0, 0, 0});
    world.Step();
    Drag({0.4f, 0.4f, 0}, {1.4f, 1.4f, 0});  // offset (-0.4, -0.4) recorded
    ExpectNear(piece.transform().position(), {1, 1, 0});
    piece.IsDragable(false);
    struct Enabler {
        DragObject* piece;
        void OnDown(engine::PointerEventData&) { piece->IsDragable(true); }
    } enabler{&piece};
    piece.EventTrigger()->AddListener(EventTriggerType::PointerDown,
                                      engine::EventTrigger::Callback(&enabler, &Enabler::OnDown));
    Drag({0.8f, 1.2f, 0}, {2.8f, 2.2f, 0});  // grabbed at (-0.2, +0.2) from its centre
    ExpectNear(piece.transform().position(), {3, 2, 0});
}

TEST_F(DragObjectTest, InitNeverDoublesItsListeners) {
    auto& piece = MakePiece({0, 0, 0}, false);
    world.Step();
    EXPECT_FALSE(piece.isInit);
    EXPECT_EQ(piece.EventTrigger(), nullptr);
    piece.Init();
    piece.Init();
    auto* trigger = piece.EventTrigger();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->ListenerCount(EventTriggerType::PointerDown), 1);
    EXPECT_EQ(trigger->ListenerCount(EventTriggerType::Drag), 1);

    piece.RemoveAllListener();
    EXPECT_FALSE(piece.isInit);
    EXPECT_EQ(trigger->ListenerCount(EventTriggerType::PointerDown), 0);
    piece.Init();
    EXPECT_EQ(trigger->ListenerCount(EventTriggerType::PointerDown), 1);
    EXPECT_EQ(trigger->ListenerCount(EventTriggerType::Drag), 1);

    // Removed by type behind its back: Init does not add them again (the brush relies on it).
    Okv::Common::Master::RemoveAllEventTriggerListener(trigger, EventTriggerType::Drag);
    piece.Init();
    EXPECT_EQ(trigger->ListenerCount(EventTriggerType::Drag), 0);
}

TEST_F(DragObjectTest, InitTakesTheSpriteOutlineAsTheTouchArea) {
    auto& piece = MakePiece({0, 0, 0});
    world.Step();
    auto* collider = piece.gameObject().GetComponent<engine::PolygonCollider2D>();
    std::vector<Vector2> outline;
    piece.spriteRenderer->sprite->GetPhysicsShape(0, outline);
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(collider->points().size(), outline.size());
    // A press off the outline moves nothing.
    Drag({2, 2, 0}, {3, 3, 0});
    ExpectNear(piece.transform().position(), {0, 0, 0});
}

TEST_F(DragObjectTest, TheDemoSetsUpBothPieces) {
    auto& a = MakePiece({-2, 0, 0}, false);
    auto& b = MakePiece({2, 0, 0}, false);
    auto& demo = world.CreateObject("Demo").AddComponent<Okv::ActionLib::DemoDragObject>();
    demo.dragObject0 = &a;
    demo.dragObject1 = &b;
    world.Step();
    EXPECT_TRUE(a.isInit);
    EXPECT_TRUE(b.isInit);
}

TEST(RectDetectionTest, TheRectangleIsCentredScaledAndHalfOpen) {
    engine::TestWorld world;
    auto& go = engine::GameObject::Create<engine::RectTransform>("Area");
    auto& rt = static_cast<engine::RectTransform&>(go.transform());
    rt.sizeDelta({100, 50});
    rt.position({10, 20, 0});
    Okv::ActionLib::RectDetection detection(&rt, 2.f);
    EXPECT_FLOAT_EQ(detection.rect.x, -90);
    EXPECT_FLOAT_EQ(detection.rect.y, -30);
    EXPECT_FLOAT_EQ(detection.rect.width, 200);
    EXPECT_FLOAT_EQ(detection.rect.height, 100);
    struct Case {
        Vector3 p;
        bool in;
    };
    for (const Case& c : {Case{{-90, -30, 0}, true}, Case{{109.9f, 69.9f, 0}, true}, Case{{110, 0, 0}, false},
                          Case{{0, 70, 0}, false}, Case{{-90.1f, 0, 0}, false}})
        EXPECT_EQ(detection.CheckIn(c.p), c.in) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(detection.CheckIn(&rt));
    auto near = detection.NearPos({500, -500, 7});
    EXPECT_FLOAT_EQ(near.x, 110);
    EXPECT_FLOAT_EQ(near.y, -30);
    EXPECT_FLOAT_EQ(near.z, 7);

    rt.position({0, 0, 0});
    detection.ChangeRect(&rt);
    EXPECT_FLOAT_EQ(detection.rect.x, -100);
}

}  // namespace
