#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/DelayCallMaster.h"
#include "game/foundation/Timer.h"

using Okv::Common::DelayCallMaster;
using Okv::Common::Timer;

namespace {

struct Host : engine::Behaviour {};

struct Call {
    int n;
    double at;
    bool operator==(const Call&) const = default;
};

struct DelayAndTimer : ::testing::Test {
    engine::TestWorld world;
    Host& host = world.CreateObject("Host").AddComponent<Host>();
    std::vector<Call> calls;
    int key = 0;
    engine::Delegate<void(int)> Record() {
        return engine::Delegate<void(int)>(&key, [this](int n) { calls.push_back({n, engine::Time::timeAsDouble()}); });
    }
    engine::Action RecordDone() {
        return engine::Action(&key, [this] { calls.push_back({-1, engine::Time::timeAsDouble()}); });
    }
};

void ExpectCalls(const std::vector<Call>& got, const std::vector<Call>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].n, want[i].n) << "call " << i;
        EXPECT_NEAR(got[i].at, want[i].at, 1e-6) << "call " << i;
    }
}

}  // namespace

TEST_F(DelayAndTimer, ACountedRepeatCallsAtOnceThenEveryPeriodAndEndsOnePeriodAfterTheLast) {
    auto h = host.StartCoroutine(DelayCallMaster::RepeatCall(0.5f, 3, Record()));
    ExpectCalls(calls, {{0, 0.0}});
    world.RunUntilGameTime(1.0);
    ExpectCalls(calls, {{0, 0.0}, {1, 0.5}, {2, 1.0}});
    world.RunUntilGameTime(1.48);
    EXPECT_TRUE(host.IsRunning(h));
    world.RunUntilGameTime(1.5);
    EXPECT_FALSE(host.IsRunning(h));

    auto none = host.StartCoroutine(DelayCallMaster::RepeatCall(0.5f, 0, Record()));
    EXPECT_FALSE(host.IsRunning(none));
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(DelayAndTimer, AnEndlessRepeatRunsUntilItsHostIsSwitchedOff) {
    host.StartCoroutine(DelayCallMaster::RepeatCall(0.25f, Record()));
    world.RunUntilGameTime(0.5);
    host.gameObject().SetActive(false);
    world.RunUntilGameTime(2.0);
    ExpectCalls(calls, {{0, 0.0}, {1, 0.25}, {2, 0.5}});
}

TEST_F(DelayAndTimer, WaitAndDoFollowsTheClockItIsGiven) {
    engine::Time::timeScale = 0;
    host.StartCoroutine(DelayCallMaster::WaitAndDoIE(0.5f, RecordDone(), false));
    host.StartCoroutine(DelayCallMaster::WaitAndDoIE(0.5f, engine::Action(&key, [&] { calls.push_back({9, engine::Time::unscaledTimeAsDouble()}); }), true));
    world.RunUntilRealTime(1.0);
    ExpectCalls(calls, {{9, 0.5}});
    engine::Time::timeScale = 1;
    world.RunUntilGameTime(0.5);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].n, -1);
}

TEST_F(DelayAndTimer, FrameWaitsCountFrames) {
    const struct { int frames; long long calledIn; } cases[] = {{0, 0}, {-2, 0}, {1, 1}, {3, 3}};
    for (auto c : cases) {
        long long start = engine::Time::frameCount();
        long long calledIn = -1;
        host.StartCoroutine(DelayCallMaster::WaitForFrame(engine::Action(&key, [&] { calledIn = engine::Time::frameCount() - start; }), c.frames));
        world.RunFrames(4);
        EXPECT_EQ(calledIn, c.calledIn) << c.frames << " frames";
    }
}

TEST_F(DelayAndTimer, EndOfFrameCallsComeAfterTheFramesUpdates) {
    long long frame = -1;
    host.StartCoroutine(DelayCallMaster::WaitForEndOfFrame(engine::Action(&key, [&] { frame = engine::Time::frameCount(); })));
    EXPECT_EQ(frame, -1);
    world.Step();
    EXPECT_EQ(frame, engine::Time::frameCount());
}

TEST_F(DelayAndTimer, ATimerCountsDownWholeSecondsThenCallsDone) {
    Timer timer(&host);
    timer.OnTimeChange = Record();
    timer.OnDone = RecordDone();
    timer.Start(3);
    EXPECT_TRUE(timer.IsRunning);
    world.RunUntilGameTime(4.0);
    ExpectCalls(calls, {{3, 0.0}, {2, 1.0}, {1, 2.0}, {0, 3.0}, {-1, 3.0}});
    EXPECT_FALSE(timer.IsRunning);

    calls.clear();
    timer.Start(0);
    ExpectCalls(calls, {{0, 4.0}, {-1, 4.0}});
}

TEST_F(DelayAndTimer, APausedTimerTicksAFullSecondAfterItResumes) {
    Timer timer(&host);
    timer.OnTimeChange = Record();
    timer.Start(5);
    world.RunUntilGameTime(0.5);
    timer.PauseClock = true;
    world.RunUntilGameTime(2.0);
    timer.PauseClock = false;
    world.RunUntilGameTime(3.5);
    // The routine sees the resume on the next frame and waits a whole second from there.
    ExpectCalls(calls, {{5, 0.0}, {4, 3.0 + engine::TestWorld::kFrame}});
}

TEST_F(DelayAndTimer, StoppingATimerEndsItsRoutineAndMayCallDone) {
    auto timer = std::make_unique<Timer>(&host);
    timer->OnTimeChange = Record();
    timer->OnDone = RecordDone();
    timer->Start(5);
    timer->Stop(true);
    EXPECT_EQ(timer->CurrentTime(), 0);
    world.RunUntilGameTime(2.0);
    ExpectCalls(calls, {{5, 0.0}, {-1, 0.0}});

    // A timer that goes away takes its countdown with it.
    timer->Start(5);
    timer.reset();
    world.RunUntilGameTime(4.0);
    EXPECT_EQ(calls.size(), 3u);
}
