/*
 * Exercises the face of a make-up kit with lipsticks, an eye-shadow brush and colour swatches, and
 * checks what each drop, drag or tap leaves behind. The fixture builds the kit switched off, fills
 * in sprites and positions, then switches it on and runs one frame. Tests move the tools with
 * simulated pointer input, or invoke the face's static event directly. Outcomes are read from the
 * OnMask and OffMask counts, the temporary outfit record, listener counts and the renderers. Time
 * advances only when a test steps the world, so a duration is checked by looking just before and
 * just after the expected moment.
 */
#include "game/dressup/DropItemFace.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventTrigger.h"
#include "game/data/DataManager.h"
#include "game/dressup/Brush.h"
#include "game/dressup/EyesShadowColor.h"
#include "game/dressup/LipstickBase.h"
#include "tests/game/dressup/DressupFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using dressuptest::BusCount;

// The kit at the world origin: the face at (0, 2), lipsticks 0 and 1 at (-3, -3) and (-2, -3), the
// brush at (2, -3) with its tip, swatches 0 to 3 along y = -5.
class DropItemFaceTest : public ::testing::Test {
protected:
    // The raw pointers below refer to objects made in this world, so they are usable only while it
    // lives and their object has not been destroyed.
    engine::TestWorld world;
    engine::Camera* camera = nullptr;
    engine::Transform* kit = nullptr;
    DropItemFace* face = nullptr;
    std::vector<LipstickBase*> lipsticks;
    Brush* brush = nullptr;
    std::vector<EyesShadowColor*> swatches;
    BusCount bus;

    // Gives a tool what pointer input needs: a sprite, a collider and a trigger. The object is
    // left inactive so that SetUp can set the tool's own fields, such as Id, before its start-up
    // code runs.
    template <class T>
    T& Tool(const std::string& name, Vector3 at) {
        auto& go = world.CreateObject(name, kit);
        go.SetActive(false);
        go.transform().localPosition(at);
        go.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Placeholder(name, {60, 60});
        go.AddComponent<engine::PolygonCollider2D>();
        auto& trigger = go.AddComponent<engine::EventTrigger>();
        auto& t = go.AddComponent<T>();
        t.eventTrigger = &trigger;
        return t;
    }
    // The main renderers are made with alpha 1 and the temporary ones with alpha 0, which is also
    // the state a finished cross-fade must return to.
    engine::SpriteRenderer& Renderer(const std::string& name, float alpha) {
        auto& r = world.CreateObject(name, &face->transform()).AddComponent<engine::SpriteRenderer>();
        r.color.a = alpha;
        return r;
    }

    void SetUp() override {
        bus.Watch(GameEvents::OnMask);
        bus.Watch(GameEvents::OffMask);
        auto& cam = world.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().position({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        kit = &world.CreateObject("Kit").transform();
        auto& faceObject = world.CreateObject("Face", kit);
        faceObject.SetActive(false);
        faceObject.transform().localPosition({0, 2, 0});
        face = &faceObject.AddComponent<DropItemFace>();
        face->startPos = {0.3f, 1.8f, 0};
        face->endPos = {-0.3f, 1.8f, 0};
        face->brushStartPos = {1, -1.5f, 0};
        face->brushEndPos = {-0.5f, 2.6f, 0};
        // Names count from 1 but list positions from 0, so lipstick Id 1 gives Mouth_02 and swatch
        // Id 3 gives EyesShadow_04.
        for (int i = 1; i <= 4; ++i) {
            face->lipsSprites.push_back(engine::Sprite::Placeholder("Mouth_0" + std::to_string(i), {40, 20}));
            face->eyeShadowSprites.push_back(engine::Sprite::Placeholder("EyesShadow_0" + std::to_string(i), {40, 20}));
        }
        face->lips = &Renderer("Lips", 1);
        face->lipsTemp = &Renderer("Lips Temp", 0);
        face->eyesShadow = &Renderer("Eye Shadow", 1);
        face->eyesShadowTemp = &Renderer("Eye Shadow Temp", 0);
        for (int i = 0; i < 2; ++i) {
            auto& l = Tool<LipstickBase>("Lipstick " + std::to_string(i), {-3.f + i, -3, 0});
            l.Id = i;
            lipsticks.push_back(&l);
        }
        brush = &Tool<Brush>("Brush", {2, -3, 0});
        auto& tip = world.CreateObject("Tip", &brush->transform());
        brush->sp = &tip.AddComponent<engine::SpriteRenderer>();
        brush->colors = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1),
                         engine::Color(1, 1, 0, 1)};
        face->brush = brush;
        for (int i = 0; i < 4; ++i) {
            auto& s = Tool<EyesShadowColor>("Swatch " + std::to_string(i), {-1.5f + i, -5, 0});
            s.Id = i;
            s.IsDragable(false);
            swatches.push_back(&s);
        }
        // The face wakes only now, with its sprites, renderers and brush already set. The loop
        // then wakes the tools; it passes over the face too, which is already on.
        faceObject.SetActive(true);
        for (auto* t : kit->children()) t->gameObject().SetActive(true);
        world.Step();
    }
    // The data manager is one shared instance, so without this reset a record written by one test
    // would still be there in the next.
    void TearDown() override { Okv::BinaryData::DataManager::ResetInstance(); }

