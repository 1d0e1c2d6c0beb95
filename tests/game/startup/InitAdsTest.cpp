/*
 * Runs the real start-up from the "Init" scene on a stepped clock and checks what it hands to the
 * ads manager and when it loads the game. The sequence is: wait at most 10 s for the remote
 * configuration, copy its values once, wait 4 s, wait at most 10 s for the ad network, then half a
 * second in a first session or a series of app-open tries in a later one, then load GamePlay. The
 * tests follow these stages through log texts and the shared `configDone` variable. Splitting the
 * id text and forwarding ad revenue are also tested by direct calls.
 */
#include "game/startup/InitAds.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "game/data/DataManager.h"
#include "game/foundation/BaseVariable.h"
#include "services/analytics/Analytics.h"
#include "services/attribution/Attribution.h"
#include "services/common/AdViews.h"
#include "services/common/ServicesConfig.h"

using nlohmann::json;
using namespace Tolvo::SOArchitecture;

namespace {

// The tests recognise the stages by these texts. Rewording a message in the start-up without
// changing it here makes the waits run to their caps.
constexpr const char* kLoading = "Start-up done: loading GamePlay.";
constexpr const char* kConfigWarning = "Remote configuration not done after 10 s; going on with the current settings.";
constexpr const char* kNetworkWarning = "Ad network not ready after 10 s; going on without an app-open ad.";
// A frame or two either side: waits resume in the frame after their time has come, and the
// networks' answers reach the main thread at the start of a frame.
constexpr double kTolerance = 0.05;

// With this answer the start-up does not complete the configuration by itself. A test then either
// sets configDone at a chosen time or lets the 10 s run out.
json AnalyticsFails() { return {{"analytics", {{"checkStatus", "UnavailableOther"}}}}; }

// The real start-up on the stepped clock: the content as the executable registers it, the
// stand-ins' default configuration with the case's changes, then "Init".
struct StartUp : ::testing::Test {
    std::unique_ptr<engine::TestWorld> world_;
    engine::TestWorld& world() { return *world_; }

    // A fresh launch (the previous one ends first); `earlierSessions` as the save would hold it.
    engine::TestWorld& Launch(const json& services = json::object(), int earlierSessions = 0) {
        // Ends the old world before the new one is built. Assigning directly would construct the
        // second while the first is still alive.
        world_.reset();
        world_ = std::make_unique<engine::TestWorld>();
        // Goes in before Init is loaded, so the start-up meets the changed settings from its first
        // frame.
        if (!services.empty()) services::ServicesConfig::Patch(services);
        content::RegisterAll();
        // Written before Init runs, because creation adds one: 1 here is read as 2 afterwards, and
        // a new save ends at 1.
        if (earlierSessions > 0) Okv::BinaryData::DataManager::Instance().LocalData().sessionCount = earlierSessions;
        engine::SceneManager::LoadScene("Init");
        // One frame lets the scene come up, so tests can read the results of creation straight
        // after Launch.
        world_->Step();
        return *world_;
    }

    // Unscaled, so the measured waits do not depend on the game's time scale.
    static double Now() { return engine::Time::unscaledTimeAsDouble(); }

    // The real time of the first frame the text is logged; none within the cap.
    std::optional<double> RunUntilLogged(const std::string& text, double capSeconds = 40) {
        // The log is searched before the first step. A text that is already there returns the
        // present time, not the time it was logged, so call this before the stage is reached.
        const double giveUpAt = Now() + capSeconds;
        while (!world().Logged(text)) {
            if (Now() >= giveUpAt) return std::nullopt;
            world().Step();
        }
        return Now();
    }

    // The analytics are off; the test says when the remote configuration is done.
    void SetConfigDoneAt(double t) {
        // The time is a point on the world's clock, not a delay counted from this call.
        world().RunUntilRealTime(t);
        Variable<BoolVariable>("configDone")->Value(true);
    }

    bool RunUntilConfigDone() {
        auto* configDone = Variable<BoolVariable>("configDone");
        // At most 600 frames, which is 10 s at 60 frames per second.
        return world().RunUntil([&] { return configDone->Value(); }, 600);
    }

    template <class T>
    static T* Variable(const std::string& name) {
        // Loads the variable by name and gets the same object the start-up uses, which is why a
        // value set here is seen there.
        return engine::Resources::Load<T>(name);
    }

    static AdsManager& Ads() { return *AdsManager::Instance(); }

