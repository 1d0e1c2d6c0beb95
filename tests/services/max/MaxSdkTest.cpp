#include "services/max/MaxSdk.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/common/AdViews.h"
#include "services/common/ServiceWorker.h"
#include "services/common/ServicesConfig.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;
using engine::Delegate;
using engine::Time;
using servicestest::CallLog;
using servicestest::Stepper;

using AdHandler = Delegate<void(std::string, MaxAdInfo)>;
using ErrorHandler = Delegate<void(std::string, MaxErrorInfo)>;

int owner;  // owner key of the test's handlers

void StartAndWait(Stepper& step) {
    MaxSdk::InitializeSdk();
    ASSERT_TRUE(step.Until([] { return MaxSdk::IsInitialized(); }));
}

engine::Vector2 CentreOf(engine::Component& c) {
    auto corners = static_cast<engine::RectTransform&>(c.transform()).GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Presses and releases at a screen point, a frame each.
void Tap(Stepper& step, engine::Vector2 p) {
    engine::Input::SimulatePointerDown(p);
    step.Step();
    engine::Input::SimulatePointerUp(p);
    step.Step();
}

// Subscribes the full-screen events of a format to a call log, as "<event> <unit>".
void Watch(MaxSdkCallbacks::FullScreen& events, CallLog& log) {
    events.OnAdLoadedEvent += AdHandler(&owner, [&log](std::string u, MaxAdInfo) { log.Add("loaded " + u); });
    events.OnAdLoadFailedEvent += ErrorHandler(&owner, [&log](std::string u, MaxErrorInfo) { log.Add("failed " + u); });
    events.OnAdDisplayedEvent += AdHandler(&owner, [&log](std::string u, MaxAdInfo) { log.Add("displayed " + u); });
    events.OnAdDisplayFailedEvent += Delegate<void(std::string, MaxErrorInfo, MaxAdInfo)>(
        &owner, [&log](std::string u, MaxErrorInfo, MaxAdInfo) { log.Add("display failed " + u); });
    events.OnAdHiddenEvent += AdHandler(&owner, [&log](std::string u, MaxAdInfo) { log.Add("hidden " + u); });
    events.OnAdRevenuePaidEvent += AdHandler(&owner, [&log](std::string u, MaxAdInfo) { log.Add("paid " + u); });
    events.OnAdReceivedRewardEvent += Delegate<void(std::string, MaxReward, MaxAdInfo)>(
        &owner, [&log](std::string u, MaxReward r, MaxAdInfo) { log.Add("reward " + u + " " + r.label); });
}

TEST(MaxSdk, StartsThenFillsAfterASecondFromTheWorkerAndPostedWorkRunsInThatFrame) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    double readyAt = -1, loadedAt = -1;
    MaxSdkCallbacks::OnSdkInitializedEvent += Delegate<void(MaxSdkConfiguration)>(&owner, [&](MaxSdkConfiguration c) {
        readyAt = Time::unscaledTimeAsDouble();
        log.Add(c.isSuccessfullyInitialized ? "ready" : "not ready");
    });
    MaxSdkCallbacks::Interstitial.OnAdLoadedEvent += AdHandler(&owner, [&](std::string unit, MaxAdInfo info) {
        loadedAt = Time::unscaledTimeAsDouble();
        log.Add("loaded " + unit + " by " + info.networkName);
        engine::MainThread::Post([&log] { log.Add("posted"); });
    });

    MaxSdk::InitializeSdk();
    EXPECT_FALSE(MaxSdk::IsInitialized()) << "the start answers later";
    StartAndWait(step);
    EXPECT_NEAR(readyAt, 0.5, 0.02);

    double asked = Time::unscaledTimeAsDouble();
    MaxSdk::LoadInterstitial("inter-1");
    step.Seconds(0.95);
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("inter-1")) << "not before its second";
    ASSERT_TRUE(step.Until([] { return MaxSdk::IsInterstitialReady("inter-1"); }));
    EXPECT_NEAR(loadedAt - asked, 1.0, 0.02);

    auto ready = log.Find("ready");
    auto loaded = log.Find("loaded inter-1 by AppLovin");
    auto posted = log.Find("posted");
    ASSERT_TRUE(ready && loaded && posted);
    EXPECT_FALSE(ready->mainThread);
    EXPECT_FALSE(loaded->mainThread) << "SDK callbacks come from the worker";
    EXPECT_TRUE(posted->mainThread);
    EXPECT_EQ(posted->frame, loaded->frame) << "what a callback posts runs in the frame it came in";
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady("inter-1")) << "readiness is per format";
}

