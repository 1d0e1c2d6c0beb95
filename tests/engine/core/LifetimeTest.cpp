#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {

// Runs `then` from one of its teardown callbacks.
struct Teardown : Behaviour {
    enum class In { OnDisable, OnDestroy } in = In::OnDestroy;
    std::function<void(Teardown&)> then;
    void OnDisable() override {
        if (in == In::OnDisable && then) then(*this);
    }
    void OnDestroy() override {
        if (in == In::OnDestroy && then) then(*this);
    }
};

// Reads its place every frame, so a dangling parent shows at once.
struct Placed : Behaviour {
    static inline int awake = 0, destroyed = 0;
    float x = 0;
    void Awake() override { ++awake; }
    void Update() override { x = transform().position().x; }
    void OnDestroy() override { ++destroyed; }
};

Routine Count(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

bool RootsAreLive(const Scene* s) {
    const auto& roots = s->GetRootGameObjects();
    return std::none_of(roots.begin(), roots.end(), [](const GameObject* g) { return g->IsDestroyed(); });
}

}  // namespace

TEST(Lifetime, NoRoutineStartsOnAHostBeingDestroyed) {
    enum class Target { Component, Object };
    struct Case {
        const char* name;
        Teardown::In in;
        Target target;
        bool immediate;
    };
    using In = Teardown::In;
    const Case cases[] = {
        {"OnDestroy, component destroyed", In::OnDestroy, Target::Component, false},
        {"OnDestroy, component destroyed at once", In::OnDestroy, Target::Component, true},
        {"OnDestroy, object destroyed", In::OnDestroy, Target::Object, false},
        {"OnDestroy, object destroyed at once", In::OnDestroy, Target::Object, true},
        {"OnDisable, component destroyed", In::OnDisable, Target::Component, false},
        {"OnDisable, object destroyed at once", In::OnDisable, Target::Object, true},
    };
    for (const auto& c : cases) {
        TestWorld world;
        auto& go = world.CreateObject("Host");
        auto& host = go.AddComponent<Teardown>();
        auto& other = world.CreateObject("Other").AddComponent<Teardown>();
        int steps = 0, otherSteps = 0;
        RoutineHandle handle{99};
        host.in = c.in;
        host.then = [&](Teardown& self) {
            handle = self.StartCoroutine(Count(steps));
            other.StartCoroutine(Count(otherSteps));  // a live host still takes routines
        };
        Object* target = c.target == Target::Component ? static_cast<Object*>(&host) : &go;
        if (c.immediate) Object::DestroyImmediate(target);
        else Object::Destroy(target);
        world.RunFrames(3);
        EXPECT_FALSE(handle) << c.name;
        EXPECT_EQ(steps, 0) << c.name;
        EXPECT_GT(otherSteps, 1) << c.name;
        EXPECT_TRUE(world.LoggedError("Coroutine couldn't be started because 'Host' is being destroyed.")) << c.name;
    }
}

TEST(Lifetime, AnObjectPutUnderADyingTreeGoesWithIt) {
    enum class Put { MadeUnderOwner, MadeUnderRoot, MovedUnderOwner };
    struct Case {
        const char* name;
        Put put;
        bool ownerIsChild;  // the tearing-down script sits on a child of the destroyed root
        bool immediate;
    };
    const Case cases[] = {
        {"made under the dying owner", Put::MadeUnderOwner, false, false},
        {"made under the dying owner, at once", Put::MadeUnderOwner, false, true},
        {"made by a child under the dying root", Put::MadeUnderRoot, true, false},
        {"made by a child under itself", Put::MadeUnderOwner, true, true},
        {"a live object moved under the dying owner", Put::MovedUnderOwner, false, false},
        {"a live object moved under the dying owner, at once", Put::MovedUnderOwner, true, true},
    };
    for (const auto& c : cases) {
        TestWorld world;
        auto& root = world.CreateObject("Root");
        root.transform().position({5, 0, 0});
        GameObject& owner = c.ownerIsChild ? world.CreateObject("Child", &root.transform()) : root;
        auto& elsewhere = world.CreateObject("Elsewhere");
        Ref<GameObject> put;
        Placed::awake = Placed::destroyed = 0;
        if (c.put == Put::MovedUnderOwner) {
            auto& moved = world.CreateObject("Moved");
            moved.AddComponent<Placed>();
            put = &moved;
        }
        owner.AddComponent<Teardown>().then = [&](Teardown& self) {
            if (c.put == Put::MovedUnderOwner) {
                put->transform().SetParent(&self.transform());
                return;
            }
            Transform* parent = c.put == Put::MadeUnderRoot ? &root.transform() : &self.transform();
            auto& made = GameObject::Create("Made", parent);
            made.AddComponent<Placed>();
            put = &made;
        };
        world.Step();
        if (c.immediate) Object::DestroyImmediate(&root);
        else Object::Destroy(&root);
        world.RunFrames(3);
        EXPECT_FALSE(put) << c.name << ": destroyed with the tree";
        EXPECT_EQ(Placed::awake, 1) << c.name;
        EXPECT_EQ(Placed::destroyed, 1) << c.name << ": its OnDestroy ran with the tree's";
        EXPECT_TRUE(RootsAreLive(elsewhere.scene())) << c.name;
        EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1) << c.name << ": only 'Elsewhere' is left";
    }
}

