#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/storage/KeyValueStore.h"
#include "game/adkit/GameFlow.h"
#include "game/adkit/Guid.h"
#include "game/adkit/LoadingSteps.h"
#include "game/adkit/LoadingView.h"
#include "game/adkit/StarterExample.h"
#include "game/adkit/TolvoAdManager.h"
#include "game/ads/AdMobNativeAdConfigPool.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeAdViewEngage.h"
#include "game/ads/NativeAdsHandler.h"
#include "game/data/VariablesSettings.h"
#include "game/foundation/BaseVariable.h"
#include "game/tracking/AnalyticsManager.h"
#include "game/tracking/RemoteConfigManager.h"
#include "services/common/AdViews.h"
#include "services/common/ServicesConfig.h"

namespace {

namespace Loading = Game::Scripts::Core::Loading;

// A native configuration other than the built-in one, as the remote server would send it.
const char* const kRemoteNativeConfig = R"({"configs":[{"key":"icon_z","refresh_interval":12,"ids":["z-1"]}]})";

class AdKitDemoTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    void SetUp() override { content::RegisterAll(); }
    // The listener's pause is the process's, not the world's.
    void TearDown() override { engine::AudioListener::pause = false; }
    static void ServeRemoteNativeConfig() {
        services::ServicesConfig::Patch({{"remoteConfig", {{"values", {{"nativeAdConfig", kRemoteNativeConfig}}}}}});
    }
    // The manager reads the built-in pool, as the demo scenes set none of their own.
    static AdMobNativeAdConfigPool& Pool() { return *AdMobNativeAdConfigPool::Instance(); }
    static void KeepShot(const char* name) {
        if (const char* dir = std::getenv("TAMSEL_SHOTS"))
            engine::Graphics::Get().SaveScreenshot(std::string(dir) + "/" + name);
    }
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
    ServeRemoteNativeConfig();
    ASSERT_TRUE(world.LoadScene("AdKitFlow"));
    world.RunUntilGameTime(Now() + 20);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_FALSE(AnalyticsManager::Instance()->IsReady());
    EXPECT_TRUE(Pool().ContainKey("icon_a")) << "the pool keeps its own configuration";
    EXPECT_FALSE(Pool().ContainKey("icon_z"));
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

TEST_F(AdKitDemoTest, OnceAnalyticsIsReadyGameFlowLoadsTheNativePoolFromTheRemoteSettings) {
    ServeRemoteNativeConfig();
    AnalyticsManager::Instance()->Initialize();
    ASSERT_TRUE(world.RunUntil([] { return AnalyticsManager::Instance()->IsReady(); }, 60 * 30));
    ASSERT_TRUE(world.LoadScene("AdKitFlow"));
    ASSERT_TRUE(world.RunUntil([&] { return Pool().ContainKey("icon_z"); }, 60 * 30));
    EXPECT_FALSE(Pool().ContainKey("icon_a")) << "replaced, not merged";
    EXPECT_FLOAT_EQ(Pool().GetConfig("icon_z").refresh_interval, 12);
}

// The first view takes the preloaded handler; as it has no ad yet, each view asks for its own.
TEST_F(AdKitDemoTest, GameFlowPreloadsIconAAndLoadsTheHiddenEngageViews) {
    ASSERT_TRUE(world.LoadScene("AdKitFlow"));
    auto& engage = Only<NativeAdViewEngage>();
    ASSERT_EQ(engage.nativeAdViews.size(), 3u);
    auto* ads = AdsManager::Instance();
    ASSERT_TRUE(world.RunUntil([&] {
        for (auto& v : engage.nativeAdViews)
            if (!v->adsHandler) return false;
        return true;
    }, 60 * 30));
    EXPECT_TRUE(world.LoggedWarning("PreLoad native ad with key icon_a"));
    EXPECT_TRUE(world.LoggedWarning("request preloaded native ad with key icon_a, position engage_position"));
    EXPECT_TRUE(ads->preloadedNativeAds["icon_a"].empty()) << "the preloaded handler was taken";
    EXPECT_NE(engage.nativeAdViews[0]->adsHandler, engage.nativeAdViews[1]->adsHandler);
    for (auto& v : engage.nativeAdViews) {
        EXPECT_EQ(v->adsHandler->placement, "engage_position");
        EXPECT_FLOAT_EQ(v->adsHandler->refreshInterval, 30);
        EXPECT_EQ(v->headlineText->text, "Tamsel Runway") << "the fallback shows";
    }
    EXPECT_FALSE(engage.gameObject().activeInHierarchy()) << "hidden until shown";
    EXPECT_FALSE(world.LoggedError("Can not find native ad key"));
}

TEST_F(AdKitDemoTest, TheCollapsibleButtonShowsTheEngageViewOnlyWithALoadedAd) {
    ASSERT_TRUE(world.LoadScene("AdKitFlow"));
    auto& flow = Only<GameFlow>();
    auto& engage = Only<NativeAdViewEngage>();
    auto& first = *engage.nativeAdViews[0];
    ASSERT_TRUE(world.RunUntil([&] { return first.adsHandler != nullptr && !flow.loadingView->IsShowing(); }, 60 * 30));

    flow.ShowCollapsibleBannerAds();
    EXPECT_TRUE(world.LoggedWarning("no ad loaded, close engage ads now"));
    EXPECT_FALSE(engage.gameObject().activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale, 1.f);

    // As a load step would leave it.
    first.adsHandler->loaded = true;
    flow.ShowCollapsibleBannerAds();
    ASSERT_TRUE(engage.gameObject().activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_TRUE(engine::AudioListener::pause);
    world.RunSeconds(1);
    EXPECT_EQ(engage.textCoutdown->text, "5");
    EXPECT_EQ(first.headlineText->text, "Tamsel Runway");
    KeepShot("adkit_flow_engage.png");
    world.RunSeconds(5);
    ASSERT_TRUE(engage.buttonClose->gameObject().activeInHierarchy());
    engage.buttonClose->onClick.Invoke();
    EXPECT_FALSE(engage.gameObject().activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(engine::AudioListener::pause);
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
    ServeRemoteNativeConfig();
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
    EXPECT_TRUE(Pool().ContainKey("icon_z")) << "the native pool from the remote setting";
    EXPECT_FALSE(Pool().ContainKey("icon_a"));
}

TEST_F(AdKitDemoTest, StarterOnTheContentAsShippedLoadsAnEmptyNativePoolWithoutAnError) {
    ASSERT_TRUE(world.LoadScene("AdKitStarter"));
    ASSERT_TRUE(world.RunUntil([] { return RemoteConfigManager::Instance()->isDataFetched; }, 60 * 30));
    world.RunSeconds(1);
    EXPECT_FALSE(world.LoggedError("Native ad configs not loaded"));
    EXPECT_FALSE(Pool().ContainKey("icon_a"));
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

// The saved-variables pass lists the session count, loads it once at start and raises its event,
// which the loader hears; the count is not read before.
TEST_F(AdKitDemoTest, TheSavedVariablesPassLoadsTheSessionCountAndTellsTheLoader) {
    engine::KeyValueStore::Default().SetInt("adkitSessionCount", 4);
    auto* count = engine::Resources::Load<Tolvo::SOArchitecture::IntVariable>("adkitSessionCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Value(), 0) << "not loaded when it is made";
    auto* settings = engine::Resources::Load<Tolvo::SaveLoad::VariablesSettings>("VariablesSettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->Variables.size(), 1u);
    EXPECT_EQ(settings->Variables[0].get(), count);

    int raised = 0;
    auto* loaded = engine::Resources::Load<Tolvo::SOArchitecture::GameEvent>("DataLoaded");
    ASSERT_NE(loaded, nullptr);
    loaded->AddListener(engine::Action(&raised, [&] { ++raised; }));  // the asset goes with this world
    ASSERT_TRUE(world.LoadScene("AdKitLoading"));
    world.RunFrames(3);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Only<Loading::GameLoader>().localDataReady);
    ASSERT_TRUE(world.RunUntil([&] { return count->Value() == 5; }, 60 * 60)) << "loaded, then counted once";
    world.RunFrames(60);
    EXPECT_EQ(raised, 1) << "once per run";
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
