#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/adkit/GameFlow.h"
#include "game/adkit/Guid.h"
#include "game/adkit/LoadingSteps.h"
#include "game/adkit/LoadingView.h"
#include "game/adkit/StarterExample.h"
#include "game/adkit/TolvoAdManager.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/BaseVariable.h"
#include "game/tracking/AnalyticsManager.h"
#include "game/tracking/RemoteConfigManager.h"
#include "services/common/AdViews.h"
#include "services/common/ServicesConfig.h"

namespace {

class AdKitDemoTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    void SetUp() override { content::RegisterAll(); }
    template <class T>
    T& Only() {
        auto* t = engine::FindObjectOfType<T>(true);
        if (!t) throw std::runtime_error("missing component");
        return *t;
    }
    static double Now() { return engine::Time::timeAsDouble(); }
};

// ---- GameFlow ----

TEST_F(AdKitDemoTest, GameFlowAloneNeverStartsAnalyticsSoTheRemoteSettingsNeverArrive) {
    ASSERT_TRUE(world.LoadScene("AdKitFlow"));
    world.RunUntilGameTime(Now() + 20);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_FALSE(AnalyticsManager::Instance()->IsReady());
    EXPECT_FALSE(world.Logged("GameFlow: remote settings fetched"));
    EXPECT_TRUE(AdsManager::Instance()->Initialized()) << "the ad manager does start";
    EXPECT_TRUE(AdsManager::Instance()->useAdmobTestId);
}

TEST_F(AdKitDemoTest, TheStartOverlayClosesAfterThreeQuartersOfASecondAndKeepsTheBannerRequest) {
    ASSERT_TRUE(world.LoadScene("AdKitFlow"));
    world.Step();
    auto& view = Only<LoadingView>();
    ASSERT_TRUE(view.IsShowing());
    EXPECT_TRUE(view.startLoading);
    const double opened = Now();
    EXPECT_EQ(AdsManager::Instance()->isShowingBanner, 0) << "+1 by the flow, -1 by the overlay";
    world.RunUntilGameTime(opened + 0.7);
    EXPECT_TRUE(view.IsShowing());
    world.RunUntilGameTime(opened + 0.8);
    EXPECT_FALSE(view.IsShowing());
    world.RunFrames(10);
    EXPECT_EQ(AdsManager::Instance()->isShowingBanner, 0) << "the withdrawn request is not given back";
}

TEST_F(AdKitDemoTest, PaidAdsAreLoggedWithThePlacementTwiceAndRevenueInThousandths) {
    ASSERT_TRUE(world.LoadScene("AdKitFlow"));
    world.Step();
    services::MaxAdInfo info;
    info.adUnitIdentifier = "unit";
    info.networkName = "net";
    info.revenue = 0.0015;
    AdsManager::Instance()->ApplovinAdPaidEvent(&info, "INTER", "inter_position");
    EXPECT_TRUE(world.LoggedWarning("Ad paid: INTER, inter_position, inter_position, net, 1.5"));
}

TEST_F(AdKitDemoTest, ScrollButtonsFlipTheirPanels) {
    ASSERT_TRUE(world.LoadScene("AdKitFlow"));
    world.Step();
    auto& flow = Only<GameFlow>();
    ASSERT_TRUE(flow.scroll1 && flow.scroll2);
    flow.ToggleScroll1();
    EXPECT_FALSE(flow.scroll1->activeSelf());
    EXPECT_TRUE(flow.scroll2->activeSelf());
    flow.ToggleScroll1();
    flow.ToggleScroll2();
    EXPECT_TRUE(flow.scroll1->activeSelf());
    EXPECT_FALSE(flow.scroll2->activeSelf());
}

TEST_F(AdKitDemoTest, AnAppOpenAdOpensTheOverlayWithoutTheTimerAndItsCloseClosesIt) {
    ASSERT_TRUE(world.LoadScene("AdKitFlow"));
    auto* ads = AdsManager::Instance();
    ASSERT_TRUE(world.RunUntil([&] { return ads->IsAppOpenAdsAvailable(); }, 60 * 60));
    auto& view = Only<LoadingView>();
    world.RunUntilGameTime(Now() + 1);
    ASSERT_FALSE(view.IsShowing());
    ASSERT_TRUE(ads->ShowAppOpenAds());
    ASSERT_TRUE(world.RunUntil([&] { return view.IsShowing(); }, 600));
    EXPECT_FALSE(view.startLoading);
    world.RunUntilGameTime(Now() + 2);
    EXPECT_TRUE(view.IsShowing()) << "no timer closes it";
    auto* overlay = services::FullScreenAdOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    overlay->Close();
    EXPECT_TRUE(world.RunUntil([&] { return !view.IsShowing(); }, 600));
}

TEST_F(AdKitDemoTest, TheInterstitialButtonReportsWhyItEnded) {
    ASSERT_TRUE(world.LoadScene("AdKitFlow"));
    world.Step();
    Only<GameFlow>().ShowInterAds();
    world.RunFrames(2);
    EXPECT_TRUE(world.LoggedWarning("inter_closed : "));
}

