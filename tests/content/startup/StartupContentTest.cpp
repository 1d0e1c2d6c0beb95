#include "content/startup/StartupContent.h"

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsManager.h"
#include "game/data/VariableSaveLoadManager.h"
#include "game/startup/InitAds.h"
#include "game/startup/InitSceneController.h"
#include "game/tracking/FirebaseManager.h"
#include "game/tracking/TrackingAd.h"

using namespace Tolvo::SOArchitecture;

TEST(StartupContent, InitWiresTheStartUpToTheRemoteValuesAndTheTracker) {
    engine::TestWorld world;
    content::RegisterAll();
    ASSERT_TRUE(world.LoadScene("Init"));
    ASSERT_NE(engine::GameObject::Find("Main Camera"), nullptr);
    EXPECT_NE(engine::FindObjectOfType<InitSceneController>(), nullptr);
    auto* initAds = engine::FindObjectOfType<InitAds>();
    ASSERT_NE(initAds, nullptr);

    const struct {
        const BaseVariable<>* bound;
        const char* variable;
    } fields[] = {
        {initAds->interInterval._variable.get(), "interstitialAd_Interval"},
        {initAds->collabDelayTime._variable.get(), "collapsibleBannerShowDelayTime"},
        {initAds->collapInterval._variable.get(), "collapsibleBannerAd_Interval"},
        {initAds->reloadBanner._variable.get(), "reloadAdaptiveBannerOnCloseAd"},
        {initAds->bannerType._variable.get(), "bannerType"},
        {initAds->admobChainReloadDelayed._variable.get(), "admobChainReloadDelayed"},
        {initAds->bannerId._variable.get(), "admobAdaptiveBannerIdChain"},
        {initAds->collabId._variable.get(), "admobCollapsibleBannerIdChain"},
        {initAds->configDone._variable.get(), "configDone"},
    };
    for (const auto& f : fields) {
        ASSERT_NE(f.bound, nullptr) << f.variable;
        EXPECT_EQ(f.bound, engine::Resources::LoadAsset(f.variable)) << f.variable;
    }

    auto* firebase = Tolvo::CustomFirebase::FirebaseManager::TryGetInstance();
    ASSERT_NE(firebase, nullptr);
    ASSERT_NE(initAds->adTracking, nullptr);
    EXPECT_EQ(initAds->adTracking.get(), firebase->GetComponentInChildren<Game::Scripts::Tracking::TrackingAd>(true));

    auto* saveLoad = engine::FindObjectOfType<Tolvo::SaveLoad::VariableSaveLoadManager>();
    ASSERT_NE(saveLoad, nullptr);
    EXPECT_NE(saveLoad->variablesSettings, nullptr);
    EXPECT_NE(saveLoad->collectionsSettings, nullptr);
    EXPECT_NE(saveLoad->eventDataLoaded, nullptr);
}

TEST(StartupContent, TheGameScreenKeepsThePersistentManagersAndDropsInit) {
    engine::TestWorld world;
    content::RegisterAll();
    ASSERT_TRUE(world.LoadScene("Init"));
    ASSERT_TRUE(world.RunUntil([] { return engine::SceneManager::IsSceneLoaded("GamePlay"); }, 60 * 30));
    world.RunFrames(2);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded("Init"));
    EXPECT_EQ(engine::FindObjectOfType<InitAds>(true), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<InitSceneController>(true), nullptr);
    auto* ads = engine::FindObjectOfType<AdsManager>(true);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject().scene(), world.engine().dontDestroyScene());
    EXPECT_NE(ads->GetComponentInChildren<AdsController>(true), nullptr);
    EXPECT_NE(Tolvo::CustomFirebase::FirebaseManager::TryGetInstance(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<Tolvo::SaveLoad::VariableSaveLoadManager>(true), nullptr);
    EXPECT_NE(engine::Camera::main(), nullptr);
}

TEST(StartupContent, AGameScreenRegisteredEarlierIsKept) {
    engine::TestWorld world;
    engine::SceneManager::Register("GamePlay", [](engine::Scene&) { engine::GameObject::Create("The real game screen"); });
    content::RegisterInitScene();
    ASSERT_TRUE(world.LoadScene("GamePlay"));
    EXPECT_NE(engine::GameObject::Find("The real game screen"), nullptr);
}