TEST(MaxSdk, AUnitsOwnFailureGivesItsCodeWhileOtherUnitsFill) {
    engine::TestWorld world;
    Stepper step{world};
    ServicesConfig::Patch({{"max",
                            {{"units",
                              {{"offline", {{"fill", false}, {"errorCode", "NoNetwork"}, {"errorMessage", "offline"}}},
                               {"odd", {{"fill", false}, {"errorCode", 1234}}}}}}}});
    std::vector<std::pair<std::string, MaxErrorInfo>> failures;
    std::vector<std::string> loads;
    MaxSdkCallbacks::Rewarded.OnAdLoadFailedEvent +=
        ErrorHandler(&owner, [&](std::string u, MaxErrorInfo e) { failures.emplace_back(u, e); });
    MaxSdkCallbacks::Rewarded.OnAdLoadedEvent += AdHandler(&owner, [&](std::string u, MaxAdInfo) { loads.push_back(u); });
    StartAndWait(step);
    for (auto* u : {"offline", "fine", "odd"}) MaxSdk::LoadRewardedAd(u);
    step.Seconds(1.1);

    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].first, "offline");
    EXPECT_EQ(failures[0].second.code, -1009);
    EXPECT_EQ(failures[0].second.codeName(), "NoNetwork");
    EXPECT_EQ(failures[0].second.message, "offline");
    EXPECT_EQ(failures[1].first, "odd");
    EXPECT_EQ(failures[1].second.code, 1234) << "a numeric code keeps its number";
    EXPECT_EQ(failures[1].second.codeName(), "Unspecified");
    EXPECT_EQ(loads, std::vector<std::string>{"fine"});
    EXPECT_TRUE(MaxSdk::IsRewardedAdReady("fine"));
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady("offline"));

    // A failed unit may load again; the configuration decides again.
    ServicesConfig::Patch({{"max", {{"units", {{"offline", nullptr}}}}}});
    MaxSdk::LoadRewardedAd("offline");
    step.Seconds(1.1);
    EXPECT_TRUE(MaxSdk::IsRewardedAdReady("offline"));
}

TEST(MaxSdk, LoadsAskedBeforeTheStartWaitForIt) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    Watch(MaxSdkCallbacks::AppOpen, log);
    MaxSdk::LoadAppOpenAd("early");
    step.Seconds(3);
    EXPECT_TRUE(log.Texts().empty()) << "nothing loads before the start";
    MaxSdk::InitializeSdk();
    step.Seconds(1.45);
    EXPECT_FALSE(MaxSdk::IsAppOpenAdReady("early")) << "the load's second counts from the start";
    step.Seconds(0.1);
    EXPECT_TRUE(MaxSdk::IsAppOpenAdReady("early"));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"loaded early"});
}

TEST(MaxSdk, NeverStartingSdkNeverAnswers) {
    engine::TestWorld world;
    Stepper step{world};
    ServicesConfig::Patch({{"max", {{"starts", false}}}});
    bool ready = false;
    MaxSdkCallbacks::OnSdkInitializedEvent +=
        Delegate<void(MaxSdkConfiguration)>(&owner, [&](MaxSdkConfiguration) { ready = true; });
    MaxSdk::InitializeSdk();
    MaxSdk::LoadInterstitial("i");
    step.Seconds(30);
    EXPECT_FALSE(ready);
    EXPECT_FALSE(MaxSdk::IsInitialized());
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("i"));
}