    bool GamePlayReached(double capSeconds = 5) {
        // The cap is turned into frames at 60 per second: the default of 5 s gives 300.
        return world().RunUntil([] { return engine::SceneManager::IsSceneLoaded("GamePlay"); },
                                static_cast<int>(capSeconds * 60));
    }
};

// ---- ids ----

TEST(InitAdsIds, OneIdPerLineInOrderWithoutBlanksOrCarriageReturns) {
    // Traced for the first row: without the carriage returns the text is a, line feed, line feed,
    // b, line feed; the empty line between is skipped, leaving a and b. The order is kept because
    // the ids form a chain.
    const struct {
        const char* text;
        std::vector<std::string> ids;
    } cases[] = {
        {"a\r\n\r\nb\n", {"a", "b"}},
        {"", {}},
        {"\r\n\n\r", {}},
        {"only", {"only"}},
        {"c\nb\na", {"c", "b", "a"}},
        {"a,b", {"a,b"}},          // a comma is part of an id
        {" a \n", {" a "}},        // nothing is trimmed but the line ends
        {"x\r\ry\n", {"xy"}},      // a lone carriage return is dropped, not a line break
    };
    for (const auto& c : cases) EXPECT_EQ(InitAds::GetIds(c.text), c.ids) << '"' << c.text << '"';
}

// ---- creation ----

TEST_F(StartUp, CreationCountsTheSessionStartsTheAdsAndSetsTheBannersUp) {
    // Set to another value first, so that the 60 below can only come from the start-up.
    engine::Application::targetFrameRate = -1;
    Launch();
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_EQ(Okv::BinaryData::DataManager::Instance().LocalData().sessionCount, 1);
    EXPECT_FALSE(world().LoggedWarning("Create new instance of AdsManager")) << "the placed manager is used";
    auto& ads = Ads();
    EXPECT_TRUE(ads.adUnitIds);
    EXPECT_TRUE(ads.usePortraitBanner);
    EXPECT_TRUE(ads.useBottomBanner);
    EXPECT_TRUE(ads.useAdmobBanner);
    EXPECT_FALSE(ads.useAdmobTestId);
    EXPECT_TRUE(ads.adsEnabled);
    EXPECT_EQ(ads.isShowingBanner, 1);
    // Before any remote value arrives the chain holds just the built-in default id, so there is a
    // banner to ask for from the first frame.
    EXPECT_EQ(ads.adaptiveBanner.idChain.ids, std::vector<std::string>{ads.adUnitIds->admobAdaptiveBannerDefault});
    EXPECT_EQ(ads.adaptiveBanner.idChain.reloadDelayed, 0.3f);
    EXPECT_EQ(ads.collapsibleBanner.idChain.reloadDelayed, 0.3f);
    // The event is static and not tied to one manager object. A second handler would report each
    // impression twice.
    EXPECT_EQ(AdsManager::OnAdsRevenueRecordedEvent.Count(), 1u);
    EXPECT_FALSE(Variable<BoolVariable>("configDone")->Value()) << "never restored from an earlier run";
}

// ---- the copy ----

TEST_F(StartUp, ASessionCountAtTheTopOfTheRangeStaysThereAndIsNotAFirstSession) {
    // One more session would overflow the int. The count must stay at the maximum, since a
    // wrapped, negative number could pass for a new player.
    Launch({}, std::numeric_limits<int>::max());
    EXPECT_EQ(Okv::BinaryData::DataManager::Instance().LocalData().sessionCount, std::numeric_limits<int>::max());
    ASSERT_TRUE(RunUntilLogged(kLoading, 15));
    ASSERT_NE(services::FullScreenAdOverlay::Current(), nullptr) << "a later session shows an app-open ad";
    EXPECT_EQ(services::FullScreenAdOverlay::Current()->spec().format, "App open");
    // The ad is closed and given two frames to finish, so the world does not end with it on
    // screen.
    services::FullScreenAdOverlay::Current()->Close();
    world().RunFrames(2);
}

TEST_F(StartUp, RemoteValuesAreCopiedOnceTheConfigurationIsDone) {
    // The rows differ in each listed value, including the flag, so a row cannot pass on built-in
    // defaults or on what the other one set.
    const struct {
        float interval, showDelay, collapsibleInterval;
        bool reload;
        const char* ids;
        std::vector<std::string> expected;
    } cases[] = {
        {30, 0.3f, 5, true, "a\r\n\r\nb\n", {"a", "b"}},
        {45, 0.7f, 12, false, "c", {"c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        Launch({{"remoteConfig",
                                          {{"values",
                                            {{"interstitialAd_Interval", c.interval},
                                             {"collapsibleBannerShowDelayTime", c.showDelay},
                                             {"collapsibleBannerAd_Interval", c.collapsibleInterval},
                                             {"reloadAdaptiveBannerOnCloseAd", c.reload},
                                             {"admobChainReloadDelayed", 2.5},
                                             {"admobAdaptiveBannerIdChain", c.ids},
                                             {"admobCollapsibleBannerIdChain", c.ids}}}}}});
        ASSERT_TRUE(RunUntilConfigDone());
        // The copy is made in a frame after configDone turns true, not in the same moment; reading
        // at once could find the old values.
        world().RunFrames(2);
        auto& ads = Ads();
        EXPECT_EQ(ads.interAdsInterval, c.interval);
        // Not among the remote values given above, so it keeps its own setting.
        EXPECT_EQ(ads.interAfterRewardedCooldown, 20);
        EXPECT_EQ(ads.admobCollapsibleBannerShowDelayTime, c.showDelay);
        EXPECT_EQ(ads.collapsibleBannerInterval, c.collapsibleInterval);
        EXPECT_EQ(ads.reloadAdmobAdaptiveBannerOnAdsClosed, c.reload);
        // Without a bannerType the AdMob banner stays in use, and only then are the adaptive ids
        // handed over.
        EXPECT_FALSE(ads.useApplovinBanner);
        EXPECT_EQ(ads.adaptiveBanner.idChain.ids, c.expected);
        EXPECT_EQ(ads.collapsibleBanner.idChain.ids, c.expected);
        // Plain equality is fine here, as 2.5 has an exact float value.
        EXPECT_EQ(ads.adaptiveBanner.idChain.reloadDelayed, 2.5f);
        EXPECT_EQ(ads.collapsibleBanner.idChain.reloadDelayed, 2.5f);
    }
}