    Vector2 Screen(Vector3 at) {
        auto p = camera->WorldToScreenPoint(at);
        return {p.x, p.y};
    }
    // Presses, moves in four equal parts and releases, with a frame after each input so that each
    // is handled separately. From (-3, -3) to (0, 2) the moves land at (-2.25, -1.75), (-1.5,
    // -0.5), (-0.75, 0.75) and (0, 2).
    void DragTo(Vector3 from, Vector3 to) {
        engine::Input::SimulatePointerDown(Screen(from));
        world.Step();
        for (int i = 1; i <= 4; ++i) {
            engine::Input::SimulatePointerMove(Screen(from + (to - from) * (static_cast<float>(i) / 4.f)));
            world.Step();
        }
        engine::Input::SimulatePointerUp(Screen(to));
        world.Step();
    }
    void Tap(Vector3 at) {
        engine::Input::SimulatePointerDown(Screen(at));
        world.Step();
        engine::Input::SimulatePointerUp(Screen(at));
        world.Step();
    }
    // Reads the temporary record, a separate list from the kept ItemStats that a restored outfit
    // comes from.
    std::string Record(ItemType t) {
        return Okv::BinaryData::DataManager::Instance().LocalData().ItemStatsData().TempItemStats[static_cast<size_t>(t)];
    }
    Vector3 FaceAt() { return face->transform().position(); }
    // Leaves z out. The default tolerance allows for positions that passed through screen points;
    // checks of a resting place pass a tighter one.
    static void ExpectNear(Vector3 a, Vector3 b, float tol = 0.02f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
    }
};

TEST_F(DropItemFaceTest, ALipstickThreeUnitsFromTheFaceStrokesAndAHairMoreSnapsBack) {
    // The miss has to come first: the bus count and the record carry over between rounds, so a
    // stroke at 3.0 would spoil the checks that nothing happened at 3.01.
    for (float d : {3.01f, 3.0f}) {
        SCOPED_TRACE(d);
        LipstickBase& l = *lipsticks[1];
        // Face and lipstick share the kit as parent, so an offset in local space is exactly their
        // distance, with no pointer rounding near the limit.
        l.transform().localPosition(face->transform().localPosition() + Vector3{d, 0, 0});
        DropItemFace::OnDragLipstickItem.Invoke(&l);
        bool strokes = d == 3.0f;
        EXPECT_EQ(bus.Count("OnMask"), strokes ? 1 : 0);
        EXPECT_EQ(Record(ItemType::Mouth), strokes ? "Mouth_02" : "") << "written at the drop";
        if (!strokes) ExpectNear(l.transform().localPosition(), l.defaultPos, 1e-5f);
        // Longer than the 1.5 s stroke, so the lipstick must be at rest again whichever way the
        // drop went.
        world.RunSeconds(1.6);
        ExpectNear(l.transform().localPosition(), l.defaultPos, 1e-4f);
    }
}

