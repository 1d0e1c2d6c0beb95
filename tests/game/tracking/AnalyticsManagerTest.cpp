#include "game/tracking/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestWorld.h"
#include "tests/game/tracking/AnalyticsFixture.h"

using tracking_test::SentEvents;
using Strings = std::vector<std::string>;

namespace {

struct DemoAnalytics : ::testing::Test {
    engine::TestWorld world;
    AnalyticsManager& Ready() {
        auto& manager = *AnalyticsManager::Instance();
        manager.Initialize();
        EXPECT_TRUE(world.RunUntil([&] { return manager.IsReady(); }, 600));
        return manager;
    }
};

}  // namespace

TEST_F(DemoAnalytics, IsMadeOnFirstAccess) {
    AnalyticsManager* manager = AnalyticsManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name, "AnalyticsManager");
    EXPECT_EQ(AnalyticsManager::Instance(), manager);
    EXPECT_FALSE(manager->IsReady());
}

TEST_F(DemoAnalytics, LevelEventsNameTheLevelInThreeDigitsUpToFifty) {
    auto& analytics = Ready();
    const struct {
        int level;
        bool start;
        Strings sent;
    } cases[] = {
        {7, true, {"lv_007_begin()"}},   {12, false, {"lv_012_end()"}}, {1, true, {"lv_001_begin()"}},
        {9, false, {"lv_009_end()"}},    {10, true, {"lv_010_begin()"}}, {50, true, {"lv_050_begin()"}},
        {51, true, {}},                  {200, false, {}},
    };
    for (const auto& c : cases) {
        size_t before = SentEvents().size();
        analytics.LogEventLevel(c.level, c.start);
        Strings sent = SentEvents();
        EXPECT_EQ(Strings(sent.begin() + static_cast<long>(before), sent.end()), c.sent) << "level " << c.level;
    }
}

TEST_F(DemoAnalytics, ModeLevelEventsSendTheNameThenTheParameters) {
    auto& analytics = Ready();
    analytics.LogEventLevel("daily", 3, true);
    analytics.LogEventLevel("daily", 51, true);
    analytics.LogEventLevel("event", 20, false);
    EXPECT_EQ(SentEvents(), (Strings{"daily_begin_lv_003()", "level_begin(mode:s=daily, level:i=3)",
                                     "event_end_lv_020()", "level_end(mode:s=event, level:i=20)"}));
}

TEST_F(DemoAnalytics, AdAndCompletionEventsKeepTheirOrderAndKinds) {
    auto& analytics = Ready();
    analytics.LogEventAdsRevenue("home", "unit-7", "AppLovin", "INTER", 0.002, "USD");
    analytics.LogEventAdsImpression("home", "BANNER", 0.0025, "EUR");
    analytics.LogEventLevelComplete(4, 12.5f, false);
    analytics.LogEventLevelComplete(5, 0.f, true);
    EXPECT_EQ(SentEvents(),
              (Strings{"ad_paid(position:s=home, ad_unit:s=unit-7, ad_format:s=INTER, ad_network:s=AppLovin, "
                       "currency:s=USD, value:d=0.002)",
                       "ad_impr(position:s=home, ad_format:s=BANNER, currency:s=EUR, value:d=0.0025)",
                       "level_completed(level:s=4, action:s=finish, duration:d=12.5)",
                       "level_completed(level:s=5, action:s=start, duration:d=0)"}));
    EXPECT_TRUE(world.LoggedWarning("home|BANNER|0.0025"));
}

TEST_F(DemoAnalytics, ReadinessIsAnnouncedOnceAfterTheFlag) {
    auto& analytics = *AnalyticsManager::Instance();
    int calls = 0;
    bool readyWhenCalled = false;
    analytics.OnAnalyticsReady.Add(engine::Action(this, [&] {
        ++calls;
        readyWhenCalled = analytics.IsReady();
    }));
    analytics.Initialize();
    world.RunSeconds(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(readyWhenCalled);
    analytics.SetUserId("player-1");
    analytics.SetUserProperty("tier", "gold");
    EXPECT_TRUE(analytics.LogEvent("opened"));
    EXPECT_EQ(services::Analytics::UserId(), "player-1");
    EXPECT_EQ(services::Analytics::UserProperties().at("tier"), "gold");
    EXPECT_EQ(SentEvents(), Strings{"opened()"});
}

TEST_F(DemoAnalytics, WithoutTheServicesEveryCallIsIgnored) {
    tracking_test::SetDependencyStatus("UnavailableOther");
    auto& analytics = *AnalyticsManager::Instance();
    int calls = 0;
    analytics.OnAnalyticsReady.Add(engine::Action(this, [&] { ++calls; }));
    EXPECT_FALSE(analytics.LogEvent("too_early"));
    analytics.Initialize();
    world.RunSeconds(5);
    EXPECT_TRUE(world.LoggedError("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(analytics.LogEvent("opened"));
    analytics.LogEventLevel(3, true);
    analytics.LogEventLevel("daily", 3, true);
    analytics.LogEventAdsRevenue("p", "u", "n", "f", 1, "USD");
    analytics.LogEventAdsImpression("p", "f", 1, "USD");
    analytics.LogEventLevelComplete(3, 1, true);
    analytics.SetUserId("player-1");
    EXPECT_TRUE(SentEvents().empty());
    EXPECT_FALSE(services::Analytics::UserId().has_value());
    EXPECT_FALSE(world.LoggedWarning("p|f|"));
}
