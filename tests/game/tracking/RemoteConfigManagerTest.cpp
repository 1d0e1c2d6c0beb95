#include "game/tracking/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <tuple>

#include <string>
#include <vector>

#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/tracking/AnalyticsFixture.h"

using tracking_test::FetchResult;
using tracking_test::LinesStartingWith;
using Strings = std::vector<std::string>;

namespace {

const Strings kFetchLines = {"RemoteConfig configured", "Fetching data", "Fetch ", "Latest Fetch", "Remote data loaded"};

// The eleven settings are the process's: each test gives them back as it found them.
auto Settings() {
    using M = RemoteConfigManager;
    return std::tie(M::reloadAdaptiveBannerOnCloseAd, M::showCollapsibleBannerOnAppOpenAdClosed,
                    M::showCollapsibleBannerOnInterAdClosed, M::admobAdaptiveBannerIdChain,
                    M::admobCollapsibleBannerIdChain, M::admobChainReloadDelayed, M::interstitialAd_Interval,
                    M::collapsibleBannerAd_Interval, M::collapsibleBannerShowDelayTime, M::showRateLevelData,
                    M::nativeAdConfig, M::showRateLevels);
}
template <class... T>
std::tuple<T...> Copies(std::tuple<T&...>);
struct SettingsGuard {
    decltype(Copies(Settings())) saved = Settings();
    ~SettingsGuard() { Settings() = saved; }
};

struct DemoRemoteConfig : ::testing::Test {
    SettingsGuard settings;
    engine::TestWorld world;
    RemoteConfigManager& manager = *RemoteConfigManager::Instance();
    std::vector<bool> outcomes;
    long long frameAtOutcome = -1;

    DemoRemoteConfig() {
        // The settings are class-wide and the store is opened once: both start as a fresh install.
        engine::KeyValueStore::ResetDefault();
        RemoteConfigManager::reloadAdaptiveBannerOnCloseAd = false;
        RemoteConfigManager::showCollapsibleBannerOnAppOpenAdClosed = true;
        RemoteConfigManager::showCollapsibleBannerOnInterAdClosed = true;
        RemoteConfigManager::admobAdaptiveBannerIdChain.clear();
        RemoteConfigManager::admobCollapsibleBannerIdChain.clear();
        RemoteConfigManager::admobChainReloadDelayed = 1;
        RemoteConfigManager::interstitialAd_Interval = 30;
        RemoteConfigManager::collapsibleBannerAd_Interval = 5;
        RemoteConfigManager::collapsibleBannerShowDelayTime = 0.3f;
        RemoteConfigManager::showRateLevelData = "2|5|9|15|25";
        RemoteConfigManager::nativeAdConfig.clear();
        RemoteConfigManager::showRateLevels.clear();
        manager.OnFetchCompleted.Add(engine::Delegate<void(bool)>(this, [this](bool ok) {
            outcomes.push_back(ok);
            frameAtOutcome = engine::Time::frameCount();
        }));
    }
    void Fetch() {
        manager.Initialize();
        ASSERT_TRUE(world.RunUntil([&] { return !outcomes.empty(); }, 600));
    }
    void FetchDataAndWait() {
        manager.FetchDataAsync().Forget();
        ASSERT_TRUE(world.RunUntil([&] { return !outcomes.empty(); }, 600));
    }
    std::string Frame() const { return std::to_string(frameAtOutcome); }
};

}  // namespace

TEST_F(DemoRemoteConfig, AFirstStartWithoutNetworkKeepsTheInitialValues) {
    EXPECT_EQ(manager.dependencyStatus, services::DependencyStatus::UnavailableOther);
    tracking_test::SetFetchResult({"faulted", "failure", "error"});
    tracking_test::SetRemoteValues({{"interstitialAd_Interval", 99}});
    Fetch();
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(manager.isDataFetched);
    EXPECT_EQ(RemoteConfigManager::interstitialAd_Interval, 30.f);
    EXPECT_EQ(RemoteConfigManager::collapsibleBannerShowDelayTime, 0.3f);
    EXPECT_TRUE(RemoteConfigManager::showCollapsibleBannerOnInterAdClosed);
    EXPECT_EQ(RemoteConfigManager::showRateLevels, (std::vector<int>{2, 5, 9, 15, 25}));
    EXPECT_FALSE(engine::KeyValueStore::Default().Has("interstitialAd_Interval")) << "nothing is cached";
    EXPECT_EQ(LinesStartingWith(kFetchLines),
              (Strings{"RemoteConfig configured and ready!", "Fetching data...", "Fetch encountered an error.",
                       "Fetch failed for unknown reason" + Frame()}));
}