TEST_F(DropItemFaceTest, AStrokeCrossFadesTheLipsAndTheLipstickIsBackAndUsableAtOneAndAHalfSeconds) {
    LipstickBase& l = *lipsticks[0];
    Vector3 start = l.transform().position();
    DragTo(start, FaceAt());
    // Taken after the frame that handled the release, so the times below count from the drop and
    // not from the start of the drag.
    double dropped = engine::Time::timeAsDouble();
    EXPECT_EQ(bus.Count("OnMask"), 1);
    EXPECT_EQ(l.EventTrigger()->ListenerCount(engine::EventTriggerType::PointerUp), 0) << "no second drop mid-stroke";
    // Partway through the fade the temporary lips must be neither invisible nor opaque; an instant
    // sprite swap would fail here.
    world.RunUntilGameTime(dropped + 0.9);
    EXPECT_GT(face->lipsTemp->color.a, 0.f);
    EXPECT_LT(face->lipsTemp->color.a, 1.f);
    // 1.45 and 1.55 enclose the 1.5 s end of the stroke, at which OffMask is sent.
    world.RunUntilGameTime(dropped + 1.45);
    EXPECT_EQ(bus.Count("OffMask"), 0);
    world.RunUntilGameTime(dropped + 1.55);
    EXPECT_EQ(bus.Count("OffMask"), 1);
    ExpectNear(l.transform().localPosition(), l.defaultPos, 1e-4f);
    // The new sprite has moved to the main renderer and the temporary one is clear again, ready
    // for the next colour.
    EXPECT_EQ(face->lips->sprite->name, "Mouth_01");
    EXPECT_NEAR(face->lips->color.a, 1.f, 1e-4f);
    EXPECT_NEAR(face->lipsTemp->color.a, 0.f, 1e-4f);

    // Usable again, grabbed where this press is (the base's press listener went with the stroke).
    Vector3 grab = l.transform().position() + Vector3{0.2f, 0.1f, 0};
    engine::Input::SimulatePointerDown(Screen(grab));
    world.Step();
    // The pointer moves by (1, 1) from a point (0.2, 0.1) off centre. The lipstick must also move
    // by (1, 1); if it jumped to the pointer it would be off by that offset.
    engine::Input::SimulatePointerMove(Screen(grab + Vector3{1, 1, 0}));
    world.Step();
    ExpectNear(l.transform().position(), start + Vector3{1, 1, 0});
    // Released at (-2, -2), about 4.47 from the face at (0, 2), so this drop is out of reach and
    // starts no stroke.
    engine::Input::SimulatePointerUp(Screen(grab + Vector3{1, 1, 0}));
    world.Step();

    // A second lipstick gives a new cross-fade.
    DragTo(lipsticks[1]->transform().position(), FaceAt());
    world.RunSeconds(1.6);
    EXPECT_EQ(face->lips->sprite->name, "Mouth_02");
    EXPECT_EQ(Record(ItemType::Mouth), "Mouth_02");
}

TEST_F(DropItemFaceTest, TheBrushBeforeAnyColourMovesButNeverStrokes) {
    Vector3 start = brush->transform().position();
    // The press is at the brush's centre, so there is no grab offset and the brush ends exactly
    // where the pointer does.
    engine::Input::SimulatePointerDown(Screen(start));
    world.Step();
    engine::Input::SimulatePointerMove(Screen(start + Vector3{-0.5f, 0.5f, 0}));
    world.Step();
    ExpectNear(brush->transform().position(), start + Vector3{-0.5f, 0.5f, 0});
    engine::Input::SimulatePointerMove(Screen(FaceAt()));
    world.Step();
    engine::Input::SimulatePointerUp(Screen(FaceAt()));
    world.Step();
    // With no colour the release neither strokes nor returns the brush; it stays where it was let
    // go.
    ExpectNear(brush->transform().position(), FaceAt());
    EXPECT_EQ(bus.Count("OnMask"), 0);
    EXPECT_EQ(Record(ItemType::EyesShadow), "");
}

