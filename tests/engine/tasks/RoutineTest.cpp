#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/TestWorld.h"
#include "engine/tasks/Routine.h"

using namespace engine;

namespace {

struct Host : Behaviour {
    std::vector<std::string> log;
    Routine Steps(TimeMode mode, float wait) {
        log.push_back("begin");
        co_await WaitForSeconds(wait, mode);
        log.push_back("after wait");
        co_await NextFrame{};
        log.push_back("next frame");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await WaitForSeconds(0.1f);
        log.push_back("inner done");
    }
    Routine Outer() {
        log.push_back("outer");
        co_await Inner();
        log.push_back("outer done");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine Thrower() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    Routine StopsItself() {
        log.push_back("one");
        StopAllCoroutines();
        co_await NextFrame{};
        log.push_back("never");
    }
};

}  // namespace

TEST(Routine, FirstStepRunsAtOnceThenWaitsOnItsClock) {
    struct Case {
        TimeMode mode;
        float timeScale;
        bool resumes;
    };
    for (auto c : {Case{TimeMode::Game, 1, true}, Case{TimeMode::Real, 1, true}, Case{TimeMode::Game, 0, false},
                   Case{TimeMode::Real, 0, true}}) {
        TestWorld world;
        auto& h = world.CreateObject("H").AddComponent<Host>();
        Time::timeScale = c.timeScale;
        h.StartCoroutine(h.Steps(c.mode, 0.5f));
        EXPECT_EQ(h.log, (std::vector<std::string>{"begin"}));
        world.RunUntilRealTime(0.48);
        EXPECT_EQ(h.log.size(), 1u);
        world.RunUntilRealTime(0.5);
        EXPECT_EQ(h.log.size(), c.resumes ? 2u : 1u) << "mode " << int(c.mode) << " scale " << c.timeScale;
        if (c.resumes) {
            world.Step();
            EXPECT_EQ(h.log.back(), "next frame");
        }
    }
}

TEST(Routine, ZeroWaitResumesOnTheNextFrame) {
    TestWorld world;
    auto& h = world.CreateObject("H").AddComponent<Host>();
    h.StartCoroutine(h.Steps(TimeMode::Game, 0));
    EXPECT_EQ(h.log.size(), 1u);
    world.Step();
    EXPECT_EQ(h.log.size(), 2u);
}

TEST(Routine, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    TestWorld world;
    auto& h = world.CreateObject("H").AddComponent<Host>();
    h.StartCoroutine(h.Outer());
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer", "inner"}));
    world.RunUntilGameTime(0.11);
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

TEST(Routine, StopsByHandleOnDeactivationAndOnDestroy) {
    enum How { ByHandle, Deactivate, DestroyHost, StopAll };
    for (How how : {ByHandle, Deactivate, DestroyHost, StopAll}) {
        TestWorld world;
        auto& go = world.CreateObject("H");
        auto& h = go.AddComponent<Host>();
        auto handle = h.StartCoroutine(h.Forever());
        world.RunFrames(2);
        EXPECT_EQ(h.log.size(), 3u);
        EXPECT_TRUE(h.IsRunning(handle));
        auto before = h.log.size();
        switch (how) {
            case ByHandle: h.StopCoroutine(handle); break;
            case Deactivate: go.SetActive(false); break;
            case DestroyHost: Object::DestroyImmediate(&h); break;
            case StopAll: h.StopAllCoroutines(); break;
        }
        if (how != DestroyHost) {
            world.RunFrames(3);
            EXPECT_EQ(h.log.size(), before) << how;
            EXPECT_FALSE(h.IsRunning(handle));
            if (how == Deactivate) {
                go.SetActive(true);
                world.RunFrames(2);
                EXPECT_EQ(h.log.size(), before) << "a stopped routine stays stopped";
            }
        } else {
            world.RunFrames(3);  // would touch freed memory under the sanitizer if it went on
        }
    }
}

TEST(Routine, AStepThatStopsItsOwnRoutineEndsItSafely) {
    TestWorld world;
    auto& h = world.CreateObject("H").AddComponent<Host>();
    h.StartCoroutine(h.StopsItself());
    world.RunFrames(3);
    EXPECT_EQ(h.log, (std::vector<std::string>{"one"}));
}

TEST(Routine, ExceptionEndsTheRoutineWithAnErrorNamingTheHost) {
    TestWorld world;
    auto& h = world.CreateObject("Thrower").AddComponent<Host>();
    h.StartCoroutine(h.Thrower());
    world.RunFrames(3);
    EXPECT_TRUE(world.LoggedError("routine failed"));
    EXPECT_TRUE(world.LoggedError("'Thrower'"));
}

TEST(Routine, WaitUntilIsCheckedOncePerFrame) {
    TestWorld world;
    auto& h = world.CreateObject("H").AddComponent<Host>();
    int checks = 0;
    bool flag = false;
    bool done = false;
    auto body = [](Host&, int& checks, bool& flag, bool& done) -> Routine {
        auto raised = [&] {
            ++checks;
            return flag;
        };
        co_await WaitUntil(raised);
        done = true;
    };
    h.StartCoroutine(body(h, checks, flag, done));
    world.RunFrames(3);
    EXPECT_EQ(checks, 4);  // once at the wait, then once a frame
    flag = true;
    world.Step();
    EXPECT_TRUE(done);
}

TEST(Routine, InactiveHostRefusesToStart) {
    TestWorld world;
    auto& go = world.CreateObject("Off");
    auto& h = go.AddComponent<Host>();
    go.SetActive(false);
    auto handle = h.StartCoroutine(h.Forever());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(world.LoggedError("inactive"));
}