TEST_F(DemoRemoteConfig, TheDefaultsAreTheCurrentValues) {
    engine::KeyValueStore::Default().SetFloat("interstitialAd_Interval", 45.f);
    engine::KeyValueStore::Default().SetInt("showCollapsibleBannerOnAppOpenAdClosed", 0);
    manager.Initialize();
    EXPECT_EQ(RemoteConfigManager::interstitialAd_Interval, 45.f) << "the cache is read first";
    const struct {
        const char* key;
        std::string text;
    } defaults[] = {{"interstitialAd_Interval", "45"},
                    {"showCollapsibleBannerOnAppOpenAdClosed", "false"},
                    {"showCollapsibleBannerOnInterAdClosed", "true"},
                    {"collapsibleBannerShowDelayTime", "0.3"},
                    {"showRateLevelData", "2|5|9|15|25"},
                    {"nativeAdConfig", ""}};
    world.Step();
    for (const auto& d : defaults) {
        auto value = tracking_test::ServiceValue(d.key);
        EXPECT_EQ(value.Source(), services::ValueSource::DefaultValue) << d.key;
        EXPECT_EQ(value.StringValue(), d.text) << d.key;
    }
    EXPECT_EQ(services::RemoteConfig::DefaultInstance().Keys().size(), 11u);
}

TEST_F(DemoRemoteConfig, ASuccessfulFetchIsReadNarrowedAndCached) {
    tracking_test::SetFetchResult({});
    tracking_test::SetRemoteValues({{"reloadAdaptiveBannerOnCloseAd", true},
                                    {"showCollapsibleBannerOnInterAdClosed", false},
                                    {"interstitialAd_Interval", 12.5},
                                    {"admobAdaptiveBannerIdChain", "a,b"},
                                    {"showRateLevelData", "2||x|7"}});
    Fetch();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(manager.isDataFetched);
    EXPECT_TRUE(RemoteConfigManager::reloadAdaptiveBannerOnCloseAd);
    EXPECT_EQ(RemoteConfigManager::interstitialAd_Interval, 12.5f);
    EXPECT_EQ(RemoteConfigManager::admobAdaptiveBannerIdChain, "a,b");
    EXPECT_EQ(RemoteConfigManager::showRateLevels, (std::vector<int>{2, 7}));
    EXPECT_EQ(LinesStartingWith(kFetchLines),
              (Strings{"RemoteConfig configured and ready!", "Fetching data...", "Fetch completed successfully!",
                       "Remote data loaded and ready (last fetch time 2027-01-01T00:00:00Z)." + Frame()}));

    auto& prefs = engine::KeyValueStore::Default();
    const struct {
        const char* key;
        int stored;
    } bools[] = {{"reloadAdaptiveBannerOnCloseAd", 1},
                 {"showCollapsibleBannerOnAppOpenAdClosed", 1},
                 {"showCollapsibleBannerOnInterAdClosed", 0}};
    for (const auto& b : bools) EXPECT_EQ(prefs.GetInt(b.key, -1), b.stored) << b.key;
    EXPECT_EQ(prefs.GetFloat("interstitialAd_Interval", 0), 12.5f);
    EXPECT_EQ(prefs.GetFloat("collapsibleBannerShowDelayTime", 0), 0.3f);
    EXPECT_EQ(prefs.GetFloat("admobChainReloadDelayed", 0), 1.f);
    EXPECT_EQ(prefs.GetFloat("collapsibleBannerAd_Interval", 0), 5.f);
    EXPECT_EQ(prefs.GetString("admobAdaptiveBannerIdChain", "?"), "a,b");
    EXPECT_EQ(prefs.GetString("admobCollapsibleBannerIdChain", "?"), "");
    EXPECT_EQ(prefs.GetString("showRateLevelData", "?"), "2||x|7");
    EXPECT_EQ(prefs.GetString("nativeAdConfig", "?"), R"({"configs": []})") << "the server's empty list";

    // The next start begins from the cache.
    RemoteConfigManager::interstitialAd_Interval = 30;
    RemoteConfigManager::reloadAdaptiveBannerOnCloseAd = false;
    RemoteConfigManager::showRateLevelData = "2|5|9|15|25";
    manager.LoadData();
    EXPECT_EQ(RemoteConfigManager::interstitialAd_Interval, 12.5f);
    EXPECT_TRUE(RemoteConfigManager::reloadAdaptiveBannerOnCloseAd);
    EXPECT_EQ(RemoteConfigManager::showRateLevels, (std::vector<int>{2, 7}));
}