TEST(MaxSdk, AFullScreenAdHoldsGameTimeAndPausesTheAppUntilItsCloseButtonIsPressed) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    auto& probe = world.CreateObject("Probe").AddComponent<servicestest::PauseProbe>();
    probe.log = &log;
    Watch(MaxSdkCallbacks::Interstitial, log);
    double revenue = 0;
    MaxSdkCallbacks::Interstitial.OnAdRevenuePaidEvent +=
        AdHandler(&owner, [&](std::string, MaxAdInfo info) { revenue = info.revenue; });
    StartAndWait(step);
    MaxSdk::LoadInterstitial("inter");
    ASSERT_TRUE(step.Until([] { return MaxSdk::IsInterstitialReady("inter"); }));
    log.Clear();

    double gameBefore = Time::timeAsDouble();
    MaxSdk::ShowInterstitial("inter", "end_dressup");
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("inter")) << "a shown ad is used up";
    step.Seconds(10);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), gameBefore) << "game time holds while the ad is up";
    EXPECT_EQ(Time::timeScale, 1.f) << "the time scale is the game's own";
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"displayed inter", "paid inter", "pause"}));
    EXPECT_LT(log.Find("displayed inter")->frame, log.Find("pause")->frame) << "the pause follows a frame later";
    EXPECT_DOUBLE_EQ(revenue, 0.002);

    FullScreenAdOverlay* overlay = FullScreenAdOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    Tap(step, CentreOf(*overlay->closeButton()));
    step.Step(2);
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"displayed inter", "paid inter", "pause", "resume", "hidden inter"}));
    EXPECT_FALSE(log.Find("hidden inter")->mainThread);
    step.Seconds(1);
    EXPECT_GT(Time::timeAsDouble(), gameBefore + 0.9) << "game time runs again";
}

TEST(MaxSdk, TheOverlayCoversEveryCanvasTakesThePointerAndOutlivesASingleSceneLoad) {
    engine::TestWorld world;
    Stepper step{world};
    engine::SceneManager::Register("GamePlay", [](engine::Scene&) { engine::GameObject::Create("Game screen"); });
    StartAndWait(step);
    MaxSdk::LoadAppOpenAd("open");
    ASSERT_TRUE(step.Until([] { return MaxSdk::IsAppOpenAdReady("open"); }));
    MaxSdk::ShowAppOpenAd("open");
    // The start-up loads the game screen under the ad.
    ASSERT_TRUE(world.LoadScene("GamePlay"));
    ASSERT_NE(FullScreenAdOverlay::Current(), nullptr) << "the ad stays over the new scene";
    engine::Vector2 middle{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
    auto hit = engine::EventSystem::RaycastTopmost(middle);
    ASSERT_TRUE(hit.gameObject);
    EXPECT_EQ(hit.gameObject->transform().root()->gameObject().name, "Test ad overlay") << "the ad takes the pointer";
    FullScreenAdOverlay::Current()->Close();
    step.Step(2);
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Game screen"), nullptr);
}

TEST(MaxSdk, TappingTheAdIsAClickAndASecondShowWhileOneIsUpFails) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    Watch(MaxSdkCallbacks::Interstitial, log);
    MaxSdkCallbacks::Interstitial.OnAdClickedEvent +=
        AdHandler(&owner, [&log](std::string u, MaxAdInfo info) { log.Add("clicked " + u + " at " + info.placement); });
    StartAndWait(step);
    MaxSdk::LoadInterstitial("a");
    MaxSdk::LoadInterstitial("b");
    ASSERT_TRUE(step.Until([] { return MaxSdk::IsInterstitialReady("b"); }));
    log.Clear();
    MaxSdk::ShowInterstitial("a", "x1_coin");
    MaxSdk::ShowInterstitial("b", "x1_coin");
    step.Step(2);
    EXPECT_EQ(FullScreenAdOverlay::OpenCount(), 1);
    Tap(step, {engine::Screen::width() / 2.f, engine::Screen::height() / 3.f});
    step.Step();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"displayed a", "paid a", "display failed b", "clicked a at x1_coin"}));
    EXPECT_NE(FullScreenAdOverlay::Current(), nullptr) << "a click does not close the ad";
}

