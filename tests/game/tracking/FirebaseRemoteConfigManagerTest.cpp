#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/BaseVariable.h"
#include "game/tracking/FirebaseRemoteConfigManager.h"
#include "game/tracking/TRemoteConfig.h"
#include "tests/game/tracking/AnalyticsFixture.h"

using namespace Tolvo::CustomFirebase;
using namespace Tolvo::SOArchitecture;
using tracking_test::FetchResult;
using tracking_test::LinesStartingWith;
using Strings = std::vector<std::string>;

namespace {

const Strings kFetchLines = {"Fetch ", "Latest Fetch", "Remote data loaded", "Applied Remote config",
                             "RemoteConfig configured"};

// A remote-config manager with remote values on children; each variable starts at a value of its
// own, unlike the default, so a write shows.
struct RemoteValues : ::testing::Test {
    engine::TestWorld world;
    BoolVariable& configDone = Variable<BoolVariable>("configDone", false);
    FirebaseRemoteConfigManager* manager = nullptr;

    RemoteValues() {
        manager = &world.CreateObject("FirebaseRemoteConfigManager").AddComponent<FirebaseRemoteConfigManager>();
        manager->configDone._variable = &configDone;
    }

    template <class TVariable, class T>
    TVariable& Variable(const std::string& name, T value) {
        auto& v = engine::Resources::CreateInstance<TVariable>();
        v.name = name;
        v._value = value;
        return v;
    }
    template <class TConfig, class TVariable, class T>
    TConfig& Add(const std::string& key, T defaultValue, TVariable& variable) {
        auto& config = world.CreateObject(key, &manager->transform()).AddComponent<TConfig>();
        config.remoteKey = key;
        config.defaultValue = defaultValue;
        config._reference._variable = &variable;
        return config;
    }

    // Runs until the flag is set; false when it never is.
    bool RunUntilDone(int frames = 300) {
        return world.RunUntil([&] { return configDone.Value(); }, frames);
    }
};

// The eight values start-up reads, in an order unlike the kinds' order.
struct StartUpValues : RemoteValues {
    StringVariable& bannerId = Variable<StringVariable>("admobAdaptiveBannerIdChain", std::string("own-id"));
    FloatVariable& interval = Variable<FloatVariable>("interstitialAd_Interval", 12.f);
    BoolVariable& reload = Variable<BoolVariable>("reloadAdaptiveBannerOnCloseAd", true);
    IntVariable& bannerType = Variable<IntVariable>("bannerType", 7);
    FloatVariable& delay = Variable<FloatVariable>("collapsibleBannerShowDelayTime", 2.f);
    StringVariable& collabId = Variable<StringVariable>("admobCollapsibleBannerIdChain", std::string("own-collab"));
    FloatVariable& collapInterval = Variable<FloatVariable>("collapsibleBannerAd_Interval", 9.f);
    FloatVariable& chainDelay = Variable<FloatVariable>("admobChainReloadDelayed", 4.f);

    StartUpValues() {
        Add<StringRemoteConfig>("admobAdaptiveBannerIdChain", std::string(), bannerId);
        Add<FloatRemoteConfig>("interstitialAd_Interval", 30.f, interval);
        Add<BooleanRemoteConfig>("reloadAdaptiveBannerOnCloseAd", false, reload);
        Add<IntRemoteConfig>("bannerType", 0, bannerType);
        Add<FloatRemoteConfig>("collapsibleBannerShowDelayTime", 0.3f, delay);
        Add<StringRemoteConfig>("admobCollapsibleBannerIdChain", std::string(), collabId);
        Add<FloatRemoteConfig>("collapsibleBannerAd_Interval", 5.f, collapInterval);
        Add<FloatRemoteConfig>("admobChainReloadDelayed", 1.f, chainDelay);
    }
};

}  // namespace

TEST_F(StartUpValues, DefaultsAreRegisteredAndLoggedByKind) {
    manager->Init();
    EXPECT_TRUE(world.Logged(
        "Default RemoteConfig: reloadAdaptiveBannerOnCloseAd: False\ninterstitialAd_Interval: 30\n"
        "collapsibleBannerShowDelayTime: 0.3\ncollapsibleBannerAd_Interval: 5\nadmobChainReloadDelayed: 1\n"
        "bannerType: 0\nadmobAdaptiveBannerIdChain: \nadmobCollapsibleBannerIdChain: "));
    world.Step();
    const struct {
        const char* key;
        std::string text;
    } defaults[] = {{"reloadAdaptiveBannerOnCloseAd", "false"}, {"collapsibleBannerShowDelayTime", "0.3"},
                    {"bannerType", "0"}, {"admobCollapsibleBannerIdChain", ""}};
    for (const auto& d : defaults) {
        auto value = tracking_test::ServiceValue(d.key);
        EXPECT_EQ(value.Source(), services::ValueSource::DefaultValue) << d.key;
        EXPECT_EQ(value.StringValue(), d.text) << d.key;
    }
    EXPECT_EQ(services::RemoteConfig::DefaultInstance().Keys().size(), 8u);
    ASSERT_TRUE(RunUntilDone());
}

