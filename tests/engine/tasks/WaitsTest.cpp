#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/TestWorld.h"
#include "engine/tasks/Task.h"

using namespace engine;

namespace {

auto owning = [p = std::make_shared<bool>(true)] { return *p; };
auto plain = [] { return true; };

// A lambda that owns something cannot be made inside the await (the compiler would free what it
// captures twice); one made before it, or a std::function, can.
static_assert(!std::is_constructible_v<WaitUntil, decltype(owning)>);
static_assert(!std::is_constructible_v<WaitWhile, decltype(owning)>);
static_assert(std::is_constructible_v<WaitUntil, decltype(plain)>);
static_assert(std::is_constructible_v<WaitUntil, std::function<bool()>>);
static_assert(std::is_constructible_v<WaitWhile, std::function<bool()>&>);

struct Host : Behaviour {};

std::function<bool()> IsSet(std::shared_ptr<bool> flag) {
    return [flag] { return *flag; };
}

Routine WaitOn(std::shared_ptr<bool> flag, bool& done) {
    co_await WaitUntil(IsSet(flag));
    std::function<bool()> unset = [flag] { return !*flag; };
    co_await WaitWhile(unset);
    done = true;
}

Task<> TaskWaitOn(std::shared_ptr<bool> flag, bool& done) {
    co_await WaitUntil(IsSet(flag));
    done = true;
}

}  // namespace

TEST(Waits, AConditionThatOwnsStateIsKeptExactlyAsLongAsTheWait) {
    TestWorld world;
    auto& host = world.CreateObject("Host").AddComponent<Host>();
    auto flag = std::make_shared<bool>(false);
    bool routineDone = false, taskDone = false;
    host.StartCoroutine(WaitOn(flag, routineDone));
    TaskWaitOn(flag, taskDone).Forget();
    world.RunFrames(2);
    EXPECT_FALSE(routineDone || taskDone);
    EXPECT_GT(flag.use_count(), 1) << "the waits hold the flag";
    *flag = true;
    world.RunFrames(2);
    EXPECT_TRUE(routineDone && taskDone);
    EXPECT_EQ(flag.use_count(), 1) << "and let go of it once, when they end";
}
