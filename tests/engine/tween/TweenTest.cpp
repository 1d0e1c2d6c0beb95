/*
 * Drives the tween engine through a simulated world and checks what tweens do to plain variables,
 * transforms and their callbacks. A test makes a TestWorld first, creates tweens with getter and
 * setter lambdas over locals, then moves time on by frames or seconds and compares values, handle
 * state and the order of logged callbacks. Frames last 1/60 s, so tolerances and time margins are
 * chosen around that step. The default ease and the time scale are static state, which is why
 * tests that change them also put them back or run in a world of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TestWorld.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Stands in for a renderer: a component with one animated value of its own.
struct Fader : Behaviour {
    float alpha = 1;
};

// The fader's address is the tween's target, so Kill and IsTweening find the tween by &f and not
// by the object's transform. Both lambdas hold a reference to the fader.
Tween FadeTo(Fader& f, float to, float duration) {
    return Tweens::To(&f, [&f] { return f.alpha; }, [&f](float a) { f.alpha = a; }, to, duration);
}

// Records the callbacks of a tween in order.
struct Calls {
    std::vector<std::string> log;
    int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
    // The four callbacks capture this, so a Calls must stay in place until its tween has ended;
    // tests declare it before the tween. OnUpdate is left free for a test to set itself.
    template <class T>
    void Watch(T& t) {
        t.OnStart([this] { log.push_back("start"); })
            .OnStepComplete([this] { log.push_back("step"); })
            .OnComplete([this] { log.push_back("complete"); })
            .OnKill([this] { log.push_back("kill"); });
    }
};

struct Awaiter : Behaviour {
    bool resumed = false;
    // Takes the handle by value, so the coroutine keeps its own copy across the suspension. The
    // flag is set however the wait ends, by completion, kill or loss of the target.
    Routine Wait(Tween t) {
        co_await t.WaitForCompletion();
        resumed = true;
    }
};

// Awaits the sequence directly from a task instead of a coroutine run by a behaviour. The flag
// behind done must outlive the task, because it is written only after the wait.
Task<> AwaitInTask(Sequence seq, bool* done) {
    co_await seq;
    *done = true;
}

}  // namespace

TEST(Tween, FloatGoesFromCurrentToEndWithTheDefaultEase) {
    TestWorld world;
    // Checked before anything else, since the expected numbers below depend on it and the second
    // half of the test changes it.
    EXPECT_EQ(Tweens::defaultEase, Ease::OutQuad);
    float x = 2;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 6.f, 1.f);
    world.RunUntilGameTime(0.5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so x should be 2 + 4 * 0.75 = 5, where a
    // linear ease would give 4.
    EXPECT_NEAR(x, 2 + 4 * Easing::Evaluate(Ease::OutQuad, 0.5f), 1e-4f);
    world.RunUntilGameTime(1.0);
    EXPECT_EQ(x, 6.f);
    EXPECT_FALSE(t.IsActive());

    // The default is a static, so it has to be set before the tween that should pick it up is
    // made.
    Tweens::defaultEase = Ease::Linear;
    x = 0;
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f);
    // The clock already stands at 1.0, so 1.5 is halfway through this one-second tween.
    world.RunUntilGameTime(1.5);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    // Restored for the tests that run later in the same process. The checks above are EXPECTs,
    // which do not return early, so this line is reached even when one fails.
    Tweens::defaultEase = Ease::OutQuad;
}

TEST(Tween, CreatedInAFrameItStartsThereAndEndsAfterItsDuration) {
    TestWorld world;
    world.RunFrames(3);
    float x = 0;
    // Taken after three frames, so the duration is measured from a creation time other than zero
    // and a tween counted from the world's start would show up.
    double created = Time::timeAsDouble();
    double completedAt = -1;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 0.5f)
                 .SetEase(Ease::Linear)
                 .OnComplete([&] { completedAt = Time::timeAsDouble(); });
    world.Step();
    // The expected value is 10 * (1/60) / 0.5 = 0.333: the frame that follows creation already
    // counts in full.
    EXPECT_NEAR(x, 10 * (1.0 / 60) / 0.5, 1e-4) << "one frame of progress after one frame";
    world.RunUntil([&] { return !t.IsActive(); });
    EXPECT_NEAR(completedAt - created, 0.5, 1e-6);
}

TEST(Tween, ZeroDurationCompletesOnItsFirstUpdate) {
    TestWorld world;
    float x = 0;
    Calls calls;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 3.f, 0.f);
    calls.Watch(t);
    EXPECT_EQ(x, 0.f) << "nothing happens before the tween phase";
    world.Step();
    EXPECT_EQ(x, 3.f);
    // Even without any duration the whole chain of callbacks runs once and in order, inside a
    // single step.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, LoopsAndTheirCallbacks) {
    const struct {
        // Zero loops is a valid input and behaves as one loop, which is why the test works with
        // max(1, loops) below.
        int loops;
        LoopType type;
        // The value left after the last loop. Yoyo ends at the start value after an even count and
        // at the end value after an odd one; Incremental adds 10 per loop, so three loops reach
        // 30.
        float end;
        int steps;
    } cases[] = {
        {1, LoopType::Restart, 10, 1},   {0, LoopType::Restart, 10, 1},   {3, LoopType::Restart, 10, 3},
        {2, LoopType::Yoyo, 0, 2},       {3, LoopType::Yoyo, 10, 3},      {3, LoopType::Incremental, 30, 3},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops of type " << static_cast<int>(c.type));
        TestWorld world;
        float x = 0;
        Calls calls;
        auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type);
        calls.Watch(t);
        int loops = std::max(1, c.loops);
        EXPECT_FLOAT_EQ(t.Duration(), 0.5f * loops);
        // A quarter into the second loop.
        if (loops > 1) {
            // 0.625 s is 0.5 + 0.125, so the second loop has moved 2.5 of its 10. Restart shows
            // 2.5, Yoyo runs back to 10 - 2.5 = 7.5 and Incremental builds on the first loop to
            // 12.5.
            world.RunUntilGameTime(0.625);
            float expected = c.type == LoopType::Restart ? 2.5f : c.type == LoopType::Yoyo ? 7.5f : 12.5f;
            // The moment falls at 37.5 frames, so x can be half a frame off. A frame moves it by
            // 0.33 and half of that is 0.17, just within the tolerance.
            EXPECT_NEAR(x, expected, 0.2f);
            EXPECT_EQ(calls.Count("step"), 1);
        }
        world.RunUntilGameTime(0.5 * loops + 0.1);
        EXPECT_FLOAT_EQ(x, c.end);
        EXPECT_EQ(calls.Count("start"), 1);
        EXPECT_EQ(calls.Count("step"), c.steps);
        EXPECT_EQ(calls.Count("complete"), 1);
        // Stops this test here if nothing was logged, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(calls.log.empty());
        EXPECT_EQ(calls.log.back(), "kill");
    }
}

TEST(Tween, EndlessLoopRunsUntilKilledAndCannotBeCompleted) {
    TestWorld world;
    float x = 0;
    Calls calls;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    calls.Watch(t);
    // Ten loops of 0.5 s end at 5.0; the extra 0.01 s puts the clock past the tenth boundary
    // without coming near the eleventh.
    world.RunUntilGameTime(5.01);
    EXPECT_EQ(calls.Count("step"), 10);
    // An endless tween has no total length and reports -1 instead, so code that adds up durations
    // must check for it.
    EXPECT_EQ(t.Duration(), -1.f);
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(calls.Count("complete"), 0);
    t.Kill(true);  // completing is impossible, so it is only killed
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls.Count("complete"), 0);
    EXPECT_EQ(calls.Count("kill"), 1);
}

TEST(Tween, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    TestWorld world;
    float x = 0;
    bool started = false;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f)
                 .SetEase(Ease::Linear)
                 .SetDelay(0.5f)
                 .OnStart([&] { started = true; });
    world.RunUntilGameTime(0.3);
    EXPECT_FALSE(started);
    // Changed while the delay still runs, so the getter has to be read when the delay ends at 0.5
    // and not at creation.
    x = 4;  // moved by someone else during the delay
    world.RunUntilGameTime(1.0);
    EXPECT_TRUE(started);
    // At 1.0 the tween is halfway from 4 to 10, which is 7. With the start value taken at creation
    // it would be 5, well outside the tolerance.
    EXPECT_NEAR(x, 4 + 6 * 0.5f, 0.15f);
    world.RunUntilGameTime(1.6);
    EXPECT_EQ(x, 10.f);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, RelativeAndFromModes) {
    TestWorld world;
    Vector3 p{1, 1, 0};
    auto get = [&] { return p; };
    auto set = [&](Vector3 v) { p = v; };
    Tweens::To(get, set, Vector3{2, 0, 0}, 0.5f).SetRelative();
    world.RunUntilGameTime(0.6);
    // The end value is an offset here: (1,1,0) + (2,0,0) = (3,1,0).
    EXPECT_EQ(p, (Vector3{3, 1, 0}));

    // From the end value back to where it stands; applied at once.
    Tweens::To(get, set, Vector3{0, 0, 0}, 0.5f).From();
    // Read without a step in between: From() writes the starting value during the call itself.
    EXPECT_EQ(p, (Vector3{0, 0, 0}));
    world.RunUntilGameTime(1.2);
    EXPECT_EQ(p, (Vector3{3, 1, 0}));

    // From a given value; relative From offsets it from where it stands.
    Tweens::To(get, set, Vector3{5, 5, 5}, 0.5f).From(Vector3{-1, 0, 0}, true);
    // The offset applies to the start only: (3,1,0) + (-1,0,0) = (2,1,0). The end stays the
    // absolute (5,5,5) given to To().
    EXPECT_EQ(p, (Vector3{2, 1, 0}));
    world.RunUntilGameTime(1.8);
    EXPECT_EQ(p, (Vector3{5, 5, 5}));
}

TEST(Tween, GameClockStopsAtTimeScaleZeroRealClockGoesOn) {
    TestWorld world;
    Time::timeScale = 0;
    float game = 0, real = 0;
    bool gameCall = false, realCall = false;
    Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1.f, 0.5f);
    // SetUpdate(true) moves this tween to the real clock; the matching switch for a delayed call
    // is the last argument below.
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.f, 0.5f).SetUpdate(true);
    Tweens::DelayedCall(0.5f, [&] { gameCall = true; });
    Tweens::DelayedCall(0.5f, [&] { realCall = true; }, true);
    // Waits on real time because game time does not advance at scale zero, so a wait for a game
    // time would not be met.
    world.RunUntilRealTime(1.0);
    EXPECT_EQ(game, 0.f);
    EXPECT_FALSE(gameCall);
    EXPECT_EQ(real, 1.f);
    EXPECT_TRUE(realCall);
    Time::timeScale = 1;
    // The game-clock tween has made no progress so far and still needs its full 0.5 s; 0.55 leaves
    // a few frames to spare.
    world.RunSeconds(0.55);
    EXPECT_EQ(game, 1.f);
    EXPECT_TRUE(gameCall);
}

TEST(Tween, SpeedBasedDurationAndZeroSpeedRefused) {
    TestWorld world;
    Vector3 p{0, 0, 0};
    auto get = [&] { return p; };
    auto set = [&](Vector3 v) { p = v; };
    // 3 units at 2 units a second.
    auto t = Tweens::To(get, set, Vector3{3, 0, 0}, 2.f).SetSpeedBased();
    world.RunUntilGameTime(1.45);
    EXPECT_TRUE(t.IsActive());
    // Read while the tween is still active, as the handle has nothing to report once the tween has
    // ended. The length is 3 / 2 = 1.5 s.
    EXPECT_FLOAT_EQ(t.Duration(), 1.5f);
    world.RunUntilGameTime(1.5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(p, (Vector3{3, 0, 0}));

    bool completed = false;
    // The speed is zero, so a duration would mean dividing by zero. The tween ends with an error,
    // without a completion callback and without writing p.
    auto z = Tweens::To(get, set, Vector3{9, 0, 0}, 0.f).SetSpeedBased().OnComplete([&] { completed = true; });
    world.Step();
    EXPECT_TRUE(world.LoggedError("Tween speed must be greater than zero"));
    EXPECT_FALSE(z.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(p, (Vector3{3, 0, 0})) << "no move, and no NaN";

    EXPECT_FLOAT_EQ(Tweens::DurationForSpeed(3, 2), 1.5f);
    // A result of -1 marks a speed that gives no usable duration, so callers must test for it
    // before using the number.
    EXPECT_EQ(Tweens::DurationForSpeed(3, 0), -1.f);
    float neg = 0;
    // A negative or NaN duration is refused at creation: the returned handle is inactive straight
    // away, with no step needed.
    EXPECT_FALSE(Tweens::To([&] { return neg; }, [&](float v) { neg = v; }, 1.f, -1.f).IsActive());
    EXPECT_FALSE(Tweens::To([&] { return neg; }, [&](float v) { neg = v; }, 1.f, std::nanf("")).IsActive());
    EXPECT_TRUE(world.LoggedError("Tween duration must be a number not below zero"));
}

TEST(Tween, KillAndCompleteSemantics) {
    TestWorld world;
    float x = 0;
    // Each block passes in a Calls of its own and ends its tween before that Calls goes out of
    // scope, because the callbacks point into it.
    auto make = [&](Calls& calls) {
        auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f).SetEase(Ease::Linear);
        calls.Watch(t);
        return t;
    };
    {
        Calls calls;
        auto t = make(calls);
        world.RunSeconds(0.5);
        float where = x;
        t.Kill();
        world.RunSeconds(0.1);
        EXPECT_EQ(x, where) << "a kill leaves the value where it is";
        EXPECT_EQ(calls.log, (std::vector<std::string>{"start", "kill"}));
    }
    {
        x = 0;
        Calls calls;
        auto t = make(calls);
        world.RunSeconds(0.2);
        t.Kill(true);
        EXPECT_EQ(x, 10.f);
        // Killing with completion finishes the running loop first, so step and complete are logged
        // before kill.
        EXPECT_EQ(calls.log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
        t.Kill(true);
        t.Complete();
        EXPECT_EQ(calls.log.size(), 4u) << "a finished tween ignores further calls";
    }
    {
        x = 0;
        Calls calls;
        auto t = make(calls);
        t.Complete();  // before its first update: starts and ends at once
        EXPECT_EQ(x, 10.f);
        // The start callback still comes first although no update has run, so code that sets
        // things up in OnStart can count on it.
        EXPECT_EQ(calls.log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    }
    {
        x = 0;
        auto a = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f);
        float y = 0;
        auto b = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 10.f, 1.f).SetLoops(-1);
        EXPECT_EQ(Tweens::TotalActiveTweens(), 2);
        // The result counts the tweens that were completed. The endless one has no end to go to,
        // so it is skipped and left running for KillAll.
        EXPECT_EQ(Tweens::CompleteAll(), 1);
        EXPECT_EQ(x, 10.f);
        EXPECT_TRUE(b.IsActive());
        EXPECT_EQ(Tweens::KillAll(), 1);
        EXPECT_FALSE(b.IsActive());
        EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
        (void)a;
    }
}

TEST(Tween, PauseHoldsTheClock) {
    TestWorld world;
    float x = 0;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f).SetEase(Ease::Linear);
    world.RunSeconds(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    float held = x;
    world.RunSeconds(1);
    EXPECT_EQ(x, held);
    t.Play();
    // 0.25 s before the pause and 0.8 s after it make 1.05 s of running time, enough for the
    // one-second tween. The second spent paused adds nothing.
    world.RunSeconds(0.8);
    EXPECT_EQ(x, 10.f);
}

TEST(Tween, KillFromInsideCallbacksIsSafe) {
    TestWorld world;
    float x = 0, y = 0;
    int updates = 0;
    Tween self;
    // The lambda refers to the variable self, which is assigned before the first step; a copy
    // captured here would still be the empty handle.
    self = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    Tween other = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 10.f, 1.f);
    Tween killer = Tweens::DelayedCall(0.1f, [&] {
        other.Kill();
        // Ends tweens while the engine is in the middle of updating them, including the one whose
        // callback is on the stack.
        Tweens::KillAll();  // the running delayed call among them
    });
    // Runs past the full second of both tweens, so a killed tween that still got updates would
    // raise the count or bring y to 10.
    world.RunSeconds(1.5);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(killer.IsActive());
    EXPECT_LT(y, 10.f);

    // Completing itself from its own update ends it once.
    int completes = 0;
    Tween c;
    // The setter completes the tween, and completing writes the end value through the same setter,
    // which calls Complete() again. The count of one below shows that this nesting does not finish
    // it twice.
    c = Tweens::Float(0, 1, 1, [&](float) { c.Complete(); }).OnComplete([&] { ++completes; });
    world.RunFrames(3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(c.IsActive());
}

TEST(Tween, KillByTargetLeavesOtherTargetsAlone) {
    TestWorld world;
    auto& go = world.CreateObject("Sprite");
    auto& fader = go.AddComponent<Fader>();
    Transform* t = &go.transform();
    auto move = Tweens::Move(t, {5, 0, 0}, 1.f);
    auto scale = Tweens::Scale(t, 2.f, 1.f);
    // Targets the component and not the transform, so killing by transform must pass it over
    // although both belong to one object.
    auto fade = FadeTo(fader, 0.f, 1.f);
    auto byId = Tweens::DelayedCall(1.f, [] {}).SetId("popup");
    auto byIntId = Tweens::DelayedCall(1.f, [] {}).SetId(7);
    world.RunSeconds(0.2);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // Two is the move and the scale. The delayed calls were given no target and are reached
    // through their ids instead.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(fade.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::KillById("popup"), 1);
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_FALSE(byId.IsActive());
    EXPECT_FALSE(byIntId.IsActive());
    EXPECT_EQ(Tweens::Kill(nullptr), 0) << "null matches nothing";
    // The fade already ran for 0.2 s, so this second takes it past its end and shows that it was
    // not disturbed.
    world.RunSeconds(1);
    EXPECT_EQ(fader.alpha, 0.f);
    // Kill with completion leaves the target at the end.
    Tweens::Move(t, {0, 7, 0}, 1.f);
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    // The tween has not had an update yet, so the position can only come from the completion done
    // by Kill.
    EXPECT_EQ(t->position(), (Vector3{0, 7, 0}));
}

TEST(Tween, TargetDestroyedMidTweenDiesSilently) {
    TestWorld world;
    auto& go = world.CreateObject("Mover");
    // Lives on another object, so that destroying the mover does not take the waiting coroutine
    // with it.
    auto& awaiter = world.CreateObject("Waiter").AddComponent<Awaiter>();
    Calls calls;
    auto t = Tweens::Move(&go.transform(), {5, 0, 0}, 1.f);
    calls.Watch(t);
    // The sequence itself has no target; only the jump inside it does. It still has to end once
    // that target is gone.
    auto seq = Tweens::Sequence().Append(Tweens::LocalJump(&go.transform(), {1, 0, 0}, 1, 1, 1.f));
    awaiter.StartCoroutine(awaiter.Wait(t));
    world.RunSeconds(0.3);
    Object::DestroyImmediate(&go);
    EXPECT_FALSE(t.IsActive()) << "reads as gone at once";
    world.RunSeconds(1.5);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(awaiter.resumed);
    // Neither complete nor kill is logged: with the target gone the remaining callbacks are
    // dropped, yet the waiting coroutine above is resumed.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"start"}));
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1).IsActive());
    EXPECT_TRUE(world.LoggedError("target transform is missing"));
}

// A callback that destroys the target ends the tween there: the callbacks after it in the same
// update (step, complete) do not run.
TEST(Tween, TargetDestroyedByItsOwnUpdateCallbackEndsTheTweenAtOnce) {
    TestWorld world;
    auto& go = world.CreateObject("Doomed");
    Calls calls;
    auto t = Tweens::LocalMoveX(&go.transform(), 1.f, 0.1f);
    calls.Watch(t);
    t.OnUpdate([&] {
        // True on the last update only, since elapsed time reaches 0.1 there. The small margin
        // allows for rounding in the summed frame times.
        if (t.Elapsed() >= 0.1f - 1e-4f) Object::DestroyImmediate(&go);
    });
    world.RunSeconds(0.5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls.log, (std::vector<std::string>{"start"}));
}

TEST(Tween, KeepsRunningWhileTheObjectIsInactive) {
    TestWorld world;
    auto& go = world.CreateObject("Hidden");
    go.SetActive(false);
    Tweens::LocalMove(&go.transform(), {2, 0, 0}, 0.5f);
    world.RunSeconds(0.6);
    // An inactive object still counts as a living target; only destruction ends a tween.
    EXPECT_EQ(go.transform().localPosition(), (Vector3{2, 0, 0}));
}

TEST(Tween, TwoTweensOnOnePropertyTheLaterWins) {
    TestWorld world;
    auto& go = world.CreateObject("Both");
    Transform* t = &go.transform();
    auto first = Tweens::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear);
    auto second = Tweens::LocalMoveX(t, -10.f, 1.f).SetEase(Ease::Linear);
    world.RunSeconds(0.5);
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // Both tweens write x in the same frame, first about 5 and then about -5. The one created
    // later writes last, so its value is what remains.
    EXPECT_NEAR(t->localPosition().x, -5.f, 0.2f);
    world.RunSeconds(0.6);
    EXPECT_EQ(t->localPosition().x, -10.f);
}

TEST(Tween, StaleHandleNeverReachesTheRecycledSlot) {
    TestWorld world;
    float x = 0, y = 0;
    // With no duration it ends on the next step, which frees its slot for the tween made below.
    auto old = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.f);
    world.Step();
    ASSERT_FALSE(old.IsActive());
    int yCompletes = 0;
    auto fresh = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.f, 1.f).OnComplete([&] { ++yCompletes; });
    EXPECT_EQ(fresh.index(), old.index()) << "the slot is reused";
    // The index alone cannot tell the two handles apart. The generation does, and it is what makes
    // calls through the old handle have no effect.
    EXPECT_NE(fresh.generation(), old.generation());
    EXPECT_FALSE(old == fresh);
    old.Kill();
    old.Complete();
    old.Pause();
    old.SetLoops(5);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    // Still 1, so the SetLoops(5) made through the old handle did not land on the new tween.
    EXPECT_EQ(fresh.Loops(), 1);
    world.RunSeconds(1.1);
    EXPECT_EQ(y, 1.f);
    EXPECT_EQ(yCompletes, 1);
    // A default handle refers to no tween and may be asked and killed like an ended one.
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill();
}

TEST(Tween, ARecycledSlotKeepsNothingOfItsLastTween) {
    TestWorld world;
    auto& f = world.CreateObject("F").AddComponent<Fader>();
    int oldCalls = 0;
    AnimationCurve steep;
    steep.keys = {{0, 0}, {1, 1}};
    // Sets as many options as possible, so that whatever is not reset when the slot is reused
    // shows up in one of the checks below.
    auto old = FadeTo(f, 0.f, 2.f)
                   .SetLoops(3, LoopType::Yoyo)
                   .SetDelay(0.5f)
                   .SetUpdate(TimeMode::Real)
                   .SetRelative()
                   .SetSnapping()
                   .SetEase(steep)
                   .SetId(7)
                   .SetId("old")
                   .OnStart([&] { ++oldCalls; })
                   .OnUpdate([&] { ++oldCalls; })
                   .OnComplete([&] { ++oldCalls; })
                   .OnKill([&] { ++oldCalls; });
    // Paused before the kill, so a paused flag left in the slot would keep the next tween from
    // playing.
    old.Pause();
    old.Kill();
    // The kill has just run OnKill. Counting from zero here means that any later call must come
    // from a callback left in the slot.
    oldCalls = 0;
    world.Step();

    float x = 0;
    auto fresh = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f);
    ASSERT_EQ(fresh.index(), old.index()) << "the slot is reused";
    EXPECT_EQ(fresh.Loops(), 1);
    EXPECT_EQ(fresh.Delay(), 0.f);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(Tweens::KillById(7), 0);
    EXPECT_EQ(Tweens::KillById("old"), 0);
    EXPECT_FALSE(Tweens::IsTweening(&f));
    Time::timeScale = 0;  // game time stands still: a real-time tween would move
    world.RunSeconds(0.5);
    EXPECT_EQ(x, 0.f);
    Time::timeScale = 1;
    // Half of the duration in game time. A leftover delay of 0.5 s would still hold x at 0, while
    // the default ease brings it to about 7.5.
    world.RunSeconds(0.5);
    // The default ease, not a curve; not relative and not snapped.
    EXPECT_NEAR(x, 10.f * Easing::Evaluate(Tweens::defaultEase, 0.5f), 0.3f);
    // A leftover snapping option would have rounded x to a whole number.
    EXPECT_NE(x, std::round(x));
    world.RunSeconds(0.6);
    EXPECT_EQ(x, 10.f);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_EQ(oldCalls, 0);
}

TEST(Tween, AwaitEndsOnCompletionOnKillAndInTasks) {
    TestWorld world;
    auto& host = world.CreateObject("Host").AddComponent<Awaiter>();
    float x = 0;
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f);
    host.StartCoroutine(host.Wait(t));
    world.RunSeconds(0.3);
    EXPECT_FALSE(host.resumed);
    world.RunSeconds(0.3);
    EXPECT_TRUE(host.resumed);

    auto& host2 = world.CreateObject("Host2").AddComponent<Awaiter>();
    // Five seconds long, so within this test only the kill can end the wait.
    auto killed = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 0.f, 5.f);
    host2.StartCoroutine(host2.Wait(killed));
    world.RunSeconds(0.2);
    EXPECT_FALSE(host2.resumed);
    killed.Kill();
    world.Step();
    EXPECT_TRUE(host2.resumed) << "a kill ends the wait";

    bool taskDone = false;
    auto task = AwaitInTask(Tweens::Sequence().AppendInterval(0.4f), &taskDone);
    // The interval lasts 0.4 s: the wait is still open at 0.3 and has ended by 0.5.
    world.RunSeconds(0.3);
    EXPECT_FALSE(taskDone);
    world.RunSeconds(0.2);
    EXPECT_TRUE(taskDone);
    EXPECT_TRUE(task.IsCompleted());
}

TEST(Tween, IntCountCallsOnEachNewNumberAndCompletesToTheEnd) {
    TestWorld world;
    std::vector<int> seen;
    auto count = Tweens::Int(100, 110, 0.5f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    world.RunSeconds(0.25);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 100);
    // Ten numbers over 30 frames leave most frames without a change. Strictly rising values show
    // that the callback is skipped when the number repeats.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    count.Complete();  // a new count cuts the running one short at its end
    EXPECT_EQ(seen.back(), 110);
    EXPECT_FALSE(count.IsActive());

    int label = 0;
    Tweens::To([&] { return label; }, [&](int v) { label = v; }, 7, 0.3f);
    world.RunSeconds(0.4);
    EXPECT_EQ(label, 7);
}

TEST(Tween, IntCountsAreExactOverTheWholeIntRange) {
    TestWorld world;
    // The two ends of the int range, where adding to or overshooting a count would overflow if it
    // were computed as int.
    constexpr int kTop = std::numeric_limits<int>::max(), kBottom = std::numeric_limits<int>::min();
    const struct {
        int from, to;
        Ease ease;
    } cases[] = {
        {kTop - 1, kTop, Ease::Linear},               // the coin total at the top of the range
        {kTop, kTop - 5, Ease::Linear},
        {16'777'216, 16'777'219, Ease::Linear},       // past 2^24 a float skips odd numbers
        {2'000'000'001, 2'000'000'007, Ease::OutQuad},
        {kBottom, kBottom + 3, Ease::Linear},
        {kTop - 10, kTop, Ease::OutBack},             // overshoots: stops at the top instead
        {kBottom + 10, kBottom, Ease::OutBack},
        {0, kTop, Ease::Linear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        std::vector<int> seen;
        Tweens::Int(c.from, c.to, 0.5f, [&](int v) { seen.push_back(v); }).SetEase(c.ease);
        world.RunSeconds(0.6);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.to);
        // Held as long long, so that the width high - low cannot overflow whichever two ints a
        // case uses.
        long long low = std::min(c.from, c.to), high = std::max(c.from, c.to);
        // OutBack passes its end before settling, so its values may lie outside the two bounds.
        // For that ease only the last value is checked.
        if (c.ease != Ease::OutBack) {
            for (int v : seen) EXPECT_TRUE(v >= low && v <= high) << v;
        }
        // Limited to the linear ease, as an overshooting one turns round and would not keep a
        // single direction.
        for (size_t i = 1; i < seen.size() && c.ease == Ease::Linear; ++i)
            EXPECT_TRUE(c.to > c.from ? seen[i] > seen[i - 1] : seen[i] < seen[i - 1]) << "each step is a new number";
        // Every number of a short count is shown: none is skipped or repeated.
        if (high - low <= 6 && c.ease == Ease::Linear) {
            // At most 6 steps spread over 30 frames give each number about 5 frames, so the full
            // list from start to end must appear.
            std::vector<int> all;
            for (long long n = c.from; n != c.to; n += c.to > c.from ? 1 : -1) all.push_back(static_cast<int>(n));
            all.push_back(c.to);
            EXPECT_EQ(seen, all);
        }
    }

    // A property tween of an int, from its current value and by offset, is exact too.
    int label = kTop - 3;
    Tweens::To([&] { return label; }, [&](int v) { label = v; }, kTop, 0.3f);
    world.RunSeconds(0.4);
    EXPECT_EQ(label, kTop);
    label = 2'000'000'001;
    Tweens::To([&] { return label; }, [&](int v) { label = v; }, 3, 0.3f).SetRelative();
    world.RunSeconds(0.4);
    // Floats near two billion lie 128 apart, so an offset of 3 would be lost if the sum went
    // through a float.
    EXPECT_EQ(label, 2'000'000'004);
    label = 2'000'000'001;
    Tweens::To([&] { return label; }, [&](int v) { label = v; }, 2'000'000'009, 0.3f).From();
    EXPECT_EQ(label, 2'000'000'009) << "From() starts at the end value";
    world.RunSeconds(0.4);
    // From() swaps the ends, so the count returns to the value that label had when the tween was
    // made.
    EXPECT_EQ(label, 2'000'000'001);
}

TEST(Tween, FreeFloatReportsEveryUpdate) {
    TestWorld world;
    std::vector<float> values;
    Tweens::Float(1, 3, 0.1f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    world.RunSeconds(0.2);
    // The run lasts twice as long as the tween, so exactly six values also shows that nothing is
    // reported after the end.
    ASSERT_EQ(values.size(), 6u) << "six frames of 1/60 s";
    // One of six equal frames covers a sixth of the way from 1 to 3, so the first value is 1.333
    // and not the start value.
    EXPECT_NEAR(values.front(), 1 + 2.f / 6, 1e-4f);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
    EXPECT_EQ(values.back(), 3.f);
}

TEST(Tween, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    TestWorld world;
    float x = 0;
    bool completed = false;
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.2f)
        .OnStart([] { throw std::runtime_error("start failed"); })
        .OnComplete([&] { completed = true; });
    float y = 0;
    // Throws partway, once the value passes 0.5. A throwing notification such as OnStart is only
    // logged, but a throwing setter also ends the tween.
    auto bad = Tweens::To([&] { return y; }, [&](float v) {
        if (v > 0.5f) throw std::runtime_error("setter failed");
        y = v;
    }, 1.f, 0.2f);
    world.RunSeconds(0.3);
    EXPECT_TRUE(world.LoggedError("start failed"));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(world.LoggedError("setter failed"));
    EXPECT_FALSE(bad.IsActive()) << "a throwing setter ends its tween";
}

TEST(Tween, CallbackOwnedByADestroyedObjectIsSkipped) {
    TestWorld world;
    auto& owner = world.CreateObject("Owner");
    int calls = 0;
    // The first argument ties the callback to the owner, not the delayed call itself, so the call
    // can come due with nobody left to notify.
    Tweens::DelayedCall(0.1f, [] {}).OnComplete(&owner, [&] { ++calls; });
    Object::DestroyImmediate(&owner);
    world.RunSeconds(0.2);
    EXPECT_EQ(calls, 0);
}

TEST(Tween, ANewEngineStartsClean) {
    Tween kept;
    float x = 0;
    {
        TestWorld first;
        // Ten seconds long, so it is still running when the world goes away. Both x and the handle
        // are declared outside the block, as they are used beyond it.
        kept = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 10.f);
        first.RunFrames(2);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive()) << "the old engine's tweens end with it";
    TestWorld second;
    float y = 0;
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.f, 0.2f);
    second.RunSeconds(0.3);
    EXPECT_EQ(y, 1.f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST(Tween, AThrowOfAnyTypeFromAGetterOrSetterEndsOnlyItsTween) {
    TestWorld world;
    float y = 0, z = 0;
    // Throws an int, which does not derive from std::exception, so a handler for that type alone
    // would miss it.
    auto badSet = Tweens::To([&] { return y; }, [](float v) { if (v > 0.5f) throw 42; }, 1.f, 0.2f);
    // The return type has to be written out: a lambda that only throws would otherwise return void
    // and give the tween no value type.
    auto badGet = Tweens::To([]() -> float { throw 7; }, [](float) {}, 1.f, 0.2f);
    Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.f, 0.2f);
    world.RunSeconds(0.3);
    EXPECT_FALSE(badSet.IsActive());
    EXPECT_FALSE(badGet.IsActive());
    EXPECT_EQ(z, 1.f) << "other tweens go on";
    EXPECT_TRUE(world.LoggedError("unknown exception"));
}