TEST_F(StartUpValues, ASuccessfulFetchWritesEveryValueThenSetsTheFlag) {
    tracking_test::SetRemoteValues({{"reloadAdaptiveBannerOnCloseAd", true},
                                    {"interstitialAd_Interval", 45.5},
                                    {"bannerType", 1},
                                    {"admobAdaptiveBannerIdChain", "a\nb"}});
    tracking_test::SetFetchResult({});
    int raises = 0;
    for (BaseVariable<>* v : std::initializer_list<BaseVariable<>*>{&bannerId, &interval, &reload, &bannerType, &delay,
                                                                      &collabId, &collapInterval, &chainDelay})
        v->AddListener(engine::Action(this, [&] { ++raises; }));
    bool allWrittenAtFlag = false;
    configDone.AddListener(engine::Action(this, [&] { allWrittenAtFlag = raises == 8; }));

    manager->Init();
    ASSERT_TRUE(RunUntilDone());
    EXPECT_TRUE(allWrittenAtFlag);
    EXPECT_TRUE(reload.Value());
    EXPECT_EQ(interval.Value(), 45.5f);
    EXPECT_EQ(bannerType.Value(), 1);
    EXPECT_EQ(bannerId.Value(), "a\nb");
    // The server's values for these equal the defaults.
    EXPECT_EQ(delay.Value(), 0.3f);
    EXPECT_EQ(collabId.Value(), "");
    world.RunFrames(3);
    EXPECT_EQ(LinesStartingWith(kFetchLines),
              (Strings{"RemoteConfig configured and ready!", "Fetch completed successfully!",
                       "Applied Remote config reloadAdaptiveBannerOnCloseAd with data True",
                       "Applied Remote config interstitialAd_Interval with data 45.5",
                       "Applied Remote config collapsibleBannerShowDelayTime with data 0.3",
                       "Applied Remote config collapsibleBannerAd_Interval with data 5",
                       "Applied Remote config admobChainReloadDelayed with data 1",
                       "Applied Remote config bannerType with data 1",
                       "Applied Remote config admobAdaptiveBannerIdChain with data a\nb",
                       "Applied Remote config admobCollapsibleBannerIdChain with data ",
                       "Remote data loaded and ready (last fetch time 2027-01-01T00:00:00Z)."}));
}

