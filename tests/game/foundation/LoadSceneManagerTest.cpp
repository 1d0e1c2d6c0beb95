#include "game/foundation/LoadSceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui_kit/UiKitContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TestWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using Okv::Common::AnimLoadSceneBase;
using Okv::Common::LoadSceneManager;
using Okv::Common::LoadSceneSettings;
using Okv::Common::LoadType;

std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// Records every stage; the cover completes only when the test says so.
class RecordingAnim : public AnimLoadSceneBase {
public:
    engine::Action pendingCover;
    void BeforeLoad(const std::string& sceneName, engine::Action onComplete) override {
        Note("BeforeLoad " + sceneName);
        gameObject().SetActive(true);
        pendingCover = onComplete;
    }
    void StartLoad(const std::string& sceneName) override { Note("StartLoad " + sceneName); }
    void UpdateLoad(float progress) override { Note("UpdateLoad " + std::to_string(static_cast<int>(progress * 100))); }
    void EndLoad(const std::string& sceneName, engine::Action onComplete) override {
        Note("EndLoad " + sceneName);
        SetupDefault();
        onComplete();
    }
};
class WipeAnim : public RecordingAnim {};

template <class T>
engine::Prefab::Builder AnimBuilder(const char* name) {
    return [name](engine::Transform* parent) -> engine::GameObject& {
        auto& go = engine::GameObject::Create<engine::RectTransform>(name, parent);
        go.AddComponent<T>();
        return go;
    };
}

class LoadSceneManagerTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    std::vector<std::string> log;

    engine::Delegate<void(std::string)> onLoadSceneDone{this, [this](std::string s) { log.push_back("OnLoadSceneDone " + s); }};
    engine::Delegate<void(std::string)> onSceneReady{this, [this](std::string s) { log.push_back("OnSceneReady " + s); }};
    engine::Action beforeExit{this, [this] { log.push_back("BeforeExitScene"); }};
    engine::Action onLoading{this, [this] { log.push_back("OnLoadingScene"); }};

    LoadSceneManagerTest() {
        gLog = &log;
        content::RegisterUiKit();
        engine::Resources::RegisterTemplate("Test fade", AnimBuilder<RecordingAnim>("Test fade"));
        engine::Resources::RegisterTemplate("Test fade 2", AnimBuilder<RecordingAnim>("Test fade 2"));
        engine::Resources::RegisterTemplate("Test wipe", AnimBuilder<WipeAnim>("Test wipe"));
        engine::Resources::RegisterTemplate("No anim", [](engine::Transform* parent) -> engine::GameObject& {
            return engine::GameObject::Create("No anim", parent);
        });
        engine::Resources::RegisterAsset<LoadSceneSettings>(LoadSceneSettings::AssetName, [](LoadSceneSettings& s) {
            s.orderInLayer = 30;
            s.loadSceneAnimDefault = engine::Resources::Load<engine::Prefab>("Test fade");
        });
        for (const char* name : {"A", "B"})
            engine::SceneManager::Register(name, [name](engine::Scene&) { engine::GameObject::Create(std::string("In ") + name); });
        world.LoadScene("A");

        LoadSceneManager::OnLoadSceneDone.Add(onLoadSceneDone);
        LoadSceneManager::OnSceneReady.Add(onSceneReady);
        LoadSceneManager::BeforeExitScene.Add(beforeExit);
        LoadSceneManager::OnLoadingScene.Add(onLoading);
    }
    ~LoadSceneManagerTest() override {
        LoadSceneManager::OnLoadSceneDone.Remove(onLoadSceneDone);
        LoadSceneManager::OnSceneReady.Remove(onSceneReady);
        LoadSceneManager::BeforeExitScene.Remove(beforeExit);
        LoadSceneManager::OnLoadingScene.Remove(onLoading);
        gLog = nullptr;
    }
    engine::Action Done() {
        return engine::Action(this, [this] { log.push_back("onDone"); });
    }
    static engine::Prefab* Template(const char* name) { return engine::Resources::Load<engine::Prefab>(name); }
};

TEST_F(LoadSceneManagerTest, SetupBuildsAPersistentCanvasWithAHiddenDefaultAnimation) {
    LoadSceneManager* mgr = LoadSceneManager::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(LoadSceneManager::Instance(), mgr);
    EXPECT_EQ(mgr->GetComponent<engine::Canvas>()->sortingOrder, 30);
    ASSERT_TRUE(mgr->animDefault);
    EXPECT_FALSE(mgr->animDefault->gameObject().activeSelf());
    EXPECT_EQ(mgr->animDefault->transform().parent(), &mgr->transform());
    EXPECT_TRUE(mgr->listAnim.empty());
    EXPECT_EQ(mgr->CurrentScene(), "A");
}

