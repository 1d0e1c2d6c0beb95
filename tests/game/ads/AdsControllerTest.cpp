#include "game/ads/AdsController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsNotReadyController.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "services/common/AdViews.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using adstest::owner;
using services::FullScreenAdOverlay;

// The manager with the facade on a child, the facade's flag bound to a shared bool.
class Facade : public adstest::AdsTest {
protected:
    AdsController* facade = nullptr;
    Tolvo::SOArchitecture::BoolVariable* adsRemove = nullptr;
    engine::Transform* spinner = nullptr;

    Facade() {
        auto& child = world.CreateObject("AdsController", &manager->transform());
        facade = &child.AddComponent<AdsController>();
        adsRemove = &engine::Resources::CreateInstance<Tolvo::SOArchitecture::BoolVariable>();
        facade->adsRemove._variable = adsRemove;
        engine::SceneManager::Register("AdsNotReadyScene", [this](engine::Scene&) {
            auto& root = engine::GameObject::Create<engine::RectTransform>("Popup");
            auto& loading = engine::GameObject::Create<engine::RectTransform>("Loading", &root.transform());
            root.AddComponent<AdsNotReadyController>().loading = &loading.transform();
            spinner = &loading.transform();
        });
    }

    int counted = 0;
    engine::Action Count() {
        return engine::Action(&owner, [this] { ++counted; });
    }
};

TEST_F(Facade, TheFirstControllerIsTheInstanceUntilItGoes) {
    EXPECT_EQ(AdsController::instance.get(), facade);
    auto& second = world.CreateObject("Second").AddComponent<AdsController>();
    EXPECT_EQ(AdsController::instance.get(), facade) << "a later one does not replace it";
    EXPECT_EQ(AdsController::Instance(), facade);

    engine::Object::DestroyImmediate(&facade->gameObject());
    EXPECT_EQ(AdsController::instance.get(), nullptr) << "cleared when it goes";
    EXPECT_EQ(AdsController::Instance(), &second) << "the one left takes over";
    engine::Object::DestroyImmediate(&second.gameObject());
    auto& third = world.CreateObject("Third").AddComponent<AdsController>();
    EXPECT_EQ(AdsController::instance.get(), &third) << "a new one takes the empty place";
}

TEST_F(Facade, EachBannerRequestAddsOneToTheCounter) {
    facade->ShowBanner();
    facade->ShowBanner();
    EXPECT_EQ(manager->isShowingBanner, 2);
}

TEST_F(Facade, WithAdsRemovedOnlyRewardedAdsAreLeft) {
    adsRemove->Value(true);
    StartNetworks();
    ASSERT_TRUE(Until([&] { return InterReady() && RewardReady(); }));
    RunTo(26);

    facade->ShowBanner();
    EXPECT_EQ(manager->isShowingBanner, 0);
    facade->ShowCollabsible("flip_diary");
    EXPECT_FALSE(manager->CollapsibleBannerOpenningEvent) << "the manager was not asked";
    facade->ShowInterAds("x1_coin", Count());
    EXPECT_EQ(counted, 1) << "the callback ran before the request returned";
    EXPECT_EQ(log.Count("inter_closed"), 0) << "no ad was asked for";
    Step();
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr);

    PatchFormat("max", "rewarded", {{"rewardAfter", 1.0}});
    facade->ShowRewardAds("x3_coin", Count());
    Step();
    EXPECT_NE(FullScreenAdOverlay::Current(), nullptr) << "a rewarded ad shows";
    Seconds(1.5);
    EXPECT_EQ(counted, 2) << "and pays";
    EXPECT_TRUE(log.Count("reward_closed_succeeded"));
}

TEST_F(Facade, AnInterstitialCallbackRunsInEveryCase) {
    facade->ShowInterAds("end_dressup", Count());
    EXPECT_EQ(counted, 1);
    EXPECT_TRUE(world.LoggedWarning("inter_closed : Unloaded"));

    StartNetworks();
    ASSERT_TRUE(Until([&] { return InterReady(); }));
    facade->ShowInterAds("end_dressup", Count());
    EXPECT_EQ(counted, 2);
    EXPECT_TRUE(world.LoggedWarning("inter_closed : Interval"));

    RunTo(26);
    facade->ShowInterAds("close_design_house");  // no callback
    Step();
    EXPECT_NE(FullScreenAdOverlay::Current(), nullptr);
    CloseAd();
    EXPECT_TRUE(world.LoggedWarning("inter_closed : ShowSucceeded"));
    EXPECT_EQ(manager->interAdsPlacement, "close_design_house");
}

