#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"

namespace {

using engine::Time;

TEST(GameTimeHold, HoldsStopGameTimeWithoutTouchingTheTimeScaleAndNest) {
    engine::TestWorld world;
    world.RunFrames(6);
    double game = Time::timeAsDouble(), real = Time::unscaledTimeAsDouble();
    Time::HoldGameTime();
    Time::HoldGameTime();
    world.RunFrames(30);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), game);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - real, 0.5, 1e-9) << "real time goes on";
    EXPECT_EQ(Time::timeScale, 1.f);
    Time::ReleaseGameTime();
    world.RunFrames(6);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), game) << "one hold is still on";
    Time::ReleaseGameTime();
    Time::ReleaseGameTime();  // one release too many changes nothing
    EXPECT_EQ(Time::gameTimeHolds(), 0);
    world.RunFrames(6);
    EXPECT_NEAR(Time::timeAsDouble() - game, 0.1, 1e-6);
}

TEST(GameTimeHold, RunUntilGameTimeStopsWhileHeldAndANewEngineStartsWithoutHolds) {
    {
        engine::TestWorld world;
        Time::HoldGameTime();
        EXPECT_EQ(world.RunUntilGameTime(5), 1) << "a held clock never gets there";
    }
    engine::TestWorld world;
    EXPECT_EQ(Time::gameTimeHolds(), 0);
    world.RunFrames(3);
    EXPECT_GT(Time::timeAsDouble(), 0);
}

}  // namespace
