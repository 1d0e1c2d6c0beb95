#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    std::string tag = "r";
    bool destroyInAwake = false;
    bool destroyImmediateInAwake = false;
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override {
        calls.push_back(tag + ".Awake");
        if (destroyInAwake) Destroy(&gameObject());
        if (destroyImmediateInAwake) DestroyImmediate(&gameObject());
    }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override {
        calls.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

std::vector<std::string> Take() {
    auto c = calls;
    calls.clear();
    return c;
}

using V = std::vector<std::string>;

// The record is the process's: a world tearing down at the end of one test writes into it, so
// each test starts and ends with it empty.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    void TearDown() override { calls.clear(); }
};

}  // namespace

TEST_F(Lifecycle, AwakeAndEnableAtAddStartOnTheNextFrame) {
    TestWorld world;
    auto& go = world.CreateObject("A");
    auto& r = go.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable"}));
    world.Step();
    EXPECT_EQ(Take(), (V{"r.Start", "r.Update"}));
    world.Step();
    EXPECT_EQ(Take(), (V{"r.Update"}));
    r.enabled = false;
    EXPECT_EQ(Take(), (V{"r.OnDisable"}));
    world.Step();
    EXPECT_TRUE(Take().empty());
    Object::Destroy(&go);
    EXPECT_TRUE(Take().empty()) << "Destroy waits for the end of the update phase";
    world.Step();
    EXPECT_EQ(Take(), (V{"r.OnDestroy"}));
}

TEST_F(Lifecycle, ComponentSwitchedOnDuringAFrameStartsOnTheNext) {
    TestWorld world;
    auto& a = world.CreateObject("A").AddComponent<Recorder>();
    a.tag = "a";
    auto& bObj = world.CreateObject("B");
    bObj.SetActive(false);
    auto& b = bObj.AddComponent<Recorder>();
    b.tag = "b";
    world.Step();
    Take();
    a.onUpdate = [&](Recorder&) { bObj.SetActive(true); };
    world.Step();
    EXPECT_EQ(Take(), (V{"a.Update", "b.Awake", "b.OnEnable"}));
    a.onUpdate = nullptr;
    world.Step();
    EXPECT_EQ(Take(), (V{"b.Start", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesOnActivationButEnablesOnlyWhenEnabled) {
    TestWorld world;
    auto& go = world.CreateObject("A");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>();
    r.enabled = false;
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (V{"r.Awake"}));
    world.Step();
    EXPECT_TRUE(Take().empty());
    r.enabled = true;
    EXPECT_EQ(Take(), (V{"r.OnEnable"}));
    world.Step();
    EXPECT_EQ(Take(), (V{"r.Start", "r.Update"}));
}

TEST_F(Lifecycle, OnDestroyOnlyForComponentsThatAwoke) {
    TestWorld world;
    auto& go = world.CreateObject("A");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    Object::DestroyImmediate(&go);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, ObjectsActivatedTogetherWakeInHierarchyOrder) {
    TestWorld world;
    auto& root = world.CreateObject("root");
    root.SetActive(false);
    auto& c1 = world.CreateObject("c1", &root.transform());
    auto& c2 = world.CreateObject("c2", &root.transform());
    auto& g1 = world.CreateObject("g1", &c1.transform());
    c2.AddComponent<Recorder>().tag = "c2";
    g1.AddComponent<Recorder>().tag = "g1";
    c1.AddComponent<Recorder>().tag = "c1";
    root.AddComponent<Recorder>().tag = "root";
    root.SetActive(true);
    EXPECT_EQ(Take(), (V{"root.Awake", "root.OnEnable", "c1.Awake", "c1.OnEnable", "g1.Awake", "g1.OnEnable",
                         "c2.Awake", "c2.OnEnable"}));
    world.Step();
    auto frame = Take();
    EXPECT_EQ(V(frame.begin(), frame.begin() + 4), (V{"root.Start", "c1.Start", "g1.Start", "c2.Start"}));
    root.SetActive(false);
    EXPECT_EQ(Take(), (V{"root.OnDisable", "c1.OnDisable", "g1.OnDisable", "c2.OnDisable"}));
}

TEST_F(Lifecycle, DestroyInsideAwake) {
    struct Case {
        const char* name;
        bool immediate;
    };
    for (auto c : {Case{"deferred", false}, Case{"immediate", true}}) {
        TestWorld world;
        auto& go = world.CreateObject("A");
        Ref<GameObject> ref = &go;
        auto& r = go.AddComponent<Recorder>();
        (void)r;
        Take();
        auto& go2 = world.CreateObject("B");
        Ref<GameObject> ref2 = &go2;
        go2.SetActive(false);
        auto& r2 = go2.AddComponent<Recorder>();
        r2.tag = "r2";
        r2.destroyInAwake = !c.immediate;
        r2.destroyImmediateInAwake = c.immediate;
        go2.SetActive(true);
        world.Step();
        world.Step();
        EXPECT_FALSE(ref2) << c.name;
        EXPECT_TRUE(ref) << c.name;
        auto log = Take();
        EXPECT_NE(std::find(log.begin(), log.end(), "r2.OnDestroy"), log.end()) << c.name;
        EXPECT_EQ(std::find(log.begin(), log.end(), "r.OnDestroy"), log.end()) << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), "r.Update"), 2) << c.name << ": the survivor runs on";
        EXPECT_EQ(std::count(log.begin(), log.end(), "r2.Start"), 0) << c.name << ": what is on its way out never starts";
    }
}

