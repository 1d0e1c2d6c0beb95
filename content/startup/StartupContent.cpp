#include "content/startup/StartupContent.h"

#include "content/ads/AdsContent.h"
#include "content/tracking/AnalyticsContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/CollectionsSettings.h"
#include "game/data/VariableSaveLoadManager.h"
#include "game/data/VariablesSettings.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/SceneConst.h"
#include "game/startup/InitAds.h"
#include "game/startup/InitSceneController.h"
#include "game/tracking/TrackingAd.h"

namespace content {
namespace {

using namespace Tolvo::SOArchitecture;

constexpr const char* kVariablesSettings = "VariablesSettings";
constexpr const char* kCollectionsSettings = "CollectionsSettings";
constexpr const char* kDataLoaded = "DataLoaded";

template <class T>
T* Variable(const char* name) {
    return engine::Resources::Load<T>(name);
}

engine::GameObject& AddCamera(engine::Transform* parent) {
    auto& cameraObject = engine::GameObject::Create("Main Camera", parent);
    cameraObject.tag = "MainCamera";
    cameraObject.transform().position({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 9.6f;
    camera.backgroundColor = engine::Color(0.12f, 0.10f, 0.16f, 1);
    return cameraObject;
}

void BuildInitScene(engine::Scene&) {
    // Everything wakes together once wired: the start-up finds the ad manager and its tracker.
    engine::BuildScope scope;
    auto& root = engine::GameObject::Create("Init");
    AddCamera(&root.transform());

    auto& background = engine::GameObject::Create("Background", &root.transform());
    auto& backgroundSprite = background.AddComponent<engine::SpriteRenderer>();
    backgroundSprite.sprite = engine::Sprite::Load("init_background", {1080, 1920});
    backgroundSprite.sortingOrder = -10;

    auto& logo = engine::GameObject::Create("Logo", &root.transform());
    logo.transform().position({0, 2.5f, 0});
    logo.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Load("logo", {720, 360});

    auto& star = engine::GameObject::Create("Star", &root.transform());
    star.transform().position({2.6f, 4.4f, 0});
    star.transform().localScale({2, 2, 1});
    auto& starSprite = star.AddComponent<engine::SpriteRenderer>();
    starSprite.sprite = engine::Sprite::Load("init_star");
    starSprite.sortingOrder = 1;

    engine::GameObject::Create("InitSceneController", &root.transform()).AddComponent<InitSceneController>();

    auto& analytics = AddAnalytics(&root.transform());
    AddAds();

    AddSavedVariablesPass();

    auto& initAds = engine::GameObject::Create("InitAds", &root.transform()).AddComponent<InitAds>();
    initAds.interInterval._variable = Variable<FloatVariable>("interstitialAd_Interval");
    initAds.collabDelayTime._variable = Variable<FloatVariable>("collapsibleBannerShowDelayTime");
    initAds.collapInterval._variable = Variable<FloatVariable>("collapsibleBannerAd_Interval");
    initAds.reloadBanner._variable = Variable<BoolVariable>("reloadAdaptiveBannerOnCloseAd");
    initAds.bannerType._variable = Variable<IntVariable>("bannerType");
    initAds.admobChainReloadDelayed._variable = Variable<FloatVariable>("admobChainReloadDelayed");
    initAds.bannerId._variable = Variable<StringVariable>("admobAdaptiveBannerIdChain");
    initAds.collabId._variable = Variable<StringVariable>("admobCollapsibleBannerIdChain");
    initAds.configDone._variable = Variable<BoolVariable>("configDone");
    initAds.adTracking = analytics.GetComponentInChildren<Game::Scripts::Tracking::TrackingAd>(true);
}

// Until the game screen brings its own: a camera over an empty screen.
void BuildEmptyGamePlay(engine::Scene&) { AddCamera(nullptr); }

// Every shared variable that content marks for saving; each is listed when its part is registered.
constexpr const char* kSavedVariables[] = {"adkitSessionCount"};

}  // namespace

Tolvo::SaveLoad::VariableSaveLoadManager* AddSavedVariablesPass() {
    auto& go = engine::GameObject::Create("VariableSaveLoadManager");
    auto& saveLoad = go.AddComponent<Tolvo::SaveLoad::VariableSaveLoadManager>();
    saveLoad.variablesSettings = engine::Resources::Load<Tolvo::SaveLoad::VariablesSettings>(kVariablesSettings);
    saveLoad.collectionsSettings = engine::Resources::Load<Tolvo::SaveLoad::CollectionsSettings>(kCollectionsSettings);
    saveLoad.eventDataLoaded = engine::Resources::Load<GameEvent>(kDataLoaded);
    return &saveLoad;
}

void RegisterInitScene() {
    // The saved shared variables and collections that are loaded at start.
    engine::Resources::RegisterAsset<Tolvo::SaveLoad::VariablesSettings>(kVariablesSettings, [](Tolvo::SaveLoad::VariablesSettings& s) {
        for (const char* name : kSavedVariables)
            if (engine::Resources::Has(name)) s.Variables.emplace_back(engine::Resources::Load<BaseVariable<>>(name));
    });
    engine::Resources::RegisterAsset<Tolvo::SaveLoad::CollectionsSettings>(kCollectionsSettings);
    engine::Resources::RegisterAsset<GameEvent>(kDataLoaded);

    engine::SceneManager::Register(SceneConst::InitScene, BuildInitScene);
    if (!engine::SceneManager::IsRegistered(SceneConst::GamePlayScene))
        engine::SceneManager::Register(SceneConst::GamePlayScene, BuildEmptyGamePlay);
}

}  // namespace content
