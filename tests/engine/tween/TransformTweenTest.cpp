#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/TestWorld.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Angles compared modulo 360.
float Wrap(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

}  // namespace

TEST(TransformTween, MovesInWorldAndLocalSpaceAndAlongOneAxis) {
    TestWorld world;
    auto& parent = world.CreateObject("Parent");
    parent.transform().position({10, 0, 0});
    auto& child = world.CreateObject("Child", &parent.transform());
    Transform* t = &child.transform();
    Tweens::Move(t, {12, 3, 0}, 0.5f);
    world.RunSeconds(0.6);
    ExpectNear(t->position(), {12, 3, 0});
    ExpectNear(t->localPosition(), {2, 3, 0});
    Tweens::LocalMove(t, {0, 0, 0}, 0.5f);
    world.RunSeconds(0.6);
    ExpectNear(t->position(), {10, 0, 0});
    Tweens::MoveX(t, 11, 0.5f);
    Tweens::LocalMoveY(t, -2, 0.5f);
    world.RunSeconds(0.6);
    ExpectNear(t->position(), {11, -2, 0});
    // Snapping rounds every step to whole units.
    Tweens::LocalMove(t, {5.f, 0, 0}, 1.f, true).SetEase(Ease::Linear);
    world.RunSeconds(0.35);
    EXPECT_EQ(t->localPosition().x, std::round(t->localPosition().x));
}

TEST(TransformTween, ScalesByVectorUniformAndAxis) {
    TestWorld world;
    Transform* t = &world.CreateObject("S").transform();
    Tweens::Scale(t, 2.f, 0.3f);
    world.RunSeconds(0.4);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
    Tweens::ScaleY(t, 3.f, 0.3f);
    world.RunSeconds(0.4);
    EXPECT_EQ(t->localScale(), (Vector3{2, 3, 2}));
    Tweens::Scale(t, Vector3{1, 1, 0}, 0.3f);
    world.RunSeconds(0.4);
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 0}));
}

TEST(TransformTween, RotateModesShortestAgainstFullPath) {
    const struct {
        const char* name;
        Vector3 from, to;
        RotateMode mode;
        float midZ;  // z half way (linear), unwrapped as set
        float endZ;
    } cases[] = {
        {"shortest crosses 0", {0, 0, 350}, {0, 0, 10}, RotateMode::Fast, 360, 370},
        {"shortest backwards", {0, 0, 10}, {0, 0, 350}, RotateMode::Fast, 0, -10},
        {"full path forward", {0, 0, 10}, {0, 0, 350}, RotateMode::FastBeyond360, 180, 350},
        {"full turn", {0, 0, 0}, {0, 0, -360}, RotateMode::FastBeyond360, -180, -360},
        {"add about world z", {0, 0, 30}, {0, 0, 90}, RotateMode::WorldAxisAdd, 75, 120},
        {"add about own z", {0, 0, 30}, {0, 0, -90}, RotateMode::LocalAxisAdd, -15, -60},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Transform* t = &world.CreateObject("R").transform();
        t->localEulerAngles(c.from);
        Tweens::LocalRotate(t, c.to, 1.f, c.mode).SetEase(Ease::Linear);
        world.RunUntilGameTime(0.5);
        EXPECT_NEAR(Wrap(t->localEulerAngles().z), Wrap(c.midZ), 0.5f);
        world.RunUntilGameTime(1.1);
        EXPECT_NEAR(Wrap(t->localEulerAngles().z), Wrap(c.endZ), 1e-3f);
    }
}