TEST_F(StartUpValues, AnUnsuccessfulFetchWritesNothingAndStillSetsTheFlag) {
    const struct {
        FetchResult result;
        Strings lines;
    } cases[] = {
        {{"completed", "failure", "throttled"}, {"Fetch completed successfully!", "Fetch throttled until 2027-01-01T01:00:00Z"}},
        {{"faulted", "failure", "error"}, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {{"cancelled", "failure", "invalid"}, {"Fetch canceled."}},
        {{"completed", "pending", "invalid"}, {"Fetch completed successfully!", "Latest Fetch call still pending."}},
    };
    tracking_test::SetRemoteValues({{"interstitialAd_Interval", 45.5}, {"bannerType", 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        engine::Log::ClearCaptured();
        configDone.Value(false);
        tracking_test::SetFetchResult(c.result);
        manager->Init();
        ASSERT_TRUE(RunUntilDone());
        world.RunFrames(3);
        Strings expected = {"RemoteConfig configured and ready!"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(LinesStartingWith(kFetchLines), expected);
        EXPECT_EQ(interval.Value(), 12.f);
        EXPECT_EQ(bannerType.Value(), 7);
        EXPECT_EQ(bannerId.Value(), "own-id");
        EXPECT_TRUE(reload.Value());
        EXPECT_FALSE(engine::Log::Contains("", engine::LogLevel::Error)) << "an ordinary failure is no error";
    }
}

TEST_F(RemoteValues, ADuplicateKeyIsReportedAndSkipped) {
    auto& first = Variable<FloatVariable>("first", 0.f);
    auto& second = Variable<FloatVariable>("second", 0.f);
    auto& other = Variable<IntVariable>("other", 0);
    Add<FloatRemoteConfig>("interval", 2.f, first);
    Add<FloatRemoteConfig>("interval", 3.f, second);
    Add<IntRemoteConfig>("count", 4, other);
    tracking_test::SetFetchResult({});

    manager->Init();
    EXPECT_TRUE(world.LoggedError("RemoteConfig key interval is set twice"));
    EXPECT_TRUE(world.Logged("Default RemoteConfig: interval: 2\ncount: 4"));
    ASSERT_TRUE(RunUntilDone());
    EXPECT_EQ(first.Value(), 2.f);
    EXPECT_EQ(second.Value(), 0.f) << "the skipped component is not applied";
    EXPECT_EQ(other.Value(), 4);
    EXPECT_EQ(engine::Log::Count("Applied Remote config"), 2);
}

TEST_F(RemoteValues, AnIntegerPast32BitsIsClampedWithAWarning) {
    auto& big = Variable<IntVariable>("big", 0);
    auto& low = Variable<IntVariable>("low", 0);
    auto& fits = Variable<IntVariable>("fits", 0);
    Add<IntRemoteConfig>("big", 0, big);
    Add<IntRemoteConfig>("low", 0, low);
    Add<IntRemoteConfig>("fits", 0, fits);
    tracking_test::SetRemoteValues({{"big", int64_t{1} << 40}, {"low", -(int64_t{1} << 32) + 5}, {"fits", -7}});
    tracking_test::SetFetchResult({});

    manager->Init();
    ASSERT_TRUE(RunUntilDone());
    EXPECT_EQ(big.Value(), std::numeric_limits<int>::max());
    EXPECT_EQ(low.Value(), std::numeric_limits<int>::min());
    EXPECT_EQ(fits.Value(), -7);
    EXPECT_TRUE(world.LoggedWarning("Remote config big value 1099511627776 does not fit a 32-bit integer"));
    EXPECT_EQ(engine::Log::Count("does not fit a 32-bit integer"), 2);
}

TEST_F(RemoteValues, AValueOfAnotherKindKeepsTheDefaultWithAWarning) {
    auto& interval = Variable<FloatVariable>("interval", 0.f);
    auto& huge = Variable<FloatVariable>("huge", 0.f);
    auto& count = Variable<IntVariable>("count", 0);
    auto& reload = Variable<BoolVariable>("reload", false);
    auto& fine = Variable<FloatVariable>("fine", 0.f);
    Add<FloatRemoteConfig>("interstitialAd_Interval", 30.f, interval);
    Add<FloatRemoteConfig>("huge", 2.5f, huge);
    Add<IntRemoteConfig>("count", 4, count);
    Add<BooleanRemoteConfig>("reload", true, reload);
    Add<FloatRemoteConfig>("fine", 1.f, fine);
    tracking_test::SetRemoteValues(
        {{"interstitialAd_Interval", "x"}, {"huge", 1e300}, {"count", "many"}, {"reload", "maybe"}, {"fine", "0.25"}});
    tracking_test::SetFetchResult({});

    manager->Init();
    ASSERT_TRUE(RunUntilDone());
    EXPECT_EQ(interval.Value(), 30.f);
    EXPECT_EQ(huge.Value(), 2.5f) << "not inf";
    EXPECT_EQ(count.Value(), 4);
    EXPECT_TRUE(reload.Value()) << "not read as false";
    EXPECT_EQ(fine.Value(), 0.25f) << "a number as text is a number";
    EXPECT_TRUE(world.LoggedWarning("Remote config interstitialAd_Interval value 'x' is not a number a float holds; "
                                    "the default 30 is used."));
    EXPECT_TRUE(world.LoggedWarning("Remote config reload value 'maybe' is not true or false; the default True is used."));
    EXPECT_EQ(engine::Log::Count("the default"), 4);
}

TEST_F(RemoteValues, WithoutComponentsTheFetchStillRunsAndSetsTheFlag) {
    tracking_test::SetFetchResult({});
    manager->Init();
    auto lines = LinesStartingWith({"Default RemoteConfig"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Default RemoteConfig: ");
    ASSERT_TRUE(RunUntilDone());
    EXPECT_EQ(tracking_test::FetchCount(), 1);
}

TEST_F(RemoteValues, AComponentOnAnInactiveObjectIsNeitherDefaultNorApplied) {
    auto& shown = Variable<BoolVariable>("shown", false);
    auto& hidden = Variable<BoolVariable>("hidden", false);
    Add<BooleanRemoteConfig>("shown", true, shown);
    Add<BooleanRemoteConfig>("hidden", true, hidden).gameObject().SetActive(false);
    tracking_test::SetFetchResult({});

    manager->Init();
    ASSERT_TRUE(RunUntilDone());
    EXPECT_TRUE(shown.Value());
    EXPECT_FALSE(hidden.Value());
    EXPECT_EQ(tracking_test::ServiceValue("hidden").Source(), services::ValueSource::StaticValue);
}

TEST_F(RemoteValues, AValueDestroyedDuringTheFetchIsSkipped) {
    auto& kept = Variable<StringVariable>("kept", std::string());
    auto& gone = Variable<StringVariable>("gone", std::string());
    Add<StringRemoteConfig>("kept", std::string("k"), kept);
    auto& doomed = Add<StringRemoteConfig>("gone", std::string("g"), gone);
    tracking_test::SetFetchResult({});

    manager->Init();
    engine::Object::Destroy(&doomed.gameObject());
    ASSERT_TRUE(RunUntilDone());
    EXPECT_EQ(kept.Value(), "k");
    EXPECT_EQ(gone.Value(), "");
}
