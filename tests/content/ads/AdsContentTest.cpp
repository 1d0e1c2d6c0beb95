#include "content/ads/AdsContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/Content.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsNotReadyController.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/SceneManagerWrapper.h"

namespace {

struct AdsContent : ::testing::Test {
    engine::TestWorld world;
    AdsContent() { content::RegisterAll(); }

    // Writes what the screen shows when TAMSEL_SHOTS names a folder, for a person to look at.
    static void KeepShot(const char* name) {
        if (const char* dir = std::getenv("TAMSEL_SHOTS"))
            engine::Graphics::Get().SaveScreenshot(std::string(dir) + "/" + name);
    }
};

TEST_F(AdsContent, TheInitSceneHoldsAPersistentManagerWithItsIdsAndTheFacade) {
    ASSERT_TRUE(world.LoadScene("Init"));
    AdsManager* manager = AdsManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(world.LoggedWarning("Create new instance of AdsManager")) << "the placed one is found";
    EXPECT_EQ(manager->gameObject().name, "AdsManager");
    EXPECT_EQ(manager->gameObject().scene(), world.engine().dontDestroyScene());
    ASSERT_NE(manager->adUnitIds, nullptr);
    EXPECT_EQ(manager->adUnitIds->name, "AdUnitIds");
    EXPECT_EQ(manager->adUnitIds->applovinInter, AdUnitIds().applovinInter) << "the constructor's ids";
    EXPECT_FALSE(manager->adUnitIds->admobAdaptiveBannerDefault.empty());
    EXPECT_FALSE(manager->adUnitIds->admobCollapsibleBannerDefault.empty());
    EXPECT_EQ(manager->nativeAdConfigPool, nullptr);

    AdsController* facade = AdsController::instance.get();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->transform().parent(), &manager->transform());
    auto* adsRemove = engine::Resources::Load<Tolvo::SOArchitecture::BoolVariable>("adsRemove");
    ASSERT_NE(adsRemove, nullptr);
    EXPECT_EQ(facade->adsRemove._variable.get(), adsRemove);
    EXPECT_FALSE(facade->adsRemove.Value());
    EXPECT_FALSE(adsRemove->SaveLoadAllow());

    // Another single load: the manager and its facade stay, the scene's new copy gives way.
    ASSERT_TRUE(world.LoadScene("Init"));
    world.RunFrames(2);
    EXPECT_EQ(AdsManager::Instance(), manager);
    EXPECT_EQ(AdsController::instance.get(), facade);
    EXPECT_EQ(engine::FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<AdsController>().size(), 1u);
}

TEST_F(AdsContent, TheNotReadyPopupDimsTheScreenTakesTouchesSpinsAndClosesItself) {
    ASSERT_TRUE(world.LoadScene("Init"));
    AdsController::instance->ShowRewardAds("Get_coin", engine::Action(this, [] { FAIL() << "nothing was earned"; }));
    ASSERT_TRUE(world.RunUntil([] { return SceneManagerWrapper::IsSceneLoaded("AdsNotReadyScene"); }, 60));
    auto* popup = engine::FindObjectOfType<AdsNotReadyController>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->loading, nullptr);
    auto* image = popup->loading->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    auto* canvas = popup->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->sortingOrder, 0);

    world.RunSeconds(0.6);
    engine::Vector2 middle{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
    auto hit = engine::EventSystem::RaycastTopmost(middle);
    ASSERT_TRUE(hit.gameObject);
    EXPECT_EQ(hit.gameObject->name, "Dim") << "the dim takes the touch, not the game under it";
    engine::Vector2 corner{10, 10};
    EXPECT_EQ(engine::EventSystem::RaycastTopmost(corner).gameObject, hit.gameObject) << "over the whole screen";
    EXPECT_NE(popup->loading->localEulerAngles().z, 0) << "spinning";
    KeepShot("ads_not_ready.png");

    world.RunSeconds(1.2);
    EXPECT_FALSE(SceneManagerWrapper::IsSceneLoaded("AdsNotReadyScene"));
}

TEST_F(AdsContent, ABannerAskedForThroughTheFacadeShowsAtTheBottom) {
    ASSERT_TRUE(world.LoadScene("Init"));
    AdsManager* manager = AdsManager::Instance();
    manager->UsePortraitBanner();
    manager->UseBottomBanner();
    manager->UseAdMobAdaptiveBanner({}, 0.3f);
    manager->SetAdsEnabled(true);
    AdsController::instance->ShowBanner();
    ASSERT_TRUE(world.RunUntil(
        [&] { return manager->adaptiveBanner.bannerView && manager->adaptiveBanner.bannerView->DrawnRect().height > 0; },
        600));
    world.RunFrames(2);
    auto rect = manager->adaptiveBanner.bannerView->DrawnRect();
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.width, engine::Screen::width());
    KeepShot("ads_banner.png");
}

}  // namespace
