#include "services/common/ServiceWorker.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;
using servicestest::CallLog;
using servicestest::Stepper;

TEST(ServiceWorker, JobsRunInDueOrderOnTheirThreadWithTiesInScheduleOrder) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    ServiceWorker::After(0.5, CallbackThread::Worker, [&] { log.Add("w 0.5 a"); });
    ServiceWorker::After(0.2, CallbackThread::Main, [&] { log.Add("m 0.2"); });
    ServiceWorker::After(0.5, CallbackThread::Main, [&] { log.Add("m 0.5"); });
    ServiceWorker::After(0.5, CallbackThread::Worker, [&] { log.Add("w 0.5 b"); });
    ServiceWorker::After(0.1, CallbackThread::Worker, [&] { log.Add("w 0.1"); });
    step.Seconds(0.45);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"w 0.1", "m 0.2"}));
    step.Seconds(0.1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"w 0.1", "m 0.2", "w 0.5 a", "m 0.5", "w 0.5 b"}));
    for (auto& l : log.Lines()) EXPECT_EQ(l.mainThread, l.text[0] == 'm') << l.text;
    EXPECT_EQ(ServiceWorker::Pending(), 0u);
}

TEST(ServiceWorker, JobsFallDueOnTheStepsRealClockNotTheWallClock) {
    engine::TestWorld world;
    bool ran = false;
    ServiceWorker::After(100, CallbackThread::Worker, [&] { ran = true; });
    world.Step(99.9);
    EXPECT_FALSE(ran);
    world.Step(0.2);
    EXPECT_FALSE(ran) << "due at the start of the frame after the clock passed it";
    world.Step(0.01);
    EXPECT_TRUE(ran);
}

TEST(ServiceWorker, AJobScheduledWhileJobsRunWaitsForTheNextFrame) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    ServiceWorker::After(0, CallbackThread::Worker, [&] {
        log.Add("first");
        ServiceWorker::After(0, CallbackThread::Worker, [&] { log.Add("second"); });
        EXPECT_TRUE(ServiceWorker::IsWorkerThread());
    });
    step.Step();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"first"});
    step.Step();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(ServiceWorker::IsWorkerThread());
}

TEST(ServiceWorker, CancelledJobsDoNotRunAndAThrowingJobIsLogged) {
    engine::TestWorld world;
    Stepper step{world};
    bool ran = false, after = false;
    uint64_t id = ServiceWorker::After(0.1, CallbackThread::Worker, [&] { ran = true; });
    ServiceWorker::After(0.1, CallbackThread::Worker, [] { throw std::runtime_error("boom in a callback"); });
    ServiceWorker::After(0.1, CallbackThread::Worker, [&] { after = true; });
    EXPECT_TRUE(ServiceWorker::Cancel(id));
    EXPECT_FALSE(ServiceWorker::Cancel(id));
    step.Seconds(0.2);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(after) << "the jobs after a throwing one still run";
    EXPECT_TRUE(world.LoggedError("boom in a callback"));
}

TEST(ServiceWorker, PendingJobsGoWithTheEngineAndANewEngineGetsAFreshWorker) {
    bool ran = false;
    {
        engine::TestWorld world;
        Stepper step{world};
        ServiceWorker::After(0, CallbackThread::Worker, [] {});
        step.Step();  // the worker thread is running now
        ServiceWorker::After(1, CallbackThread::Worker, [&] { ran = true; });
    }
    engine::TestWorld world;
    Stepper step{world};
    EXPECT_EQ(ServiceWorker::Pending(), 0u);
    bool again = false;
    ServiceWorker::After(0, CallbackThread::Worker, [&] { again = true; });
    step.Seconds(2);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(again);
}

}  // namespace