TEST_F(Facade, ACallerGoneBeforeTheAdClosesIsNotCalledButTheRequestEnds) {
    StartNetworks();
    ASSERT_TRUE(Until([&] { return InterReady(); }));
    RunTo(26);
    auto& caller = world.CreateObject("Caller");
    int calls = 0;
    facade->ShowInterAds("end_dressup", engine::Action(&caller, [&] { ++calls; }));
    Step();
    engine::Object::DestroyImmediate(&caller);
    CloseAd();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(world.LoggedWarning("inter_closed : ShowSucceeded"));
}

TEST_F(Facade, NoRewardedAdOpensThePopupThatSpinsThreeTurnsAndClosesWithoutPaying) {
    // An ad that finishes loading meanwhile changes nothing for these requests.
    manager->Initialize();
    facade->ShowRewardAds("buy_item_hat", Count());
    facade->ShowRewardAds("buy_item_hat", Count());
    EXPECT_TRUE(world.LoggedWarning("Scene AdsNotReadyScene is already loaded.")) << "even while it is being added";
    ASSERT_TRUE(Until([&] { return SceneManagerWrapper::IsSceneLoaded("AdsNotReadyScene"); }, 1));
    ASSERT_NE(spinner, nullptr);
    facade->ShowRewardAds("buy_item_hat", Count());
    EXPECT_EQ(log.Count("Scene AdsNotReadyScene is already loaded."), 2);
    EXPECT_EQ(engine::FindObjectsOfType<AdsNotReadyController>().size(), 1u) << "one popup";
    double start = GameNow();
    double turnedAt = -1;
    float lastZ = 0;
    double travelled = 0;
    while (SceneManagerWrapper::IsSceneLoaded("AdsNotReadyScene") && GameNow() - start < 3) {
        Step();
        if (!SceneManagerWrapper::IsSceneLoaded("AdsNotReadyScene")) break;
        float z = spinner->localEulerAngles().z;
        float d = z - lastZ;
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        travelled += d;
        lastZ = z;
        if (turnedAt < 0 && travelled <= -360 * 3 + 1) turnedAt = GameNow() - start;
    }
    EXPECT_FALSE(SceneManagerWrapper::IsSceneLoaded("AdsNotReadyScene"));
    EXPECT_NEAR(travelled, -1080, 12) << "three clockwise turns";
    EXPECT_NEAR(GameNow() - start, 1.5, 0.1) << "then it closes itself";
    EXPECT_EQ(counted, 0);
    ASSERT_TRUE(Until([&] { return RewardReady(); }));
    Seconds(2);
    EXPECT_EQ(counted, 0) << "a dropped request stays dropped";
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr);
}

TEST_F(Facade, ThePopupSpinsInGameTime) {
    facade->ShowRewardAds("Get_coin", Count());
    ASSERT_TRUE(Until([&] { return SceneManagerWrapper::IsSceneLoaded("AdsNotReadyScene"); }, 1));
    engine::Time::timeScale = 0;
    Seconds(3);
    EXPECT_TRUE(SceneManagerWrapper::IsSceneLoaded("AdsNotReadyScene")) << "held while game time stands";
    engine::Time::timeScale = 1;
    Seconds(1.7);
    EXPECT_FALSE(SceneManagerWrapper::IsSceneLoaded("AdsNotReadyScene"));
}

TEST_F(Facade, ACollapsibleRequestCarriesThePrefixedPlacement) {
    manager->UseAdmobCollapsibleBanner({}, 0.3f);
    ASSERT_TRUE(Until([&] { return manager->collapsibleBanner.IsCollapsible(); }, 10));
    facade->ShowCollabsible("flip_diary");
    Seconds(0.4);
    EXPECT_EQ(manager->collapsibleBanner.placement, "collapsible_banner_flip_diary");
    Step(3);
    EXPECT_TRUE(world.LoggedWarning("collapsible open"));
    manager->collapsibleBanner.bannerView->PressCollapse();
    Step(3);
    EXPECT_TRUE(world.LoggedWarning("collapsible closed"));
}

}  // namespace
