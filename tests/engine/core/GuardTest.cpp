#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Guard.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/tasks/Task.h"

using namespace engine;

namespace {

// Throws something that is no std::exception from whichever callback a case picks.
struct Thrower : Behaviour, IParticleSystemStoppedHandler, IPointerClickHandler {
    enum class In { Nothing, Awake, Start, Update, Pause, Quit, Stopped, Click } in = In::Nothing;
    void Awake() override { Maybe(In::Awake); }
    void Start() override { Maybe(In::Start); }
    void Update() override { Maybe(In::Update); }
    void OnApplicationPause(bool) override { Maybe(In::Pause); }
    void OnApplicationQuit() override { Maybe(In::Quit); }
    void OnParticleSystemStopped() override { Maybe(In::Stopped); }
    void OnPointerClick(PointerEventData&) override { Maybe(In::Click); }
    void Maybe(In at) {
        if (in == at) throw 42;
    }

    Routine Body() {
        co_await NextFrame{};
        throw 42;
    }
    // Throws at the `throwAt`-th check (1 is the check at the wait itself).
    Routine WaitOnCondition(int throwAt) {
        int checks = 0;
        co_await WaitUntil([checks, throwAt]() mutable -> bool {
            if (++checks == throwAt) throw 42;
            return false;
        });
    }
    Task<> TaskBody() {
        co_await NextFrame{};
        throw 42;
    }
    Task<> TaskWaitOnCondition() {
        int checks = 0;
        co_await WaitUntil([checks]() mutable -> bool {
            if (++checks == 2) throw 42;
            return false;
        });
    }
};

// Keeps stepping after the fault, so the test sees that the frame went on.
struct Survivor : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

Thrower& MakeThrower(Thrower::In in = Thrower::In::Nothing) {
    auto& go = GameObject::Create("Thrower");
    go.SetActive(false);
    auto& t = go.AddComponent<Thrower>();
    t.in = in;
    go.SetActive(true);
    return t;
}

}  // namespace

TEST(Guard, NothingThrownAtABoundaryEndsTheProcess) {
    struct Case {
        const char* name;
        std::function<void(TestWorld&)> provoke;
        const char* owner;  // as the error line names it
    };
    using In = Thrower::In;
    const Case cases[] = {
        {"Awake", [](TestWorld&) { MakeThrower(In::Awake); }, "Awake of 'Thrower'"},
        {"Start", [](TestWorld&) { MakeThrower(In::Start); }, "Start of 'Thrower'"},
        {"Update", [](TestWorld&) { MakeThrower(In::Update); }, "Update of 'Thrower'"},
        {"OnApplicationPause", [](TestWorld&) { MakeThrower(In::Pause); Application::NotifyPause(true); },
         "OnApplicationPause of 'Thrower'"},
        {"OnApplicationQuit", [](TestWorld&) { MakeThrower(In::Quit); Application::NotifyQuit(); },
         "OnApplicationQuit of 'Thrower'"},
        {"a routine's step", [](TestWorld&) { auto& t = MakeThrower(); t.StartCoroutine(t.Body()); },
         "a routine of 'Thrower'"},
        {"a routine's condition at its wait", [](TestWorld&) { auto& t = MakeThrower(); t.StartCoroutine(t.WaitOnCondition(1)); },
         "wait condition of 'Thrower'"},
        {"a routine's condition on a later frame",
         [](TestWorld&) { auto& t = MakeThrower(); t.StartCoroutine(t.WaitOnCondition(2)); }, "wait condition of 'Thrower'"},
        {"a task's step", [](TestWorld&) { MakeThrower().TaskBody().Forget(); }, "an async task of 'Thrower'"},
        {"a task's condition on a later frame", [](TestWorld&) { MakeThrower().TaskWaitOnCondition().Forget(); },
         "wait condition of 'Thrower'"},
        {"a scene builder",
         [](TestWorld&) {
             SceneManager::Register("Broken", [](Scene&) { throw 42; });
             SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
         },
         "of 'Broken'"},
        {"a scene operation's completion callback",
         [](TestWorld&) {
             SceneManager::Register("Fine", [](Scene&) {});
             SceneManager::LoadSceneAsync("Fine", LoadSceneMode::Additive).OnCompleted([] { throw 42; });
         },
         "scene operation callback of 'Fine'"},
        {"a completion callback of a finished operation",
         [](TestWorld&) { SceneManager::UnloadUnusedAssets().OnCompleted([] { throw 42; }); }, "scene operation callback"},
        {"an asset's set-up",
         [](TestWorld&) {
             Resources::RegisterAsset<Asset>("BadSettings", [](Asset&) { throw 42; });
             EXPECT_EQ(Resources::Load<Asset>("BadSettings"), nullptr);
         },
         "set-up of 'BadSettings'"},
        {"work posted to the main thread", [](TestWorld&) { MainThread::Post([] { throw 42; }); }, "posted to the main thread"},
        {"a delegate",
         [](TestWorld&) {
             static Event<> ev;
             auto& t = MakeThrower();
             ev.Add(Delegate<void()>(&t, [] { throw 42; }));
             ev.Invoke();
             ev.Clear();
         },
         "a callback of 'Thrower'"},
        {"a particle system's stop callback",
         [](TestWorld&) {
             auto& t = MakeThrower(In::Stopped);
             auto& ps = t.gameObject().AddComponent<ParticleSystem>();
             ps.main.loop = false;
             ps.main.duration = 0.05f;
             ps.main.stopAction = ParticleSystemStopAction::Callback;
             ps.emission.enabled = false;
         },
         "OnParticleSystemStopped of 'Thrower'"},
        {"a pointer handler",
         [](TestWorld&) {
             auto& t = MakeThrower(In::Click);
             PointerEventData data;
             ExecuteEvents::Execute<IPointerClickHandler>(&t.gameObject(), data, &IPointerClickHandler::OnPointerClick);
         },
         "a pointer handler of 'Thrower'"},
    };
    for (const auto& c : cases) {
        TestWorld world;
        auto& survivor = world.CreateObject("Survivor").AddComponent<Survivor>();
        c.provoke(world);
        world.RunFrames(5);
        EXPECT_TRUE(world.LoggedError("unknown exception")) << c.name;
        EXPECT_TRUE(world.LoggedError(c.owner)) << c.name;
        EXPECT_EQ(survivor.updates, 5) << c.name << ": the frames went on";
    }
}

TEST(Guard, NamesTheOwnerWithItsTypeAndPassesTheMessageOn) {
    TestWorld world;
    auto& s = world.CreateObject("Keeper").AddComponent<Survivor>();
    EXPECT_TRUE(Guard("a test call", &s, [] {}));
    EXPECT_FALSE(Guard("a test call", &s, [] { throw std::runtime_error("it broke"); }));
    EXPECT_TRUE(world.LoggedError("Exception in a test call of 'Keeper' ("));
    EXPECT_TRUE(world.LoggedError("Survivor): it broke"));
    EXPECT_FALSE(Guard("a named call", "Menu", [] { throw 7; }));
    EXPECT_TRUE(world.LoggedError("Exception in a named call of 'Menu': unknown exception"));
    EXPECT_FALSE(Guard("an ownerless call", nullptr, [] { throw 7; }));
    EXPECT_TRUE(world.LoggedError("Exception in an ownerless call: unknown exception"));
}