TEST(MaxSdk, ARewardedAdRewardsOnlyWhenClosedAfterItsTime) {
    const struct {
        const char* name;
        double closeAt;
        std::vector<std::string> expected;
    } cases[] = {
        {"closed early", 2.0, {"displayed r", "paid r", "pause", "resume", "hidden r"}},
        {"watched", 6.0, {"displayed r", "paid r", "pause", "reward r coins", "resume", "hidden r"}},
    };
    for (auto& c : cases) {
        engine::TestWorld world;
        Stepper step{world};
        CallLog log;
        world.CreateObject("Probe").AddComponent<servicestest::PauseProbe>().log = &log;
        Watch(MaxSdkCallbacks::Rewarded, log);
        StartAndWait(step);
        MaxSdk::LoadRewardedAd("r");
        ASSERT_TRUE(step.Until([] { return MaxSdk::IsRewardedAdReady("r"); }));
        log.Clear();
        MaxSdk::ShowRewardedAd("r", "x3_coin");
        step.Seconds(c.closeAt);
        ASSERT_NE(FullScreenAdOverlay::Current(), nullptr);
        FullScreenAdOverlay::Current()->Close();
        step.Seconds(6);
        EXPECT_EQ(log.Texts(), c.expected) << c.name;
    }
}

TEST(MaxSdk, AConfiguredDisplayFailureReplacesTheDisplayAndSendsNoNotices) {
    engine::TestWorld world;
    Stepper step{world};
    CallLog log;
    world.CreateObject("Probe").AddComponent<servicestest::PauseProbe>().log = &log;
    Watch(MaxSdkCallbacks::Interstitial, log);
    ServicesConfig::Patch({{"max", {{"formats", {{"interstitial", {{"displayFails", true}}}}}}}});
    StartAndWait(step);
    MaxSdk::LoadInterstitial("i");
    ASSERT_TRUE(step.Until([] { return MaxSdk::IsInterstitialReady("i"); }));
    double game = Time::timeAsDouble();
    MaxSdk::ShowInterstitial("i");
    step.Seconds(1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"loaded i", "display failed i"}));
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr);
    EXPECT_GT(Time::timeAsDouble(), game + 0.9);

    // Showing what is not ready fails the same way.
    MaxSdk::ShowInterstitial("i");
    step.Step(2);
    EXPECT_EQ(log.Texts().back(), "display failed i");
}

TEST(MaxSdk, BannerStripIsExactlyAsHighAsTheAdaptiveHeightSays) {
    for (float dpi : {160.f, 320.f}) {
        engine::TestWorld world;
        Stepper step{world};
        engine::Screen::SetDpi(dpi);
        StartAndWait(step);
        MaxSdk::CreateBanner("banner", MaxAdViewPosition::BottomCenter);
        MaxSdk::SetBannerExtraParameter("banner", "adaptive_banner", "true");
        MaxSdk::SetBannerBackgroundColor("banner", engine::Color(1, 0, 1, 1));
        MaxSdk::ShowBanner("banner");
        EXPECT_FALSE(MaxSdk::IsBannerShowing("banner")) << "nothing to draw before the ad has loaded";
        ASSERT_TRUE(step.Until([] { return MaxSdk::IsBannerShowing("banner"); }));
        EXPECT_FLOAT_EQ(MaxSdk::GetDeviceScreenDensity(), dpi / 160);
        float height = MaxSdk::GetAdaptiveBannerHeight() * MaxSdk::GetDeviceScreenDensity();
        engine::Rect r = MaxSdk::BannerRect("banner");
        EXPECT_EQ(r.height, height);
        EXPECT_EQ(r.width, engine::Screen::width());
        EXPECT_EQ(r.y, 0);

        auto screen = engine::Graphics::Get().ReadScreen();
        ASSERT_TRUE(screen);
        auto magenta = [&](int y) {
            auto c = engine::Color32::From(screen->GetPixel(2, y));
            return c.r == 255 && c.g == 0 && c.b == 255;
        };
        int h = static_cast<int>(height);
        EXPECT_TRUE(magenta(0) && magenta(h - 1)) << "dpi " << dpi;
        EXPECT_FALSE(magenta(h)) << "the strip ends at its height, dpi " << dpi;

        MaxSdk::HideBanner("banner");
        EXPECT_FALSE(MaxSdk::IsBannerShowing("banner"));
    }
}