TEST_F(Lifecycle, ObjectDestroyedDuringUpdateIsNotUpdatedAgain) {
    TestWorld world;
    auto& a = world.CreateObject("A").AddComponent<Recorder>();
    a.tag = "a";
    auto& bObj = world.CreateObject("B");
    auto& b = bObj.AddComponent<Recorder>();
    b.tag = "b";
    world.Step();
    Take();
    a.onUpdate = [&](Recorder&) { Object::DestroyImmediate(&bObj); };
    world.Step();
    EXPECT_EQ(Take(), (V{"a.Update", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndTheNextFrameRuns) {
    TestWorld world;
    auto& r = world.CreateObject("Thrower").AddComponent<Recorder>();
    int n = 0;
    r.onUpdate = [&](Recorder&) {
        if (++n == 1) throw std::runtime_error("boom");
    };
    world.RunFrames(3);
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(world.LoggedError("boom"));
    EXPECT_TRUE(world.LoggedError("'Thrower'"));
}

TEST_F(Lifecycle, BuildScopeDefersAwakeUntilFieldsAreSet) {
    TestWorld world;
    GameObject* made = nullptr;
    {
        BuildScope scope;
        auto& go = world.CreateObject("Built");
        auto& r = go.AddComponent<Recorder>();
        r.tag = "built";
        made = &go;
        EXPECT_TRUE(Take().empty());
    }
    EXPECT_EQ(Take(), (V{"built.Awake", "built.OnEnable"}));
    EXPECT_TRUE(made->activeInHierarchy());
}

TEST_F(Lifecycle, PauseAndQuitReachAwakeBehaviours) {
    struct P : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    TestWorld world;
    auto& p = world.CreateObject("P").AddComponent<P>();
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    Application::NotifyQuit();
    EXPECT_EQ(p.seen, (V{"pause", "resume", "quit"}));
}

namespace {

// Counts its own callbacks; `destroys` picks one in which it destroys itself or its object.
struct Counted : Behaviour {
    enum class Act { None, OwnComponent, OwnObject };
    enum class In { Awake, OnEnable, OnDisable };
    Act act = Act::None;
    In in = In::Awake;
    int awake = 0, enable = 0, start = 0, update = 0, disable = 0;

    void Awake() override { ++awake; Maybe(In::Awake); }
    void OnEnable() override { ++enable; Maybe(In::OnEnable); }
    void Start() override { ++start; }
    void Update() override { ++update; }
    void OnDisable() override { ++disable; Maybe(In::OnDisable); }
    void Maybe(In at) {
        if (in != at || act == Act::None) return;
        Act a = std::exchange(act, Act::None);
        if (a == Act::OwnComponent) DestroyImmediate(this);
        else DestroyImmediate(&gameObject());
    }
};

}  // namespace

TEST_F(Lifecycle, EverySurvivorGetsEachCallbackOnceWhateverAnEarlierOneDestroyed) {
    using Act = Counted::Act;
    using In = Counted::In;
    enum class Shape { Components, Children };
    enum class How { Activate, Build, Deactivate };
    struct Case {
        const char* name;
        Shape shape;
        Act act;
        In in;
        How how;
    };
    const Case cases[] = {
        {"first component destroys itself in Awake, on activation", Shape::Components, Act::OwnComponent, In::Awake, How::Activate},
        {"first component destroys itself in Awake, when built", Shape::Components, Act::OwnComponent, In::Awake, How::Build},
        {"first component destroys itself in OnEnable", Shape::Components, Act::OwnComponent, In::OnEnable, How::Activate},
        {"first child destroys its object in Awake, on activation", Shape::Children, Act::OwnObject, In::Awake, How::Activate},
        {"first child destroys its object in Awake, when built", Shape::Children, Act::OwnObject, In::Awake, How::Build},
        {"first child destroys its object in OnEnable", Shape::Children, Act::OwnObject, In::OnEnable, How::Activate},
        {"first component destroys itself in OnDisable", Shape::Components, Act::OwnComponent, In::OnDisable, How::Deactivate},
        {"first child destroys its object in OnDisable", Shape::Children, Act::OwnObject, In::OnDisable, How::Deactivate},
    };
    for (const auto& c : cases) {
        TestWorld world;
        std::vector<Ref<Counted>> all;
        GameObject* root = nullptr;
        {
            std::optional<BuildScope> scope;
            if (c.how == How::Build) scope.emplace();
            root = &world.CreateObject("Root");
            if (c.how == How::Activate) root->SetActive(false);
            for (const char* name : {"A", "B", "C"}) {
                GameObject& holder = c.shape == Shape::Components ? *root : world.CreateObject(name, &root->transform());
                all.emplace_back(&holder.AddComponent<Counted>());
            }
            all[0]->act = c.act;
            all[0]->in = c.in;
            if (c.how == How::Activate) root->SetActive(true);
        }
        world.RunFrames(3);
        if (c.how == How::Deactivate) root->SetActive(false);
        world.RunFrames(2);

        EXPECT_FALSE(all[0]) << c.name << ": the first one is gone";
        for (size_t i = 1; i < all.size(); ++i) {
            Counted* s = all[i].get();
            ASSERT_NE(s, nullptr) << c.name;
            EXPECT_EQ(s->awake, 1) << c.name << " #" << i;
            EXPECT_EQ(s->enable, 1) << c.name << " #" << i;
            EXPECT_EQ(s->start, 1) << c.name << " #" << i;
            EXPECT_EQ(s->update, c.how == How::Deactivate ? 3 : 5) << c.name << " #" << i << ": updated while active only";
            EXPECT_EQ(s->disable, c.how == How::Deactivate ? 1 : 0) << c.name << " #" << i;
        }
    }
}

namespace {

// A template whose Awake instantiates the next link under itself, `links` deep.
struct Link : Behaviour {
    static inline int made = 0, links = 0, awake = 0;
    int depth = 0;
    void Awake() override {
        ++awake;
        depth = made;
        if (++made < links) Instantiate("Link", &transform());
    }
};

void RegisterLink(int links) {
    Link::made = Link::awake = 0;
    Link::links = links;
    Resources::RegisterTemplate("Link", [](Transform* parent) -> GameObject& {
        auto& go = GameObject::Create("Link", parent);
        go.AddComponent<Link>();
        return go;
    });
}

int Depth(const GameObject& go) {
    int d = 0;
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) ++d;
    return d;
}

}  // namespace

TEST_F(Lifecycle, NestedInstantiationWakesEachLinkOnceAtOnce) {
    TestWorld world;
    RegisterLink(40);
    GameObject* root = Instantiate("Link");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Link::awake, 40) << "every link woke inside the outermost Instantiate";
    auto links = root->GetComponentsInChildren<Link>();
    ASSERT_EQ(links.size(), 40u);
    for (auto* l : links) EXPECT_EQ(Depth(l->gameObject()), l->depth);
    EXPECT_FALSE(world.LoggedWarning("levels deep"));
}

TEST_F(Lifecycle, DeepNestedInstantiationNeitherOverflowsNorRepeats) {
    TestWorld world;
    constexpr int kLinks = 20000;
    RegisterLink(kLinks);
    GameObject* root = Instantiate("Link");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Link::awake, kLinks) << "each link woke exactly once";
    EXPECT_EQ(Log::Count("levels deep"), 1) << "the depth cap is logged once";
    auto links = root->GetComponentsInChildren<Link>();
    ASSERT_EQ(links.size(), static_cast<size_t>(kLinks));
    const GameObject* deepest = &links.back()->gameObject();
    EXPECT_EQ(links.back()->depth, kLinks - 1);
    EXPECT_EQ(Depth(*deepest), kLinks - 1);
    world.RunFrames(2);
    root->SetActive(false);
    EXPECT_FALSE(deepest->activeInHierarchy());
    Object::DestroyImmediate(root);
    world.Step();
}