TEST_F(LoadSceneManagerTest, AnAnimatedLoadRaisesItsStagesInOrder) {
    LoadSceneManager* mgr = LoadSceneManager::Instance();
    mgr->LoadScene("B", nullptr, Done(), LoadType::LoadSceneAnim);
    world.RunFrames(3);
    // Nothing moves until the animation has covered the screen.
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeLoad B"}));
    EXPECT_EQ(mgr->CurrentScene(), "A");

    // The cover ends in a frame's tween phase, as a cover tween's completion would.
    auto* anim = static_cast<RecordingAnim*>(mgr->animDefault.get());
    engine::Tweens::DelayedCall(0.f, anim->pendingCover);
    ASSERT_TRUE(world.RunUntil([&] { return !log.empty() && log.back() == "OnSceneReady B"; }, 20));
    // The load spans a frame: its progress reaches 0.9 and passes the half-way notice once.
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeLoad B", "StartLoad B", "BeforeExitScene", "UpdateLoad 0",
                                             "UpdateLoad 90", "OnLoadingScene", "OnLoadSceneDone B", "onDone",
                                             "EndLoad B", "OnSceneReady B"}));
    EXPECT_EQ(mgr->LastScene, "A");
    EXPECT_EQ(mgr->CurrentScene(), "B");
    EXPECT_EQ(LoadSceneManager::Instance(), mgr);  // it outlives the single-mode load
}

TEST_F(LoadSceneManagerTest, TheDefaultModeLoadsAtTheEndOfTheFrameWithoutOnDone) {
    LoadSceneManager* mgr = LoadSceneManager::Instance();
    mgr->LoadScene("B", nullptr, Done());
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeExitScene"}));
    world.Step();
    EXPECT_EQ(mgr->CurrentScene(), "B");
    world.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeExitScene", "OnLoadSceneDone B"}));
    EXPECT_EQ(mgr->LastScene, "");
}

TEST_F(LoadSceneManagerTest, EveryLaterSceneLoadAnnouncesItsName) {
    LoadSceneManager::Instance();
    world.LoadScene("B");
    world.LoadScene("A", engine::LoadSceneMode::Additive);
    EXPECT_EQ(log, (std::vector<std::string>{"OnLoadSceneDone B", "OnLoadSceneDone A"}));
}

TEST_F(LoadSceneManagerTest, AnimationsAreReusedByType) {
    LoadSceneManager* mgr = LoadSceneManager::Instance();
    AnimLoadSceneBase* fade = mgr->GetAnim(Template("Test fade"));
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(fade, mgr->animDefault.get());  // the default is not one of the list
    EXPECT_EQ(mgr->GetAnim(Template("Test fade")), fade);
    EXPECT_EQ(mgr->GetAnim(Template("Test fade 2")), fade);  // another template, the same type
    AnimLoadSceneBase* wipe = mgr->GetAnim(Template("Test wipe"));
    EXPECT_NE(wipe, fade);
    world.Step();
    EXPECT_EQ(mgr->listAnim.size(), 2u);
    EXPECT_EQ(mgr->transform().children().size(), 3u);  // default, fade, wipe

    mgr->LoadScene("B", Template("Test wipe"), Done(), LoadType::LoadSceneAnim);
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeLoad B"}));
    EXPECT_TRUE(wipe->gameObject().activeSelf());

    engine::Ref<AnimLoadSceneBase> fadeRef = fade;
    mgr->RemoveAllAnimObj();
    world.Step();
    EXPECT_TRUE(mgr->listAnim.empty());
    EXPECT_FALSE(fadeRef);
}

TEST_F(LoadSceneManagerTest, ATemplateWithoutAnAnimationIsRefused) {
    LoadSceneManager* mgr = LoadSceneManager::Instance();
    EXPECT_EQ(mgr->SpawnAnim(Template("No anim")), nullptr);
    EXPECT_TRUE(world.LoggedError("Cannot spawn anim No anim"));
    mgr->LoadScene("B", Template("No anim"), Done(), LoadType::LoadSceneAnim);
    world.RunFrames(3);
    EXPECT_EQ(mgr->CurrentScene(), "A");
    EXPECT_TRUE(log.empty());
}

TEST_F(LoadSceneManagerTest, AnUnknownSceneLeavesTheCurrentOneAlone) {
    LoadSceneManager* mgr = LoadSceneManager::Instance();
    for (LoadType type : {LoadType::Default, LoadType::LoadSceneAnim}) {
        mgr->LoadScene("Nowhere", nullptr, Done(), type);
        world.RunFrames(3);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(mgr->CurrentScene(), "A");
    EXPECT_TRUE(world.LoggedError("LoadSceneManager cannot load scene 'Nowhere'"));
}

TEST_F(LoadSceneManagerTest, WithoutItsTemplateThereIsNoLoader) {
    engine::Resources::RegisterAsset<LoadSceneSettings>("Load scene canvas");  // not a template
    EXPECT_EQ(LoadSceneManager::Instance(), nullptr);
}

}  // namespace