TEST_F(StartUp, ABannerTypeOtherThanZeroUsesTheAppLovinBannerAndKeepsTheAdaptiveIds) {
    // The adaptive ids are sent along on purpose: they must be ignored for this banner type, while
    // the collapsible ids are still taken.
    Launch({{"remoteConfig",
             {{"values",
               {{"bannerType", 1},
                {"admobAdaptiveBannerIdChain", "x\ny"},
                {"admobCollapsibleBannerIdChain", "a\r\n\r\nb\n"}}}}}});
    ASSERT_TRUE(RunUntilConfigDone());
    world().RunFrames(2);
    auto& ads = Ads();
    EXPECT_TRUE(ads.useApplovinBanner);
    EXPECT_EQ(ads.adaptiveBanner.idChain.ids, std::vector<std::string>{ads.adUnitIds->admobAdaptiveBannerDefault})
        << "the adaptive ids are not handed over";
    EXPECT_EQ(ads.collapsibleBanner.idChain.ids, (std::vector<std::string>{"a", "b"}));
}

// ---- pacing of the first launch ----

TEST_F(StartUp, AFirstLaunchLoadsTheGameHalfASecondAfterTheLaterOfTheConfigPlusFourAndTheNetwork) {
    // Expected is the later of configuration + 4 and network, plus 0.5. Row one: max(5, 0.5) + 0.5
    // = 5.5. Row two: max(5, 7) + 0.5 = 7.5. Row three: max(7, 6.9) + 0.5 = 7.5, where the network
    // is just ready in time and adds nothing.
    const struct {
        double configDoneAt, networkStartDelay, expected;
    } cases[] = {
        {1.0, 0.5, 5.5},  // the 4 s after the configuration decide
        {1.0, 7.0, 7.5},  // the network decides
        {3.0, 6.9, 7.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The analytics are made to fail so that configDone changes exactly when the case says.
        json services = AnalyticsFails();
        services["max"] = {{"startDelay", c.networkStartDelay}};
        Launch(services);
        SetConfigDoneAt(c.configDoneAt);
        auto at = RunUntilLogged(kLoading, 30);
        ASSERT_TRUE(at);
        EXPECT_NEAR(*at, c.expected, kTolerance);
        EXPECT_TRUE(world().RunUntil([] { return engine::SceneManager::IsSceneLoaded("GamePlay"); }, 300));
        // Goes on for a while after the game has loaded, so an ad that comes up late would be
        // noticed too.
        world().RunSeconds(6);
        EXPECT_EQ(services::FullScreenAdOverlay::OpenCount(), 0) << "no app-open ad in the first session";
    }
}

// ---- app-open tries of a later launch ----

TEST_F(StartUp, ALaterLaunchTriesAnAppOpenAdEveryQuarterSecondForFourSeconds) {
    // The configuration is done at 1 s, so the first try is at 5 s; the network is ready at
    // 0.5 s and starts loading the app-open ad then.
    const double firstTry = 5.0;
    // Tries fall at 0, 0.25, 0.5 and so on; the sixteenth is at 15 × 0.25 = 3.75 s. An ad ready at
    // 0.3 is therefore shown at 0.5 and one ready at 3.6 at 3.75. One ready at 3.9 finds no
    // further try, and loading begins at 4.0.
    const struct {
        const char* name;
        std::optional<double> readyAfterFirstTry;  // none: nothing fills
        std::optional<double> shownAt;             // after the first try
        double loadingAt;                          // after the first try
    } cases[] = {
        {"ready at once", -3.0, 0.0, 0.0},
        {"ready between the second and third try", 0.3, 0.5, 0.5},
        {"ready before the sixteenth try", 3.6, 3.75, 3.75},
        {"ready after the sixteenth try", 3.9, std::nullopt, 4.0},
        {"none", std::nullopt, std::nullopt, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json services = AnalyticsFails();
        // The load delay counts from the network's start at 0.5 s. For 0.3 it is 5 + 0.3 - 0.5 =
        // 4.8, which makes the ad ready at 5.3 s.
        if (c.readyAfterFirstTry)
            services["max"]["formats"]["appOpen"] = {{"loadDelay", firstTry + *c.readyAfterFirstTry - 0.5}};
        else
            services["max"]["formats"]["appOpen"] = {{"fill", false}};
        // One earlier session, because the first session goes without app-open tries.
        Launch(services, 1);
        SetConfigDoneAt(1.0);

        std::optional<double> shownAt;
        while (!world().Logged(kLoading) && Now() < 30) {
            world().Step();
            // Looked at after each frame and kept only the first time, so this is when the ad
            // appeared and not when it was last seen.
            if (!shownAt && services::FullScreenAdOverlay::Current()) shownAt = Now();
        }
        const double loadingAt = Now();
        EXPECT_NEAR(loadingAt - firstTry, c.loadingAt, kTolerance);
        // Leaves room for an overlay that comes up just after the loading message, and for an
        // unwanted one in the cases that expect none.
        world().RunSeconds(0.2);
        if (!shownAt && services::FullScreenAdOverlay::Current()) shownAt = Now();
        // ASSERT, because the lines below read the optional's value and the open overlay.
        ASSERT_EQ(shownAt.has_value(), c.shownAt.has_value());
        if (c.shownAt) {
            EXPECT_NEAR(*shownAt - firstTry, *c.shownAt, kTolerance);
            // Allows one frame of 1/60 s between the loading message and the ad, plus a little for
            // rounding.
            EXPECT_LE(*shownAt - loadingAt, 1.0 / 60 + 1e-6) << "the ad covers the change: loading starts with it";
            EXPECT_EQ(services::FullScreenAdOverlay::Current()->spec().format, "App open");
        }
        EXPECT_EQ(Okv::BinaryData::DataManager::Instance().LocalData().sessionCount, 2);
    }
}

// ---- the bounded waits ----

TEST_F(StartUp, AFailedAnalyticsCheckGivesUpAfterTenSecondsWithTheCurrentSettings) {
    Launch(AnalyticsFails());
    const double started = Now();
    auto warned = RunUntilLogged(kConfigWarning, 15);
    ASSERT_TRUE(warned);
    EXPECT_NEAR(*warned - started, 10, kTolerance);
    EXPECT_FALSE(Variable<BoolVariable>("configDone")->Value());
    // The copy follows the warning, so one frame has to pass before the manager is read.
    world().Step();
    // Compared with the variable and not with a fixed number: giving up still runs the copy, with
    // whatever the variables hold at that time.
    EXPECT_EQ(Ads().interAdsInterval, Variable<FloatVariable>("interstitialAd_Interval")->Value());
    EXPECT_EQ(Ads().interAfterRewardedCooldown, 20);
    auto loading = RunUntilLogged(kLoading, 10);
    ASSERT_TRUE(loading);
    // 4 s after the configuration stage plus the first session's 0.5 s. The network has long been
    // ready and adds no wait.
    EXPECT_NEAR(*loading - *warned, 4.5, kTolerance);
    EXPECT_TRUE(GamePlayReached());
}

TEST_F(StartUp, ANetworkThatNeverStartsGivesUpAfterTenSeconds) {
    const struct {
        int earlierSessions;
        double loadingAfterWarning;
    } cases[] = {
        {0, 0.5},  // the first session's half second
        {1, 0.0},  // later sessions try no app-open ad: loading at once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlierSessions);
        // Here the configuration finishes normally, so the time before the warning belongs to the
        // network stage alone.
        Launch({{"max", {{"starts", false}}}}, c.earlierSessions);
        ASSERT_TRUE(RunUntilConfigDone());
        const double configAt = Now();
        while (!world().Logged(kNetworkWarning) && Now() < 40) world().Step();
        const double warnedAt = Now();
        EXPECT_NEAR(warnedAt - configAt, 14, kTolerance) << "4 s, then 10 s of waiting for the network";
        while (!world().Logged(kLoading) && Now() < 40) world().Step();
        // The second row would show up to 4 s here if the app-open tries were still made without a
        // network.
        EXPECT_NEAR(Now() - warnedAt, c.loadingAfterWarning, kTolerance);
        EXPECT_TRUE(world().RunUntil([] { return engine::SceneManager::IsSceneLoaded("GamePlay"); }, 300));
        EXPECT_EQ(services::FullScreenAdOverlay::OpenCount(), 0);
    }
}

TEST_F(StartUp, AFetchEndingAfterTheBoundChangesTheVariablesButNotTheCopy) {
    // The fetch takes 12 s, so it ends after the 10 s bound but while the start-up is still
    // running.
    Launch({{"remoteConfig", {{"fetchDelay", 12.0}, {"values", {{"interstitialAd_Interval", 45}}}}}});
    auto* interval = Variable<FloatVariable>("interstitialAd_Interval");
    const float before = interval->Value();
    // If the default were already 45, the checks below could not tell a late copy from none.
    ASSERT_NE(before, 45);
    ASSERT_TRUE(RunUntilLogged(kConfigWarning, 12));
    world().Step();
    EXPECT_EQ(Ads().interAdsInterval, before);

    ASSERT_TRUE(RunUntilConfigDone());
    // The late values do reach the shared variable; only the manager keeps the numbers it was
    // given at the bound.
    EXPECT_EQ(interval->Value(), 45);
    world().RunFrames(5);
    EXPECT_EQ(Ads().interAdsInterval, before) << "the copy runs once";
    // The late end of the fetch must not bring the start-up through this stage a second time.
    EXPECT_EQ(engine::Log::Count(kConfigWarning), 1);
    ASSERT_TRUE(RunUntilLogged(kLoading, 10));
    EXPECT_TRUE(GamePlayReached());
    EXPECT_EQ(Ads().interAdsInterval, before);
}

// ---- revenue ----

TEST_F(StartUp, PaidImpressionsAfterInitIsGoneReachAttributionThenAdPaid) {
    Launch({{"max", {{"formats", {{"rewarded", {{"revenue", 0.0021}, {"networkName", "TestNet"}}}}}}}});
    ASSERT_TRUE(RunUntilLogged(kLoading, 15));
    ASSERT_TRUE(GamePlayReached());
    world().RunFrames(2);
    // Searches inactive objects as well. From here on, revenue can only arrive if its handler does
    // not depend on the init object still existing.
    ASSERT_EQ(engine::FindObjectOfType<InitAds>(true), nullptr) << "the init scene is gone";
    ASSERT_TRUE(world().RunUntil([] { return Ads().IsRewardAdsAvailable(); }, 600));

    // The placement is unique to this test and is the key by which its reports are picked out
    // below.
    Ads().ShowRewardAds("test_spot", {});
    // Only this ad's reports: the banners earn their own meanwhile.
    auto ofThisAd = [] {
        std::vector<services::AdRevenueReport> out;
        for (auto& r : services::Attribution::Reports())
            if (r.placement == "test_spot") out.push_back(r);
        return out;
    };
    ASSERT_TRUE(world().RunUntil([&] { return !ofThisAd().empty(); }, 120));
    // Two more frames let the analytics event follow the attribution report, and give a duplicate
    // the chance to appear.
    world().RunFrames(2);

    auto reports = ofThisAd();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].source, "applovin_max_sdk");
    EXPECT_DOUBLE_EQ(reports[0].revenue, 0.0021);
    // The same impression is spelled usd for attribution and USD in the analytics event below.
    EXPECT_EQ(reports[0].currency, "usd");
    EXPECT_EQ(reports[0].network, "TestNet");
    EXPECT_EQ(reports[0].placement, "test_spot");
    EXPECT_FALSE(reports[0].adUnit.empty());

    std::vector<services::AnalyticsEventRecord> paid;
    // The size is checked before index 2 is read, as other events can have fewer parameters.
    for (auto& e : services::Analytics::Events())
        if (e.name == "ad_paid" && e.parameters.size() > 2 && e.parameters[2] == services::Parameter("position", "test_spot"))
            paid.push_back(e);
    ASSERT_EQ(paid.size(), 1u);
    // Comparing vectors fixes the order of the parameters too, and the search above relies on
    // position being the third.
    const std::vector<services::Parameter> expected = {{"ad_format", "REWARD"},
                                                       {"ad_unit_id", reports[0].adUnit},
                                                       {"position", "test_spot"},
                                                       {"value", 0.0021},
                                                       {"currency", "USD"}};
    EXPECT_EQ(paid[0].parameters, expected);
    services::FullScreenAdOverlay::Current()->Close();
    world().RunFrames(2);
}

