#include "game/foundation/ComponentExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"

namespace {

struct Host : engine::Behaviour {};

TEST(ComponentExtensions, DelayCallWaitsOnTheClockItNames) {
    engine::TestWorld world;
    auto& host = world.CreateObject("Host").AddComponent<Host>();
    engine::Time::timeScale = 0;  // game time stands still
    int gameCalls = 0, realCalls = 0;
    ComponentExtensions::DelayCall(&host, 0.5f, engine::Action(&gameCalls, [&gameCalls] { ++gameCalls; }), false);
    ComponentExtensions::DelayCall(&host, 0.5f, engine::Action(&realCalls, [&realCalls] { ++realCalls; }), true);

    world.RunUntilRealTime(0.45);
    EXPECT_EQ(realCalls, 0);
    world.RunUntilRealTime(0.55);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);

    engine::Time::timeScale = 1;
    world.RunSeconds(0.6);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST(ComponentExtensions, SwitchingTheObjectOffEndsTheWaitWithoutTheCall) {
    engine::TestWorld world;
    auto& go = world.CreateObject("Host");
    auto& host = go.AddComponent<Host>();
    int calls = 0;
    ComponentExtensions::DelayCall(&host, 0.2f, engine::Action(&calls, [&calls] { ++calls; }));
    world.RunSeconds(0.1);
    go.SetActive(false);
    world.RunSeconds(0.1);
    go.SetActive(true);
    world.RunSeconds(0.5);
    EXPECT_EQ(calls, 0);

    EXPECT_FALSE(ComponentExtensions::DelayCall(nullptr, 0.1f, {}));
    EXPECT_TRUE(world.LoggedError("DelayCall needs a component"));
}

}  // namespace