TEST_F(DropItemFaceTest, ADipReadiesTheBrushAfterOnePointEightSecondsAndEachDipGivesOneStroke) {
    brush->transform().localPosition(brush->defaultPos);
    Tap(swatches[1]->transform().position());
    double tapped = engine::Time::timeAsDouble();
    EXPECT_EQ(face->eyesShadowColor, 1);
    // 1.75 and 1.85 enclose the 1.8 s dip. The second Drag listener, the one that can begin a
    // stroke, must not appear before the dip is over.
    world.RunUntilGameTime(tapped + 1.75);
    EXPECT_EQ(brush->EventTrigger()->ListenerCount(engine::EventTriggerType::Drag), 1) << "only the follow listener yet";
    world.RunUntilGameTime(tapped + 1.85);
    EXPECT_EQ(brush->EventTrigger()->ListenerCount(engine::EventTriggerType::Drag), 2);
    ExpectNear(brush->transform().localPosition(), face->brushStartPos, 1e-3f);
    EXPECT_EQ(brush->sp->sortingOrder, Brush::kTipLayer);
    // Swatch 1 selects the second entry of the brush colours, which is green.
    EXPECT_NEAR(brush->sp->color.g, 1.f, 1e-3f);

    // Farther than 3 from the face it is shown at rest after each drag event.
    Vector3 grab = brush->transform().position();
    engine::Input::SimulatePointerDown(Screen(grab));
    world.Step();
    // The dip leaves the brush at (1, -1.5), about 3.64 from the face, and this move takes it to
    // (1.3, -1.8), about 4.02 away, so it is still out of range.
    engine::Input::SimulatePointerMove(Screen(grab + Vector3{0.3f, -0.3f, 0}));
    world.Step();
    ExpectNear(brush->transform().localPosition(), brush->defaultPos, 1e-4f);
    // The stroke begins during the drag, before the pointer is released, whereas a lipstick
    // strokes only at the drop. Both Drag listeners then go, so later moves can't start a second
    // one.
    engine::Input::SimulatePointerMove(Screen(FaceAt()));
    world.Step();
    EXPECT_EQ(bus.Count("OnMask"), 1);
    EXPECT_EQ(Record(ItemType::EyesShadow), "EyesShadow_02");
    EXPECT_EQ(brush->EventTrigger()->ListenerCount(engine::EventTriggerType::Drag), 0);
    engine::Input::SimulatePointerUp(Screen(FaceAt()));
    world.Step();
    world.RunSeconds(1.3);
    EXPECT_EQ(bus.Count("OffMask"), 1);
    EXPECT_EQ(face->eyesShadow->sprite->name, "EyesShadow_02");
    ExpectNear(brush->transform().localPosition(), brush->defaultPos, 1e-4f);

    // Without a new dip the brush stays in the kit.
    DragTo(brush->transform().position(), FaceAt());
    ExpectNear(brush->transform().localPosition(), brush->defaultPos, 1e-4f);
    EXPECT_EQ(bus.Count("OnMask"), 1);

    // The next dip makes it follow and stroke again.
    Tap(swatches[3]->transform().position());
    world.RunSeconds(1.9);
    // The first quarter of this drag is at (0.75, -0.625), already about 2.73 from the face. Later
    // moves are in range too, yet the count rises by just one.
    DragTo(brush->transform().position(), FaceAt());
    EXPECT_EQ(bus.Count("OnMask"), 2);
    EXPECT_EQ(Record(ItemType::EyesShadow), "EyesShadow_04");
    world.RunSeconds(1.3);
    EXPECT_EQ(face->eyesShadow->sprite->name, "EyesShadow_04");
}

TEST_F(DropItemFaceTest, AColourOutsideTheArraysIsWarnedAndDipsNothing) {
    // The sprite and colour lists have four entries, so valid colours are 0 to 3 and 7 lies
    // outside both.
    swatches[2]->Id = 7;
    Vector3 before = brush->transform().localPosition();
    Tap(swatches[2]->transform().position());
    // Outlasts a full 1.8 s dip, so a movement that started late would still be noticed.
    world.RunSeconds(2);
    EXPECT_TRUE(world.LoggedWarning("no eye shadow for colour 7"));
    ExpectNear(brush->transform().localPosition(), before, 1e-4f);
    EXPECT_EQ(face->eyesShadowColor, 0);
}

TEST_F(DropItemFaceTest, DestroyedTheFaceHearsNoTool) {
    // The event is static and outlives the face, so the face has to drop its handler when
    // destroyed. The lipstick is then put at distance 0, where a handler still attached would
    // start a stroke.
    engine::Object::DestroyImmediate(&face->gameObject());
    lipsticks[0]->transform().localPosition({0, 2, 0});
    DropItemFace::OnDragLipstickItem.Invoke(lipsticks[0]);
    EXPECT_EQ(bus.Count("OnMask"), 0);
}

}  // namespace
