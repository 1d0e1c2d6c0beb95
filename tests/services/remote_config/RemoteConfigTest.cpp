#include "services/remote_config/RemoteConfig.h"

#include <gtest/gtest.h>

#include "services/common/ServicesConfig.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;
using servicestest::Stepper;

RemoteConfig& Rc() { return RemoteConfig::DefaultInstance(); }

void Fetch(Stepper& step, double cache = 0) {
    auto task = Rc().FetchAsync(cache);
    ASSERT_TRUE(step.Until([&] { return task.IsCompleted(); }));
}

TEST(RemoteConfig, ActivatedValuesReadAtOnceAndTheTaskCompletesAFrameLater) {
    engine::TestWorld world;
    Stepper step{world};
    ServicesConfig::Patch({{"remoteConfig", {{"values", {{"interInterval", 45}, {"bannerIds", "a\nb"}}}}}});
    auto defaults = Rc().SetDefaultsAsync({{"interInterval", 30}, {"reload", true}});
    EXPECT_FALSE(defaults.IsCompleted());
    EXPECT_EQ(Rc().GetValue("interInterval").LongValue(), 30) << "defaults apply at once";
    EXPECT_EQ(Rc().GetValue("interInterval").Source(), ValueSource::DefaultValue);
    step.Step();
    EXPECT_TRUE(defaults.IsCompleted());

    auto fetch = Rc().FetchAsync(0);
    step.Seconds(0.45);
    EXPECT_FALSE(fetch.IsCompleted()) << "half a second by default";
    ASSERT_TRUE(step.Until([&] { return fetch.IsCompleted(); }, 5));
    EXPECT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_EQ(Rc().Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(Rc().GetValue("interInterval").LongValue(), 30) << "fetched values wait for activation";

    auto activate = Rc().ActivateAsync();
    EXPECT_EQ(Rc().GetValue("interInterval").LongValue(), 45) << "the new value reads at once";
    EXPECT_EQ(Rc().GetValue("interInterval").Source(), ValueSource::RemoteValue);
    EXPECT_EQ(Rc().GetValue("bannerIds").StringValue(), "a\nb");
    EXPECT_TRUE(Rc().GetValue("reload").BooleanValue()) << "a key the server lacks keeps its default";
    EXPECT_FALSE(activate.IsCompleted());
    step.Step();
    ASSERT_TRUE(activate.IsCompleted());
    EXPECT_TRUE(activate.Result());
    auto again = Rc().ActivateAsync();
    step.Step();
    EXPECT_FALSE(again.Result()) << "nothing new to activate";
}

TEST(RemoteConfig, FetchOutcomeAndLastFetchInfoAreSetApart) {
    const struct {
        const char* outcome;
        const char* status;
        const char* reason;
        engine::TaskStatus task;
        LastFetchStatus info;
        bool newValues;
    } cases[] = {
        {"completed", "failure", "throttled", engine::TaskStatus::Completed, LastFetchStatus::Failure, false},
        {"faulted", "failure", "throttled", engine::TaskStatus::Faulted, LastFetchStatus::Failure, false},
        {"faulted", "failure", "error", engine::TaskStatus::Faulted, LastFetchStatus::Failure, false},
        {"cancelled", "pending", "error", engine::TaskStatus::Canceled, LastFetchStatus::Pending, false},
        {"faulted", "success", "error", engine::TaskStatus::Faulted, LastFetchStatus::Success, true},
    };
    for (auto& c : cases) {
        engine::TestWorld world;
        Stepper step{world};
        ServicesConfig::Patch({{"remoteConfig",
                                {{"outcome", c.outcome},
                                 {"status", c.status},
                                 {"reason", c.reason},
                                 {"throttleSeconds", 120},
                                 {"values", {{"k", "remote"}}}}}});
        Rc().SetDefaultsAsync({{"k", "default"}});
        auto task = Rc().FetchAsync(0);
        ASSERT_TRUE(step.Until([&] { return task.IsCompleted(); }));
        std::string what = std::string(c.outcome) + "/" + c.status + "/" + c.reason;
        EXPECT_EQ(task.Status(), c.task) << what;
        ConfigInfo info = Rc().Info();
        EXPECT_EQ(info.lastFetchStatus, c.info) << what;
        if (c.info == LastFetchStatus::Failure) {
            bool throttled = std::string(c.reason) == "throttled";
            EXPECT_EQ(info.lastFetchFailureReason, throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error);
            if (throttled) {
                auto left = std::chrono::duration<double>(info.throttledEndTime - engine::DateTime::UtcNow()).count();
                EXPECT_NEAR(left, 120, 0.1) << what;
            }
        }
        Rc().ActivateAsync();
        EXPECT_EQ(Rc().GetValue("k").StringValue(), c.newValues ? "remote" : "default") << what;
    }
}

TEST(RemoteConfig, WideIntegersAreKeptAndTextReadsAsEachKind) {
    engine::TestWorld world;
    Stepper step{world};
    ServicesConfig::Patch({{"remoteConfig",
                            {{"values",
                              {{"wide", int64_t{1} << 40},
                               {"wideText", "1099511627776"},
                               {"decimal", 3.9},
                               {"negative", "-3.9"},
                               {"word", "abc"},
                               {"flag", true},
                               {"yes", "YES"},
                               {"one", "1"},
                               {"off", "off"}}}}}});
    Fetch(step);
    Rc().ActivateAsync();
    EXPECT_EQ(Rc().GetValue("wide").LongValue(), int64_t{1} << 40) << "not cut to 32 bits";
    EXPECT_EQ(Rc().GetValue("wide").StringValue(), "1099511627776");
    EXPECT_EQ(Rc().GetValue("wideText").LongValue(), int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(Rc().GetValue("wide").DoubleValue(), 1099511627776.0);
    EXPECT_EQ(Rc().GetValue("wide").LongValue() & 0xffffffff, 0) << "the game keeps the low 32 bits itself";
    EXPECT_EQ(Rc().GetValue("decimal").LongValue(), 3);
    EXPECT_DOUBLE_EQ(Rc().GetValue("decimal").DoubleValue(), 3.9);
    EXPECT_EQ(Rc().GetValue("negative").LongValue(), -3);
    EXPECT_EQ(Rc().GetValue("word").LongValue(), 0);
    EXPECT_EQ(Rc().GetValue("word").DoubleValue(), 0);
    EXPECT_FALSE(Rc().GetValue("word").BooleanValue());
    EXPECT_TRUE(Rc().GetValue("flag").BooleanValue());
    EXPECT_EQ(Rc().GetValue("flag").StringValue(), "true");
    EXPECT_TRUE(Rc().GetValue("yes").BooleanValue());
    EXPECT_TRUE(Rc().GetValue("one").BooleanValue());
    EXPECT_FALSE(Rc().GetValue("off").BooleanValue());
}

TEST(RemoteConfig, AnUnknownKeyReadsItsDefaultElseZero) {
    engine::TestWorld world;
    Stepper step{world};
    Rc().SetDefaultsAsync({{"onlyDefault", 2.5}, {"gone", "x"}});
    Rc().SetDefaultsAsync({{"onlyDefault", 2.5}});  // a new table replaces the last one
    Fetch(step);
    Rc().ActivateAsync();
    EXPECT_DOUBLE_EQ(Rc().GetValue("onlyDefault").DoubleValue(), 2.5);
    EXPECT_EQ(Rc().GetValue("onlyDefault").Source(), ValueSource::DefaultValue);
    for (auto* key : {"missing", "gone"}) {
        ConfigValue v = Rc().GetValue(key);
        EXPECT_EQ(v.Source(), ValueSource::StaticValue) << key;
        EXPECT_EQ(v.StringValue(), "") << key;
        EXPECT_EQ(v.LongValue(), 0) << key;
        EXPECT_EQ(v.DoubleValue(), 0) << key;
        EXPECT_FALSE(v.BooleanValue()) << key;
    }
}

TEST(RemoteConfig, AFetchWithinTheCacheLifetimeKeepsTheValuesItHas) {
    engine::TestWorld world;
    Stepper step{world};
    ServicesConfig::Patch({{"remoteConfig", {{"values", {{"k", "first"}}}}}});
    Fetch(step);
    Rc().ActivateAsync();
    ServicesConfig::Patch({{"remoteConfig", {{"values", {{"k", "second"}}}}}});
    auto cached = Rc().FetchAsync(3600);
    step.Step();
    EXPECT_TRUE(cached.IsCompletedSuccessfully()) << "served from the cache, without the server's delay";
    Rc().ActivateAsync();
    EXPECT_EQ(Rc().GetValue("k").StringValue(), "first");
    Fetch(step, 0);
    Rc().ActivateAsync();
    EXPECT_EQ(Rc().GetValue("k").StringValue(), "second");
    EXPECT_EQ(Rc().fetchCount(), 3);
}

TEST(RemoteConfig, ServerValuesComeFromTheContentFile) {
    engine::TestWorld world;
    Stepper step{world};
    Fetch(step);
    Rc().ActivateAsync();
    EXPECT_EQ(Rc().GetValue("showRateLevelData").StringValue(), "2|5|9|15|25");
    EXPECT_DOUBLE_EQ(Rc().GetValue("collapsibleBannerShowDelayTime").DoubleValue(), 0.3);
    EXPECT_EQ(Rc().GetValue("interstitialAd_Interval").LongValue(), 30);
}

TEST(RemoteConfig, StateGoesWithTheEngine) {
    {
        engine::TestWorld world;
        Stepper step{world};
        Rc().SetDefaultsAsync({{"k", 1}});
        Fetch(step);
        Rc().ActivateAsync();
    }
    engine::TestWorld world;
    EXPECT_EQ(Rc().GetValue("k").Source(), ValueSource::StaticValue);
    EXPECT_EQ(Rc().GetValue("showRateLevelData").Source(), ValueSource::StaticValue);
    EXPECT_EQ(Rc().Info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_EQ(Rc().fetchCount(), 0);
}

}  // namespace