TEST(TransformTween, FullPathKeepsEveryAngleForALidAndIncrementalTurns) {
    TestWorld world;
    Transform* lid = &world.CreateObject("Lid").transform();
    // 0 to 270 about x passes 135 on the full path; the short way would pass -45.
    Tweens::LocalRotate(lid, {270, 0, 0}, 0.6f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    world.RunUntilGameTime(0.3);
    EXPECT_NEAR(lid->localEulerAngles().x, 135, 1.f);
    world.RunUntilGameTime(0.7);
    EXPECT_EQ(lid->localEulerAngles().x, 270.f);

    // Three incremental full turns clockwise in 1.5 s.
    Transform* spinner = &world.CreateObject("Spinner").transform();
    int steps = 0;
    auto spin = Tweens::LocalRotate(spinner, {0, 0, -360}, 0.5f, RotateMode::FastBeyond360)
                    .SetEase(Ease::Linear)
                    .SetLoops(3, LoopType::Incremental)
                    .OnStepComplete([&] { ++steps; });
    double start = Time::timeAsDouble();
    world.RunUntil([&] { return !spin.IsActive(); });
    EXPECT_NEAR(Time::timeAsDouble() - start, 1.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(spinner->localEulerAngles().z, -1080.f);
}

TEST(TransformTween, WorldRotationUnderARotatedParent) {
    TestWorld world;
    auto& parent = world.CreateObject("P");
    parent.transform().localEulerAngles({0, 0, 40});
    Transform* t = &world.CreateObject("C", &parent.transform()).transform();
    Tweens::Rotate(t, {0, 0, -15}, 0.3f);
    world.RunSeconds(0.4);
    EXPECT_NEAR(Wrap(t->eulerAngles().z), 345.f, 1e-2f);
    EXPECT_NEAR(Wrap(t->localEulerAngles().z), 305.f, 1e-2f);
}

TEST(TransformTween, JumpHopsAndLands) {
    TestWorld world;
    Transform* t = &world.CreateObject("J").transform();
    auto jump = Tweens::LocalJump(t, {4, 0, 0}, 1.f, 2, 1.f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(jump.Duration(), 1.f);
    float highest = 0;
    world.RunUntil([&] {
        highest = std::max(highest, t->localPosition().y);
        return !jump.IsActive();
    });
    EXPECT_NEAR(highest, 1.f, 0.01f);
    ExpectNear(t->localPosition(), {4, 0, 0});

    // Half way through the first of two hops: at the top, a quarter of the way along.
    t->localPosition({0, 0, 0});
    Tweens::LocalJump(t, {4, 0, 0}, 1.f, 2, 1.f).SetEase(Ease::Linear);
    world.RunUntilGameTime(Time::timeAsDouble() + 0.25);
    EXPECT_NEAR(t->localPosition().y, 1.f, 0.02f);
    EXPECT_NEAR(t->localPosition().x, 1.f, 0.1f);
    EXPECT_TRUE(Tweens::IsTweening(t)) << "a jump belongs to its transform";
}

TEST(TransformTween, ShakeStaysWithinStrengthAndSettlesBack) {
    TestWorld world;
    Random::InitState(7);
    Transform* t = &world.CreateObject("Panel").transform();
    t->localPosition({3, 4, 0});
    auto shake = Tweens::ShakePosition(t, 0.5f, 10.f, 10, 5.f, false, true);
    float farthest = 0;
    float farthestLate = 0;
    double start = Time::timeAsDouble();
    world.RunUntil([&] {
        float d = Vector3::Distance(t->localPosition(), {3, 4, 0});
        farthest = std::max(farthest, d);
        if (Time::timeAsDouble() - start > 0.4) farthestLate = std::max(farthestLate, d);
        return !shake.IsActive();
    });
    EXPECT_GT(farthest, 3.f) << "it moved";
    EXPECT_LE(farthest, 10.f + 1e-3f);
    EXPECT_LT(farthestLate, farthest) << "fading out";
    EXPECT_EQ(t->localPosition(), (Vector3{3, 4, 0}));

    // Without fade-out and with snapping every step lands on whole units.
    auto hard = Tweens::ShakePosition(t, 0.3f, Vector3{2, 2, 0}, 20, 90, true, false);
    world.RunUntil([&] {
        EXPECT_EQ(t->localPosition().x, std::round(t->localPosition().x));
        return !hard.IsActive();
    });
    EXPECT_EQ(t->localPosition(), (Vector3{3, 4, 0}));
}

TEST(TransformTween, VelocityMoveLastsDistanceOverSpeed) {
    TestWorld world;
    Transform* t = &world.CreateObject("Hand").transform();
    t->position({1, 1, 0});
    // 3 units at 2 units a second; yoyo looping as the hint hand does.
    auto move = Tweens::Move(t, {4, 1, 0}, 2.f).SetSpeedBased().SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    world.Step();
    EXPECT_FLOAT_EQ(move.Duration(false), 1.5f);
    world.RunUntilGameTime(1.5 + 1.0 / 60);
    EXPECT_NEAR(t->position().x, 4.f, 0.05f);
    world.RunUntilGameTime(3.0 + 1.0 / 60);
    EXPECT_NEAR(t->position().x, 1.f, 0.05f);
}
