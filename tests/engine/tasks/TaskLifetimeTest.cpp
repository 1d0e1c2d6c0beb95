#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TestWorld.h"
#include "engine/tasks/Task.h"

using namespace engine;

namespace {

struct Marker : Behaviour {};

// What a task saw of its own object once that was gone.
struct Seen {
    bool destroyed = false, objectDestroyed = false, active = true, hasParent = true, hasMarker = true;
    bool routineStarted = true, orphanHasParent = true, addRefused = false, ended = false;
    float x = -1;
};

struct Closer : Behaviour {
    enum class How { UnloadOwnScene, DestroyRoot, DestroyOwnObjectAtOnce } how = How::UnloadOwnScene;
    Seen* seen = nullptr;  // the test's, as the object is freed once the task lets go

    Routine Forever() {
        for (;;) co_await NextFrame{};
    }
    Task<> CloseThenGoOn() {
        switch (how) {
            case How::UnloadOwnScene: co_await SceneManager::UnloadSceneAsync("Popup"); break;
            case How::DestroyRoot:
                Destroy(&transform().root()->gameObject());
                co_await NextFrame{2};  // past the frame's destroys
                break;
            case How::DestroyOwnObjectAtOnce:
                DestroyImmediate(&gameObject());
                co_await NextFrame{};
                break;
        }
        seen->destroyed = IsDestroyed();
        seen->objectDestroyed = gameObject().IsDestroyed();
        seen->active = gameObject().activeInHierarchy();
        seen->hasParent = transform().parent() != nullptr;
        seen->hasMarker = GetComponent<Marker>() != nullptr || gameObject().GetComponent<Marker>() != nullptr;
        seen->x = transform().position().x;
        gameObject().SetActive(true);
        seen->routineStarted = static_cast<bool>(StartCoroutine(Forever()));
        seen->orphanHasParent = GameObject::Create("Orphan", &transform()).transform().parent() != nullptr;
        try {
            gameObject().AddComponent<Marker>();
        } catch (const std::logic_error&) {
            seen->addRefused = true;
        }
        co_await Delay(0.2f);
        co_await SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
        seen->ended = GetComponent<Marker>() == nullptr;
    }
};

}  // namespace

TEST(TaskLifetime, ATaskOutlivingItsObjectReadsItAsDestroyed) {
    using How = Closer::How;
    struct Case {
        const char* name;
        How how;
    };
    const Case cases[] = {
        {"its scene unloaded", How::UnloadOwnScene},
        {"its root destroyed", How::DestroyRoot},
        {"its object destroyed at once", How::DestroyOwnObjectAtOnce},
    };
    for (const auto& c : cases) {
        TestWorld world;
        Closer* closer = nullptr;
        SceneManager::Register("Popup", [&](Scene&) {
            auto& root = GameObject::Create("PopupRoot");
            auto& panel = GameObject::Create("Panel", &root.transform());
            panel.transform().localPosition({3, 0, 0});
            closer = &panel.AddComponent<Closer>();
            panel.AddComponent<Marker>();
        });
        SceneManager::Register("Other", [](Scene&) { GameObject::Create("OtherRoot"); });
        ASSERT_TRUE(world.LoadScene("Popup", LoadSceneMode::Additive)) << c.name;
        Seen s;
        closer->how = c.how;
        closer->seen = &s;
        auto task = closer->CloseThenGoOn();
        ASSERT_TRUE(world.RunUntil([&] { return task.IsCompleted(); }, 200)) << c.name;
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << c.name << ": it ran to its end";
        EXPECT_TRUE(SceneManager::IsSceneLoaded("Other")) << c.name;
        EXPECT_TRUE(s.destroyed && s.objectDestroyed) << c.name;
        EXPECT_FALSE(s.active) << c.name;
        EXPECT_FALSE(s.hasParent) << c.name;
        EXPECT_FALSE(s.hasMarker) << c.name;
        EXPECT_FALSE(s.routineStarted) << c.name;
        EXPECT_FALSE(s.orphanHasParent) << c.name;
        EXPECT_TRUE(s.addRefused) << c.name;
        EXPECT_TRUE(s.ended) << c.name;
        EXPECT_TRUE(world.LoggedError("SetActive refused: the object 'Panel' has been destroyed.")) << c.name;
    }
}

namespace {

// Notes that its frame went, whichever way.
struct FrameProbe {
    int* gone;
    ~FrameProbe() { ++*gone; }
};

Task<> Sleep(int& gone) {
    FrameProbe probe{&gone};
    co_await Delay(100);
}

Task<> AwaitSleep(int& gone, int depth) {
    FrameProbe probe{&gone};
    if (depth <= 1) co_await Sleep(gone);
    else co_await AwaitSleep(gone, depth - 1);
}

struct Sleeper : Behaviour {
    int* gone = nullptr;
    bool startInOnDestroy = false;
    Task<> Wait(int depth) {
        FrameProbe probe{gone};
        co_await AwaitSleep(*gone, depth);
    }
    void OnDestroy() override {
        if (startInOnDestroy) Wait(1).Forget();
    }
};

}  // namespace

TEST(TaskLifetime, TasksStillWaitingWhenTheEngineEndsAreEndedWithTheirAwaiters) {
    struct Case {
        const char* name;
        int depth;             // tasks awaiting tasks below the one on the object
        bool fromOnDestroy;    // started while the engine tears its objects down
        int frames;            // every frame of the chain
    };
    const Case cases[] = {
        {"a task awaiting a task", 1, false, 3},
        {"a chain of five", 4, false, 6},
        {"started in OnDestroy at shutdown", 1, true, 3},
    };
    for (const auto& c : cases) {
        int gone = 0;
        Task<> task;
        {
            TestWorld world;
            auto& s = world.CreateObject("Sleeper").AddComponent<Sleeper>();
            s.gone = &gone;
            s.startInOnDestroy = c.fromOnDestroy;
            if (!c.fromOnDestroy) task = s.Wait(c.depth);
            world.RunFrames(2);
        }
        EXPECT_EQ(gone, c.frames) << c.name << ": every frame was destroyed";
        if (!c.fromOnDestroy) {
            EXPECT_TRUE(task.IsCanceled()) << c.name;
        }
    }
}

TEST(TaskLifetime, ATaskStartedInOnDestroyRunsToItsEnd) {
    struct Leaver : Behaviour {
        bool* done = nullptr;
        Task<> Farewell() {
            co_await Delay(0.5f);
            *done = IsDestroyed();
        }
        void OnDestroy() override { Farewell().Forget(); }
    };
    TestWorld world;
    bool done = false;
    auto& l = world.CreateObject("Leaver").AddComponent<Leaver>();
    l.done = &done;
    Object::Destroy(&l.gameObject());
    world.RunSeconds(1);
    EXPECT_TRUE(done);
}