// ---- StarterExample ----

TEST_F(AdKitDemoTest, IdListsSplitAtCommasKeepingEmptyParts) {
    const struct { const char* text; std::vector<std::string> parts; } cases[] = {
        {"", {""}}, {"a", {"a"}}, {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {",a,", {"", "a", ""}},
    };
    for (auto& c : cases) EXPECT_EQ(StarterExample::SplitIds(c.text), c.parts) << c.text;
}

TEST_F(AdKitDemoTest, StarterSwitchesAdsOffStartsAnalyticsAndCopiesTheRemoteSettings) {
    RemoteConfigManager::interstitialAd_Interval = 42;
    RemoteConfigManager::collapsibleBannerShowDelayTime = 0.7f;
    ASSERT_TRUE(world.LoadScene("AdKitStarter"));
    world.Step();
    auto* ads = AdsManager::Instance();
    EXPECT_FALSE(ads->adsEnabled);
    ASSERT_TRUE(world.RunUntil([] { return AnalyticsManager::Instance()->IsReady(); }, 60 * 30));
    ASSERT_TRUE(world.RunUntil([&] { return ads->interAfterRewardedCooldown == 20; }, 60 * 60));
    EXPECT_FLOAT_EQ(ads->interAdsInterval, RemoteConfigManager::interstitialAd_Interval);
    EXPECT_FLOAT_EQ(ads->admobCollapsibleBannerShowDelayTime, RemoteConfigManager::collapsibleBannerShowDelayTime);
    EXPECT_FLOAT_EQ(ads->collapsibleBannerInterval, RemoteConfigManager::collapsibleBannerAd_Interval);
}

TEST_F(AdKitDemoTest, StarterRefusesTheInterstitialWhileAdsAreOff) {
    ASSERT_TRUE(world.LoadScene("AdKitStarter"));
    ASSERT_TRUE(world.RunUntil([] { return AdsManager::Instance()->IsInterAdsAvailable(); }, 60 * 60));
    Only<StarterExample>().ShowInterAds();
    world.RunFrames(2);
    EXPECT_TRUE(world.LoggedWarning("inter_closed : None"));
}

TEST_F(AdKitDemoTest, TheInstallIdIsMadeOnceAndKept) {
    const std::string first = Tolvo::Ad::InstallId();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(Tolvo::Ad::InstallId(), first);
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("adkit_install_id", ""), first);
}

// ---- the loading scene ----

TEST_F(AdKitDemoTest, TheLoadingSceneStartsThePackageAndGoesOnToTheFlowInTheFirstSession) {
    ASSERT_TRUE(world.LoadScene("AdKitLoading"));
    auto* manager = Tolvo::Ad::TolvoAdManager::TryGetInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return manager->AdInitialized(); }, 60 * 60));
    EXPECT_TRUE(world.RunUntil([] { return engine::FindObjectOfType<GameFlow>() != nullptr; }, 60 * 30));
    EXPECT_TRUE(Tolvo::Ad::TolvoAdManager::TryGetInstance()) << "the package stays";
    EXPECT_TRUE(world.RunUntil([&] { return manager->appOpen->IsReady(); }, 60 * 30)) << "its ads were set up";
}

// The collapsible banner loads hidden; its size must not stand for the banner on screen.
TEST_F(AdKitDemoTest, TheHiddenCollapsibleBannerKeepsItsSizeApartFromTheBanner) {
    ASSERT_TRUE(world.LoadScene("AdKitLoading"));
    auto* banner = engine::Resources::Load<Tolvo::SOArchitecture::Vector2Variable>("adkitBannerSize");
    auto* collapsible = engine::Resources::Load<Tolvo::SOArchitecture::Vector2Variable>("adkitCollapsibleBannerSize");
    ASSERT_TRUE(banner && collapsible);
    ASSERT_TRUE(world.RunUntil([&] { return banner->Value().y > 0; }, 60 * 60));
    world.RunUntilGameTime(Now() + 10);
    EXPECT_GT(collapsible->Value().x, 0) << "the collapsible banner has loaded";
    EXPECT_EQ(banner->Value().x, 0) << "the first network's banner records its height only";
    EXPECT_GT(banner->Value().y, 0);
}

TEST_F(AdKitDemoTest, FromTheSecondSessionTheLoadingSceneShowsThePackagesAppOpenAd) {
    engine::KeyValueStore::Default().SetInt("adkitSessionCount", 1);
    ASSERT_TRUE(world.LoadScene("AdKitLoading"));
    ASSERT_TRUE(world.RunUntil([] { return services::FullScreenAdOverlay::Current() != nullptr; }, 60 * 60));
    EXPECT_EQ(engine::FindObjectOfType<GameFlow>(), nullptr) << "the demo waits for the ad";
    services::FullScreenAdOverlay::Current()->Close();
    EXPECT_TRUE(world.RunUntil([] { return engine::FindObjectOfType<GameFlow>() != nullptr; }, 60 * 30));
    EXPECT_EQ(engine::KeyValueStore::Default().GetInt("adkitSessionCount", 0), 2);
}

}  // namespace