TEST_F(StartUp, RevenuesInTheServicesFileThatAreNoRevenuesReachNeitherAttributionNorAnalytics) {
    json services;
    // Covers the general entry as well as the banner formats, which earn without the test showing
    // an ad.
    for (const char* format : {"default", "banner", "mrec"}) {
        // Finite as a double, so a check for infinity alone lets it through, yet far beyond the
        // float range of about 3.4e38. The negative value below covers the other end.
        services["admob"]["formats"][format]["revenue"] = 1e308;
        services["max"]["formats"][format]["revenue"] = -0.002;
    }
    Launch(services);
    ASSERT_TRUE(RunUntilLogged(kLoading, 15));
    ASSERT_TRUE(GamePlayReached());
    world().RunSeconds(5);  // the banners are in sight and record their impressions
    EXPECT_TRUE(services::Attribution::Reports().empty());
    for (auto& e : services::Analytics::Events()) EXPECT_NE(e.name, "ad_paid");
    // At least two messages, because both networks were given bad values.
    ASSERT_GE(engine::Log::Count("is not a revenue"), 2);
    for (const auto& e : engine::Log::Captured()) {
        if (e.text.find("is not a revenue") == std::string::npos) continue;
        // Counts the complete text, so a banner that repeats the same bad value must not log the
        // same message again.
        EXPECT_EQ(engine::Log::Count(e.text), 1) << e.text;
    }
}

