#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/TestWorld.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/TweenCustom.h"

using namespace engine;

namespace {

float Z(Transform* t) {
    float z = std::fmod(t->localEulerAngles().z, 360.f);
    if (z > 180) z -= 360;
    if (z < -180) z += 360;
    return z;
}

}  // namespace

TEST(TweenCustom, ShakeSwingsThenSettlesUpright) {
    const struct {
        float timeRotate, rotate;
        int loops;
        float endOfSwings;
    } cases[] = {
        {0.3f, 3, 1, -3},   // one swing: +3 to -3
        {0.3f, 3, 2, 3},    // an even count ends back at +3
        {0.3f, 3, 10, 3},   // the walk-in
        {0.5f, -7, 1, 7},   // the single tilt the other way
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " swings of " << c.rotate);
        TestWorld world;
        Transform* t = &world.CreateObject("Person").transform();
        t->localEulerAngles({20, 30, 0});
        int completes = 0;
        TweenCustom::Shake(t, c.timeRotate, c.rotate, c.loops, [&] { ++completes; });
        EXPECT_EQ(t->localEulerAngles(), (Vector3{0, 0, c.rotate})) << "set at once, x and y cleared";
        // Half way through the first swing the object is upright (within a frame's turn).
        const float frameTurn = std::fabs(c.rotate) * 2 / (c.timeRotate * 60) + 1e-3f;
        world.RunUntilGameTime(c.timeRotate / 2);
        EXPECT_NEAR(Z(t), 0, frameTurn);
        world.RunUntilGameTime(c.timeRotate * c.loops - 1e-3);  // the frame the swings end
        EXPECT_NEAR(Z(t), c.endOfSwings, 1e-3f);
        world.RunUntilGameTime(c.timeRotate * c.loops + c.timeRotate / 2);
        EXPECT_NEAR(std::fabs(Z(t)), std::fabs(c.rotate) / 2, frameTurn) << "settling";
        EXPECT_EQ(completes, 0);
        world.RunUntilGameTime(c.timeRotate * (c.loops + 1) - 1e-3);  // the frame it is upright
        EXPECT_NEAR(Z(t), 0, 1e-4f);
        EXPECT_EQ(t->localEulerAngles().x, 0.f);
        EXPECT_EQ(t->localEulerAngles().y, 0.f);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(Tweens::IsTweening(t));
    }
}

TEST(TweenCustom, WalkInRocksWhileMovingAndStandsUprightAfterArriving) {
    TestWorld world;
    Transform* t = &world.CreateObject("Vera").transform();
    t->position({-8, 0.5f, 0});
    const Vector3 target{-1.86f, 0, 0};
    int arrivals = 0;
    Vector3 whereAtCallback;
    TweenCustom::Shake(t, 0.3f, 3, 10);
    TweenCustom::Move(t, target, 3, Ease::OutQuad, [&] {
        ++arrivals;
        whereAtCallback = t->position();
    });
    world.RunUntilGameTime(1.5);
    // OutQuad decelerates: three quarters of the way at half the time.
    EXPECT_NEAR(t->position().x, -8 + (target.x + 8) * 0.75f, 0.1f);
    EXPECT_NE(Z(t), 0.f) << "rocking";
    world.RunUntilGameTime(3.0);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(whereAtCallback, target);
    world.RunUntilGameTime(3.3);
    EXPECT_NEAR(Z(t), 0, 1e-4f);
    world.RunSeconds(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(t->position(), target);
}

TEST(TweenCustom, QuickShiftCoversMostOfTheWayEarly) {
    TestWorld world;
    Transform* t = &world.CreateObject("Character").transform();
    TweenCustom::Move(t, {-3.82f, 0, 0}, 0.3f, Ease::OutQuad);
    world.RunUntilGameTime(0.1);
    EXPECT_GT(-t->position().x, 3.82f / 2) << "more than half way in the first third of the time";
    world.RunUntilGameTime(0.31);
    EXPECT_EQ(t->position(), (Vector3{-3.82f, 0, 0}));
}

TEST(TweenCustom, RockingBesideAPlainTweenOfX) {
    TestWorld world;
    Transform* t = &world.CreateObject("Vera").transform();
    TweenCustom::Shake(t, 0.3f, 3, 2);
    Tweens::LocalMoveX(t, 15, 0.6f);
    world.RunUntilGameTime(0.95);
    EXPECT_EQ(t->localPosition().x, 15.f);
    EXPECT_NEAR(Z(t), 0, 1e-4f);
}

TEST(TweenCustom, KilledOrDestroyedMidSwingNeverSettles) {
    TestWorld world;
    auto& go = world.CreateObject("Frame");
    Transform* t = &go.transform();
    bool called = false;
    TweenCustom::Shake(t, 0.3f, 3, 10, [&] { called = true; });
    TweenCustom::Move(t, {0, 1.42f, 0}, 3, Ease::Linear, [&] { called = true; });
    world.RunSeconds(0.5);
    Object::DestroyImmediate(&go);
    world.RunSeconds(4);
    EXPECT_FALSE(called);

    auto& other = world.CreateObject("Other");
    TweenCustom::Shake(&other.transform(), 0.3f, 3, 4);
    world.RunSeconds(0.4);
    Tweens::Kill(&other.transform());
    float held = Z(&other.transform());
    world.RunSeconds(2);
    EXPECT_EQ(Z(&other.transform()), held) << "no settle after a kill";

    TweenCustom::Move(nullptr, {}, 1, Ease::Linear);
    TweenCustom::Shake(nullptr, 0.3f, 3, 1);
    EXPECT_TRUE(world.LoggedError("TweenCustom.Move: the transform is missing"));
    EXPECT_TRUE(world.LoggedError("TweenCustom.Shake: the transform is missing"));
}
