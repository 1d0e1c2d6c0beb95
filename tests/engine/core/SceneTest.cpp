#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {
std::vector<std::string> calls;
struct Probe : Behaviour {
    std::string tag;
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};
void ProbeScene(const std::string& name, const std::string& tag) {
    SceneManager::Register(name, [tag](engine::Scene&) {
        auto& go = GameObject::Create(tag);
        auto& p = go.AddComponent<Probe>();
        p.tag = tag;  // set before Awake: builders run in a build scope
    });
}
}  // namespace

TEST(Scenes, LoadedNoticeComesAfterAwakeAndBeforeStart) {
    calls.clear();
    TestWorld world;
    ProbeScene("A", "a");
    // The notice is the process's: the handler goes with the test, however it ends.
    struct Subscription {
        Delegate<void(engine::Scene*, LoadSceneMode)> handler{
            &calls, [](engine::Scene* s, LoadSceneMode) { calls.push_back("loaded " + s->name()); }};
        Subscription() { SceneManager::sceneLoaded.Add(handler); }
        ~Subscription() { SceneManager::sceneLoaded.Remove(handler); }
    } subscription;
    auto op = SceneManager::LoadSceneAsync("A");
    EXPECT_FALSE(op.isDone());
    EXPECT_FALSE(SceneManager::IsSceneLoaded("A"));
    world.Step();
    EXPECT_FLOAT_EQ(op.progress(), 0.9f) << "loaded, activated at the next frame's end";
    EXPECT_FALSE(SceneManager::IsSceneLoaded("A"));
    EXPECT_TRUE(calls.empty());
    world.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "loaded A"}));
    world.Step();
    EXPECT_EQ(calls.back(), "a.Start");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
}

TEST(Scenes, SingleLoadKeepsSurvivorsAndDestroysTheRest) {
    TestWorld world;
    ProbeScene("A", "a");
    ProbeScene("B", "b");
    world.LoadScene("A");
    auto& keep = world.CreateObject("Keep");
    Object::DontDestroyOnLoad(&keep);
    Ref<GameObject> keepRef = &keep;
    Ref<GameObject> a = GameObject::Find("a");
    ASSERT_TRUE(a);
    world.Step();
    calls.clear();
    world.LoadScene("B");
    EXPECT_FALSE(a);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(calls.front(), "a.OnDestroy");
    EXPECT_FALSE(SceneManager::IsSceneLoaded("A"));
    EXPECT_TRUE(SceneManager::IsSceneLoaded("B"));
}

TEST(Scenes, AdditiveLoadAndUnload) {
    TestWorld world;
    ProbeScene("A", "a");
    ProbeScene("Popup", "p");
    world.LoadScene("A");
    world.LoadScene("Popup", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    Ref<GameObject> p = GameObject::Find("p");
    auto op = SceneManager::UnloadSceneAsync("Popup");
    world.RunUntil([&] { return op.isDone(); }, 10);
    EXPECT_FALSE(p);
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Popup"));
    EXPECT_TRUE(GameObject::Find("a"));
}

TEST(Scenes, HeldLoadStopsAtNinetyPercent) {
    TestWorld world;
    ProbeScene("A", "a");
    auto op = SceneManager::LoadSceneAsync("A");
    op.allowSceneActivation(false);
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    EXPECT_FALSE(SceneManager::IsSceneLoaded("A"));
    op.allowSceneActivation(true);
    world.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(SceneManager::IsSceneLoaded("A"));
}

TEST(Scenes, UnknownNameLogsAndCompletes) {
    TestWorld world;
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(world.LoggedError("Nowhere"));
    auto un = SceneManager::UnloadSceneAsync("Nowhere");
    EXPECT_TRUE(un.isDone());
}

TEST(Scenes, FindQueries) {
    TestWorld world;
    ProbeScene("A", "a");
    world.LoadScene("A");
    GameObject::Find("a")->SetActive(false);
    auto& keep = world.CreateObject("Keep");
    keep.AddComponent<Probe>().tag = "k";
    Object::DontDestroyOnLoad(&keep);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Probe>(false).size(), 1u);
    EXPECT_EQ(FindInActiveSceneRoots<Probe>().size(), 1u) << "the active scene only, inactive included";
}

TEST(Resources, AssetsAndTemplates) {
    TestWorld world;
    struct Settings : Asset {
        int value = 1;
    };
    Resources::RegisterAsset<Settings>("My settings", [](Settings& s) { s.value = 5; });
    auto* s = Resources::Load<Settings>("My settings");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->value, 5);
    EXPECT_EQ(Resources::Load<Settings>("My settings"), s) << "one live instance per name";
    EXPECT_EQ(Resources::Load<Settings>("Missing"), nullptr);
    EXPECT_TRUE(world.LoggedError("Missing"));

    Resources::RegisterTemplate("Thing", [](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("Thing", parent);
        GameObject::Create("Child", &root.transform()).AddComponent<Probe>().tag = "child";
        return root;
    });
    calls.clear();
    auto& holder = world.CreateObject("Holder");
    auto* a = Instantiate("Thing", &holder.transform());
    auto* b = Instantiate("Thing", &holder.transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(holder.transform().childCount(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Awake", "child.OnEnable"}));
}
