#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/MainThread.h"
#include "engine/core/TestWorld.h"
#include "engine/tasks/Task.h"

using namespace engine;

namespace {

Task<int> Add(int a, int b, float delay, TimeMode mode) {
    co_await Delay(delay, mode);
    co_return a + b;
}

Task<> Fails() {
    co_await NextFrame{};
    throw std::runtime_error("task failed");
}

struct Closer : Behaviour {
    std::vector<std::string>* log = nullptr;
    Task<> CloseOwnSceneThenGoOn() {
        log->push_back("closing");
        co_await SceneManager::UnloadSceneAsync("Popup");
        log->push_back("closed");
        co_await Delay(0.2f);
        log->push_back("after delay");
        co_await SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
        log->push_back("added other");
    }
};

}  // namespace

TEST(Task, ReturnsAtFirstWaitAndResumesOnItsClock) {
    TestWorld world;
    Time::timeScale = 0;
    auto game = Add(1, 2, 0.5f, TimeMode::Game);
    auto real = Add(3, 4, 0.5f, TimeMode::Real);
    EXPECT_FALSE(game.IsCompleted());
    EXPECT_FALSE(real.IsCompleted());
    world.RunUntilRealTime(0.51);
    EXPECT_TRUE(real.IsCompletedSuccessfully());
    EXPECT_EQ(real.Result(), 7);
    EXPECT_FALSE(game.IsCompleted()) << "game time is paused";
    Time::timeScale = 1;
    world.RunUntilGameTime(0.5);
    EXPECT_EQ(game.Result(), 3);
}

TEST(Task, AwaitingACompletedTaskGoesOnInTheSameCall) {
    TestWorld world;
    auto outer = [](Task<> inner, bool& after) -> Task<> {
        co_await inner;
        after = true;
    };
    bool after = false;
    auto t = outer(Task<>::CompletedTask(), after);
    EXPECT_TRUE(after);
    EXPECT_TRUE(t.IsCompleted());
}

// A running task has no outcome yet: asking for one is refused, with or without a value, rather
// than read as a success.
TEST(Task, AnOutcomeAskedForBeforeTheEndIsRefused) {
    TestWorld world;
    auto value = Add(1, 1, 0.1f, TimeMode::Game);
    auto nextFrame = []() -> Task<> { co_await NextFrame{}; };
    auto plain = nextFrame();
    EXPECT_THROW((void)value.Result(), std::logic_error);
    EXPECT_THROW(plain.Wait(), std::logic_error);
    world.RunUntilGameTime(0.2);
    EXPECT_EQ(value.Result(), 2);
    EXPECT_NO_THROW(plain.Wait());
}

TEST(Task, NestedTasksPassResultsAndFailures) {
    TestWorld world;
    auto sum = [](int& out) -> Task<> { out = co_await Add(2, 3, 0.1f, TimeMode::Game); };
    int out = 0;
    auto s = sum(out);
    world.RunUntilGameTime(0.2);
    EXPECT_EQ(out, 5);
    EXPECT_TRUE(s.IsCompletedSuccessfully());

    auto wrap = []() -> Task<> { co_await Fails(); };
    auto w = wrap();
    world.RunFrames(2);
    EXPECT_TRUE(w.IsFaulted());
    EXPECT_THROW(w.Wait(), std::runtime_error);
    EXPECT_EQ(Log::Count("task failed"), 1) << "logged once, by the outermost task nobody awaits";
    Fails();  // fire and forget
    world.RunFrames(2);
    EXPECT_EQ(Log::Count("task failed"), 2);
}

TEST(Task, TaskThatClosesItsOwnSceneGoesOnAfterwards) {
    TestWorld world;
    std::vector<std::string> log;
    Ref<Closer> closer;
    SceneManager::Register("Popup", [&](Scene&) {
        auto& c = GameObject::Create("Closer").AddComponent<Closer>();
        c.log = &log;
        closer = &c;
    });
    SceneManager::Register("Other", [](Scene&) { GameObject::Create("OtherRoot"); });
    ASSERT_TRUE(world.LoadScene("Popup", LoadSceneMode::Additive));
    auto task = closer->CloseOwnSceneThenGoOn();
    world.RunUntil([&] { return task.IsCompleted(); }, 200);
    EXPECT_FALSE(closer) << "its component is gone";
    EXPECT_EQ(log, (std::vector<std::string>{"closing", "closed", "after delay", "added other"}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Other"));
}

TEST(Task, WorkPostedFromAnotherThreadRunsOnTheMainThreadBeforeUpdate) {
    TestWorld world;
    struct U : Behaviour {
        std::vector<std::string>* log;
        void Update() override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    auto& u = world.CreateObject("U").AddComponent<U>();
    u.log = &log;
    world.Step();
    log.clear();
    bool onMain = false;
    std::thread([&] {
        MainThread::Post([&] {
            onMain = MainThread::IsMainThread();
            log.push_back("posted");
        });
    }).join();
    EXPECT_TRUE(log.empty());
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "update"}));
    EXPECT_TRUE(onMain);
}

TEST(Task, PendingTasksEndCancelledWithTheEngine) {
    Task<int> t;
    {
        TestWorld world;
        t = Add(1, 1, 100, TimeMode::Game);
    }
    EXPECT_TRUE(t.IsCanceled());
}

namespace {
Task<int> AddTwice(int a) {
    int once = co_await Add(a, a, 100, TimeMode::Game);
    co_return co_await Add(once, once, 100, TimeMode::Game);
}
}  // namespace

// The task awaiting a pending one goes with it, frame and all (the sanitizer build sees a leak
// otherwise).
TEST(Task, TasksAwaitingAPendingTaskEndCancelledWithTheEngine) {
    Task<int> outer;
    {
        TestWorld world;
        outer = AddTwice(1);
        world.Step();
        EXPECT_FALSE(outer.IsCompleted());
    }
    EXPECT_TRUE(outer.IsCanceled());
}