TEST(Lifetime, ADyingObjectCannotLeaveItsTree) {
    TestWorld world;
    auto& root = world.CreateObject("Root");
    auto& child = world.CreateObject("Child", &root.transform());
    auto& keep = world.CreateObject("Keep");
    Ref<GameObject> childRef = &child;
    child.AddComponent<Teardown>().then = [&](Teardown& self) {
        self.transform().SetParent(nullptr);
        self.transform().SetParent(&keep.transform());
    };
    Object::DestroyImmediate(&root);
    world.RunFrames(2);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(world.LoggedError("SetParent refused: the object 'Child' is being destroyed."));
    EXPECT_EQ(keep.transform().childCount(), 0);
    EXPECT_TRUE(RootsAreLive(keep.scene()));
    EXPECT_EQ(keep.scene()->rootCount(), 1);
}

TEST(Lifetime, AnObjectMadeWhileItsSceneClosesNeverStaysInIt) {
    enum class By { OnDestroy, UnloadListener };
    enum class How { UnloadActive, UnloadOther, LoadSingle };
    struct Case {
        const char* name;
        By by;
        How how;
        bool survives;  // landed in a scene that stays
    };
    const Case cases[] = {
        {"OnDestroy while the active scene unloads", By::OnDestroy, How::UnloadActive, false},
        {"OnDestroy while a scene unloads beside the active one", By::OnDestroy, How::UnloadOther, true},
        {"OnDestroy during a single load", By::OnDestroy, How::LoadSingle, false},
        {"an unload listener after the active scene unloaded", By::UnloadListener, How::UnloadActive, true},
        {"an unload listener during a single load", By::UnloadListener, How::LoadSingle, true},
    };
    for (const auto& c : cases) {
        TestWorld world;
        Ref<GameObject> made;
        auto make = [&] {
            if (!made) made = &GameObject::Create("Made");
        };
        SceneManager::Register("Popup", [&](Scene&) {
            auto& t = GameObject::Create("Spawner").AddComponent<Teardown>();
            if (c.by == By::OnDestroy) t.then = [&](Teardown&) { make(); };
        });
        SceneManager::Register("Next", [](Scene&) { GameObject::Create("NextRoot"); });
        int listenerKey = 0;
        Delegate<void(Scene*)> listener(&listenerKey, [&](Scene*) { make(); });
        if (c.by == By::UnloadListener) SceneManager::sceneUnloaded.Add(listener);
        ASSERT_TRUE(world.LoadScene("Popup", LoadSceneMode::Additive)) << c.name;
        if (c.how != How::UnloadOther) SceneManager::SetActiveScene(SceneManager::GetSceneByName("Popup"));

        AsyncOperation op = c.how == How::LoadSingle ? SceneManager::LoadSceneAsync("Next", LoadSceneMode::Single)
                                                      : SceneManager::UnloadSceneAsync("Popup");
        world.RunUntil([&] { return op.isDone(); }, 100);
        world.RunFrames(2);
        SceneManager::sceneUnloaded.Remove(listener);

        EXPECT_EQ(static_cast<bool>(made), c.survives) << c.name;
        if (made) {
            Scene* s = made->scene();
            ASSERT_NE(s, nullptr) << c.name;
            EXPECT_EQ(SceneManager::GetSceneByName(s->name()), s) << c.name << ": a loaded scene";
            const auto& roots = s->GetRootGameObjects();
            EXPECT_NE(std::find(roots.begin(), roots.end(), made.get()), roots.end()) << c.name;
        }
        for (int i = 0; i < SceneManager::sceneCount(); ++i) EXPECT_TRUE(RootsAreLive(SceneManager::GetSceneAt(i))) << c.name;
        if (!c.survives && c.by == By::OnDestroy) {
            EXPECT_TRUE(world.LoggedWarning("while the scene 'Popup' was closing")) << c.name;
        }
    }
}

namespace {
struct Tally : Behaviour {
    static inline int alive = 0;
    Tally() { ++alive; }
    ~Tally() override { --alive; }
};
}  // namespace

TEST(Lifetime, ObjectsMadeInOnDestroyAtShutdownAreFreed) {
    struct Case {
        const char* name;
        bool underOwner;
        bool keptAcrossLoads;
        int generations;  // each made object makes the next when it goes
    };
    const Case cases[] = {
        {"at the root", false, false, 1},
        {"under the dying owner", true, false, 1},
        {"from an object kept across loads", false, true, 1},
        {"three generations", false, false, 3},
    };
    for (const auto& c : cases) {
        Tally::alive = 0;
        {
            TestWorld world;
            std::function<void(Transform*, int)> spawn = [&](Transform* parent, int left) {
                auto& go = GameObject::Create("Spawned", parent);
                go.AddComponent<Tally>();
                if (left > 0)
                    go.AddComponent<Teardown>().then = [&, left](Teardown& self) {
                        spawn(c.underOwner ? &self.transform() : nullptr, left - 1);
                    };
            };
            auto& first = world.CreateObject("First");
            if (c.keptAcrossLoads) Object::DontDestroyOnLoad(&first);
            first.AddComponent<Teardown>().then = [&](Teardown& self) {
                spawn(c.underOwner ? &self.transform() : nullptr, c.generations - 1);
            };
            world.Step();
        }
        EXPECT_EQ(Tally::alive, 0) << c.name;
    }
}