TEST(InitAdsRevenue, ARevenueThatIsNoRevenueIsNotForwarded) {
    // Needed for the log and the attribution records; no start-up runs here, as the forwarding is
    // called directly.
    engine::TestWorld world;
    // Not-a-number has its own place in the list: comparisons with it are false, so a test such as
    // "below zero" does not catch it.
    for (double revenue : {1e308, -0.5, std::numeric_limits<double>::quiet_NaN()})
        InitAds::ForwardRevenue(nullptr, "admob", "p", "", "AdMob", "INTER", revenue, "USD");
    EXPECT_TRUE(services::Attribution::Reports().empty());
    // Three calls with three different values give one message each; a refused revenue is
    // reported, not dropped in silence.
    EXPECT_EQ(engine::Log::Count("which is not one; not forwarded"), 3);
}

TEST(InitAdsRevenue, AnAdMobImpressionGoesToAttributionAsAdMob) {
    engine::TestWorld world;
    // The network name picks the source: admob becomes admob_sdk, where the rewarded ad above was
    // reported as applovin_max_sdk. The currency must arrive as given, and EUR shows that it is
    // not replaced by a fixed one.
    InitAds::ForwardRevenue(nullptr, "admob", "admob_adaptive", "", "AdMob", "ADAPTIVE_BANNER", 0.00125, "EUR");
    auto reports = services::Attribution::Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].source, "admob_sdk");
    EXPECT_EQ(reports[0].currency, "EUR");
    EXPECT_EQ(reports[0].placement, "admob_adaptive");
    EXPECT_DOUBLE_EQ(reports[0].revenue, 0.00125);
}

}  // namespace
