#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestWorld.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct Box {
    float x = 0, y = 0;
    Tween X(float to, float d) {
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, to, d).SetEase(Ease::Linear);
    }
    Tween Y(float to, float d) {
        return Tweens::To([this] { return y; }, [this](float v) { y = v; }, to, d).SetEase(Ease::Linear);
    }
};

}  // namespace

TEST(Sequence, AppendJoinInsertIntervalsAndCallbacks) {
    TestWorld world;
    Box b;
    std::vector<std::string> log;
    auto seq = Tweens::Sequence()
                   .Append(b.X(10, 0.5f))                 // 0.0 - 0.5
                   .Join(b.Y(5, 0.25f))                   // 0.0 - 0.25
                   .AppendInterval(0.25f)                 // 0.5 - 0.75
                   .AppendCallback([&] { log.push_back("at 0.75"); })
                   .Append(b.X(0, 0.5f))                  // 0.75 - 1.25
                   .InsertCallback(0.1f, [&] { log.push_back("at 0.1"); })
                   .OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    world.RunUntilGameTime(0.25);
    EXPECT_NEAR(b.x, 5, 0.2f);
    EXPECT_EQ(b.y, 5.f);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.1"}));
    world.RunUntilGameTime(0.7);
    EXPECT_EQ(b.x, 10.f);
    world.RunUntilGameTime(1.0);
    EXPECT_NEAR(b.x, 5, 0.4f) << "the second move starts from where the first ended";
    EXPECT_EQ(log.size(), 2u);
    world.RunUntilGameTime(1.3);
    EXPECT_EQ(b.x, 0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.1", "at 0.75", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, PrependShiftsTheTimeline) {
    TestWorld world;
    Box b;
    auto seq = Tweens::Sequence().Append(b.X(1, 0.2f)).PrependInterval(0.3f).Prepend(b.Y(1, 0.1f));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.6f);
    world.RunUntilGameTime(0.12);
    EXPECT_EQ(b.y, 1.f);
    EXPECT_EQ(b.x, 0.f);
    world.RunUntilGameTime(0.5);
    EXPECT_GT(b.x, 0.f);
    world.RunUntilGameTime(0.62);
    EXPECT_EQ(b.x, 1.f);
}

TEST(Sequence, ChildrenInsertedAtZeroRunTogetherWithTheirDelays) {
    TestWorld world;
    Box b;
    auto seq = Tweens::Sequence();
    seq.Insert(0, b.X(1, 0.2f));
    seq.Insert(0, b.Y(1, 0.2f).SetDelay(0.3f));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    world.RunUntilGameTime(0.25);
    EXPECT_EQ(b.x, 1.f);
    EXPECT_EQ(b.y, 0.f);
    world.RunUntilGameTime(0.55);
    EXPECT_EQ(b.y, 1.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, EmptySequenceCompletesAtOnce) {
    TestWorld world;
    int completes = 0;
    auto seq = Tweens::Sequence().OnComplete([&] { ++completes; });
    world.Step();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, RestartLoopsRewindChildrenYoyoPlaysBack) {
    TestWorld world;
    Box b;
    int callbacks = 0, steps = 0, childCompletes = 0;
    auto seq = Tweens::Sequence()
                   .Append(b.X(10, 0.5f).OnComplete([&] { ++childCompletes; }))
                   .AppendCallback([&] { ++callbacks; })
                   .SetLoops(3, LoopType::Restart)
                   .OnStepComplete([&] { ++steps; });
    world.RunUntilGameTime(0.75);
    EXPECT_NEAR(b.x, 5, 0.4f) << "back at the start for the second loop";
    world.RunUntilGameTime(1.6);
    EXPECT_EQ(b.x, 10.f);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(childCompletes, 3);
    EXPECT_FALSE(seq.IsActive());

    Box c;
    auto yoyo = Tweens::Sequence().Append(c.X(10, 0.5f)).SetLoops(2, LoopType::Yoyo);
    world.RunUntilGameTime(Time::timeAsDouble() + 0.75);
    EXPECT_NEAR(c.x, 5, 0.4f) << "on the way back";
    world.RunUntilGameTime(Time::timeAsDouble() + 0.3);
    EXPECT_EQ(c.x, 0.f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST(Sequence, KilledFromAChildCallbackAndCompletedFromOutside) {
    TestWorld world;
    Box b;
    Sequence seq;
    int kills = 0;
    bool secondRan = false;
    seq = Tweens::Sequence()
              .Append(b.X(1, 0.2f).OnComplete([&] { seq.Kill(); }))
              .Append(b.Y(1, 0.2f).OnStart([&] { secondRan = true; }))
              .OnKill([&] { ++kills; });
    world.RunSeconds(0.6);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(kills, 1);

    Box c;
    int completes = 0;
    auto whole = Tweens::Sequence().Append(c.X(3, 1)).Append(c.Y(4, 1)).OnComplete([&] { ++completes; });
    world.RunSeconds(0.5);
    whole.Complete();
    EXPECT_EQ(c.x, 3.f);
    EXPECT_EQ(c.y, 4.f);
    EXPECT_EQ(completes, 1);
}

TEST(Sequence, ATweenJoinsOneSequenceBeforeItStarts) {
    TestWorld world;
    Box b;
    auto running = b.X(1, 1);
    world.Step();
    auto seq = Tweens::Sequence().Append(running);
    EXPECT_TRUE(world.LoggedError("joins one sequence only"));
    EXPECT_EQ(seq.Duration(), 0.f);

    auto child = b.Y(1, 1);
    auto first = Tweens::Sequence().Append(child);
    auto second = Tweens::Sequence().Append(child);
    EXPECT_EQ(second.Duration(), 0.f);
    EXPECT_TRUE(child.IsNested());
    child.Kill();
    EXPECT_TRUE(child.IsActive()) << "a nested tween goes with its sequence";
    first.Kill();
    EXPECT_FALSE(child.IsActive());

    auto endless = Tweens::Sequence().Append(b.X(2, 0.5f).SetLoops(-1));
    EXPECT_FLOAT_EQ(endless.Duration(), 0.5f);
    EXPECT_TRUE(world.LoggedWarning("Endless loops are not allowed inside a sequence"));

    world.Step();
    auto late = Tweens::Sequence().AppendInterval(1);
    world.Step();
    late.Append(b.Y(0, 1));
    EXPECT_TRUE(world.LoggedError("can only be built before it starts"));
}

TEST(Sequence, KillByTargetReachesSequencesOfThatTarget) {
    TestWorld world;
    Transform* t = &world.CreateObject("Shaker").transform();
    auto seq = Tweens::Sequence()
                   .Append(Tweens::LocalRotate(t, {0, 0, 15}, 0.1f))
                   .Append(Tweens::LocalRotate(t, {0, 0, -15}, 0.2f))
                   .Append(Tweens::LocalRotate(t, {0, 0, 0}, 0.1f));
    world.RunSeconds(0.15);
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_FALSE(seq.IsActive());
}