TEST(MaxSdk, BannersPayEachShownLoadAndRefreshWhileShown) {
    engine::TestWorld world;
    Stepper step{world};
    ServicesConfig::Patch({{"max", {{"formats", {{"banner", {{"refreshEvery", 5}}}}}}}});
    std::vector<double> paid;
    int loaded = 0;
    MaxSdkCallbacks::Banner.OnAdRevenuePaidEvent +=
        AdHandler(&owner, [&](std::string, MaxAdInfo i) { paid.push_back(i.revenue); });
    MaxSdkCallbacks::Banner.OnAdLoadedEvent += AdHandler(&owner, [&](std::string, MaxAdInfo) { ++loaded; });
    StartAndWait(step);
    MaxSdk::CreateBanner("b", MaxAdViewPosition::TopCenter);
    step.Seconds(8);
    EXPECT_EQ(loaded, 1) << "a hidden banner waits with its refresh";
    EXPECT_TRUE(paid.empty()) << "no impression while hidden";

    MaxSdk::ShowBanner("b");
    step.Step(2);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_DOUBLE_EQ(paid[0], 0.0002);
    EXPECT_EQ(MaxSdk::BannerRect("b").y + MaxSdk::BannerRect("b").height, engine::Screen::height()) << "at the top";
    step.Seconds(12.5);
    step.Step(2);
    EXPECT_GE(loaded, 3);
    EXPECT_EQ(paid.size(), static_cast<size_t>(loaded)) << "every shown load is paid";

    MaxSdk::StopBannerAutoRefresh("b");
    int before = loaded;
    step.Seconds(12);
    EXPECT_EQ(loaded, before);
}

TEST(MaxSdk, HidingOrDestroyingANeverCreatedBannerDoesNothing) {
    engine::TestWorld world;
    Stepper step{world};
    StartAndWait(step);
    MaxSdk::HideBanner("never");
    MaxSdk::DestroyBanner("never");
    MaxSdk::HideMRec("never");
    step.Step();
    EXPECT_FALSE(world.LoggedWarning("never"));
    EXPECT_FALSE(world.LoggedError("never"));
    MaxSdk::ShowBanner("never");
    EXPECT_TRUE(world.LoggedWarning("was shown before it was created"));

    // Auto-refresh on a banner nobody created makes one at the bottom centre.
    MaxSdk::StartBannerAutoRefresh("implicit");
    MaxSdk::ShowBanner("implicit");
    ASSERT_TRUE(step.Until([] { return MaxSdk::IsBannerShowing("implicit"); }));
    EXPECT_EQ(MaxSdk::BannerRect("implicit").y, 0);
    EXPECT_EQ(MaxSdk::BannerRect("implicit").height, 50) << "not adaptive: 50 dp";
}

TEST(MaxSdk, MainThreadDeliveryByConfiguration) {
    engine::TestWorld world;
    Stepper step{world};
    ServicesConfig::Patch({{"max", {{"callbackThread", "main"}}}});
    CallLog log;
    Watch(MaxSdkCallbacks::Interstitial, log);
    StartAndWait(step);
    MaxSdk::LoadInterstitial("i");
    step.Seconds(1.1);
    auto loaded = log.Find("loaded i");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->mainThread);
}

TEST(MaxSdk, StateSubscribersAndPendingCallbacksGoWithTheEngine) {
    {
        engine::TestWorld world;
        Stepper step{world};
        MaxSdkCallbacks::Interstitial.OnAdLoadedEvent += AdHandler(&owner, [](std::string, MaxAdInfo) {});
        StartAndWait(step);
        MaxSdk::LoadInterstitial("i");
        MaxSdk::CreateBanner("b", MaxAdViewPosition::BottomCenter);
        step.Seconds(1.2);
        MaxSdk::ShowInterstitial("i");
        MaxSdk::LoadRewardedAd("r");
        step.Step();
        ASSERT_NE(FullScreenAdOverlay::Current(), nullptr);
        EXPECT_GT(ServiceWorker::Pending(), 0u);
    }
    engine::TestWorld world;
    EXPECT_FALSE(MaxSdk::IsInitialized());
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("i"));
    EXPECT_EQ(MaxSdkCallbacks::Interstitial.OnAdLoadedEvent.Count(), 0u);
    EXPECT_EQ(ServiceWorker::Pending(), 0u);
    EXPECT_EQ(FullScreenAdOverlay::Current(), nullptr);
    EXPECT_EQ(Time::gameTimeHolds(), 0);
}

}  // namespace