TEST_F(DemoRemoteConfig, AFetchedValueOfAnotherKindLeavesItsSettingWithAWarning) {
    RemoteConfigManager::reloadAdaptiveBannerOnCloseAd = true;
    tracking_test::SetFetchResult({});
    tracking_test::SetRemoteValues({{"interstitialAd_Interval", "x"},
                                    {"collapsibleBannerAd_Interval", "1e400"},
                                    {"reloadAdaptiveBannerOnCloseAd", "sometimes"},
                                    {"collapsibleBannerShowDelayTime", "0.5"}});
    Fetch();
    EXPECT_EQ(RemoteConfigManager::interstitialAd_Interval, 30.f) << "not 0";
    EXPECT_EQ(RemoteConfigManager::collapsibleBannerAd_Interval, 5.f) << "not inf";
    EXPECT_TRUE(RemoteConfigManager::reloadAdaptiveBannerOnCloseAd);
    EXPECT_EQ(RemoteConfigManager::collapsibleBannerShowDelayTime, 0.5f);
    EXPECT_TRUE(world.LoggedWarning(
        "Remote config interstitialAd_Interval value 'x' is not a number a float holds; the setting keeps its value."));
    EXPECT_EQ(engine::Log::Count("the setting keeps its value"), 3);
}

TEST_F(DemoRemoteConfig, UnsuccessfulFetchesSayWhyAndReportFalse) {
    const struct {
        FetchResult result;
        std::string outcomeLine, statusLine;
    } cases[] = {
        {{"completed", "pending", "invalid"}, "Fetch completed successfully!", "Latest Fetch call still pending."},
        {{"completed", "failure", "throttled"}, "Fetch completed successfully!", "Fetch throttled until "},
        {{"cancelled", "failure", "invalid"}, "Fetch canceled.", ""},
    };
    tracking_test::SetRemoteValues({{"interstitialAd_Interval", 99}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcomeLine + " " + c.statusLine);
        engine::Log::ClearCaptured();
        outcomes.clear();
        tracking_test::SetFetchResult(c.result);
        ASSERT_NO_FATAL_FAILURE(FetchDataAndWait());
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        auto lines = LinesStartingWith(kFetchLines);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.outcomeLine);
        if (c.statusLine.empty()) {
            EXPECT_EQ(lines.size(), 2u);
        } else {
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[2].rfind(c.statusLine, 0), 0u);
            EXPECT_TRUE(lines[2].ends_with(Frame())) << lines[2];
        }
        EXPECT_EQ(RemoteConfigManager::interstitialAd_Interval, 30.f);
    }
}

TEST(DemoRemoteConfigLevels, RateLevelsAreTheNumbersAmongTheBars) {
    engine::TestWorld world;
    const struct {
        std::string data;
        std::vector<int> levels;
    } cases[] = {
        {"2|5|9|15|25", {2, 5, 9, 15, 25}}, {"2||x|7", {2, 7}},       {"", {}},
        {"|", {}},                          {" 3 |-4|+5", {3, -4, 5}}, {"1|99999999999|2.5|4", {1, 4}},
    };
    auto& manager = *RemoteConfigManager::Instance();
    for (const auto& c : cases) {
        RemoteConfigManager::showRateLevelData = c.data;
        RemoteConfigManager::showRateLevels = {42};
        manager.GetShowRateLevels();
        EXPECT_EQ(RemoteConfigManager::showRateLevels, c.levels) << '"' << c.data << '"';
    }
}
