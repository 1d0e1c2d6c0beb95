#include "services/common/ServicesConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/TestWorld.h"

namespace {

using namespace services;

TEST(ServicesConfig, TheContentFileGivesTheDocumentedDefaults) {
    engine::TestWorld world;
    EXPECT_FALSE(world.LoggedError("could not read"));
    NetworkConfig max = ServicesConfig::Network("max");
    EXPECT_TRUE(max.starts);
    EXPECT_DOUBLE_EQ(max.startDelay, 0.5);
    EXPECT_EQ(max.callbackThread, CallbackThread::Worker);
    for (auto* network : {"max", "admob"}) {
        AdFormatConfig inter = ServicesConfig::AdFormat(network, "interstitial", "any");
        EXPECT_TRUE(inter.fill) << network;
        EXPECT_DOUBLE_EQ(inter.loadDelay, 1.0) << network;
        EXPECT_EQ(inter.revenue, 0.002) << network;
        EXPECT_FALSE(inter.closeAfter) << network;
        EXPECT_EQ(ServicesConfig::AdFormat(network, "banner", "any").revenue, 0.0002) << network;
    }
    EXPECT_EQ(ServicesConfig::AdFormat("admob", "rewarded", "").networkName, "AdMob");
    EXPECT_EQ(ServicesConfig::AdFormat("max", "rewarded", "").networkName, "AppLovin");
}

TEST(ServicesConfig, UnitEntriesOverrideTheirFormatWhichOverridesTheDefault) {
    engine::TestWorld world;
    ServicesConfig::Set({{"max",
                          {{"formats",
                            {{"default", {{"loadDelay", 2}, {"revenue", 0.01}}},
                             {"interstitial", {{"loadDelay", 3}}}}},
                           {"units", {{"u1", {{"fill", false}, {"revenue", nullptr}}}}}}}});
    AdFormatConfig other = ServicesConfig::AdFormat("max", "interstitial", "u2");
    EXPECT_DOUBLE_EQ(other.loadDelay, 3);
    EXPECT_EQ(other.revenue, 0.01);
    AdFormatConfig unit = ServicesConfig::AdFormat("max", "interstitial", "u1");
    EXPECT_FALSE(unit.fill);
    EXPECT_DOUBLE_EQ(unit.loadDelay, 3);
    EXPECT_FALSE(unit.revenue) << "null: no revenue at all";
    EXPECT_DOUBLE_EQ(ServicesConfig::AdFormat("max", "rewarded", "u2").loadDelay, 2);
}

TEST(ServicesConfig, WrongTypesFallBackWithAWarning) {
    engine::TestWorld world;
    ServicesConfig::Set({{"callbackThread", "sideways"},
                         {"admob", {{"startDelay", "soon"}, {"formats", {{"banner", {{"fill", "yes"}}}}}}}});
    EXPECT_DOUBLE_EQ(ServicesConfig::Network("admob").startDelay, 0.5);
    EXPECT_TRUE(ServicesConfig::AdFormat("admob", "banner", "").fill);
    EXPECT_EQ(ServicesConfig::Thread("admob"), CallbackThread::Worker);
    EXPECT_TRUE(world.LoggedWarning("admob.startDelay should be a number"));
    EXPECT_TRUE(world.LoggedWarning("admob.banner.fill should be true or false"));
    EXPECT_TRUE(world.LoggedWarning("callbackThread should be"));
}

TEST(ServicesConfig, EachFaultOfTheConfigurationIsSaidOnceHoweverOftenItIsRead) {
    engine::TestWorld world;
    ServicesConfig::Set({{"callbackThread", "bogus"},
                         {"max", 5},
                         {"analytics", {"not", "an object"}},
                         {"admob", {{"formats", {{"default", {{"loadDelay", "soon"}}}, {"banner", true}}}}}});
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(ServicesConfig::Thread("admob"), CallbackThread::Worker);
        EXPECT_TRUE(ServicesConfig::Network("max").starts) << "a section of the wrong kind is ignored";
        EXPECT_DOUBLE_EQ(ServicesConfig::AdFormat("admob", "interstitial", "").loadDelay, 1.0);
        (void)ServicesConfig::AdFormat("admob", "banner", "");
        EXPECT_TRUE(ServicesConfig::Section("analytics").empty());
    }
    const struct {
        const char* line;
    } said[] = {
        {"Service stand-ins: services.callbackThread should be \"worker\" or \"main\"; using the default."},
        {"Service stand-ins: max should be an object of settings, not number; it is ignored."},
        {"Service stand-ins: analytics should be an object of settings, not array; it is ignored."},
        {"Service stand-ins: admob.formats.banner should be an object of settings, not boolean; it is ignored."},
        {"Service stand-ins: admob.interstitial.loadDelay should be a number; using the default."},
    };
    for (const auto& s : said) EXPECT_EQ(engine::Log::Count(s.line), 1) << s.line;

    // A new configuration is a new cause.
    ServicesConfig::Patch({{"max", {{"startDelay", 1}}}});
    (void)ServicesConfig::Thread("max");
    EXPECT_EQ(engine::Log::Count(said[0].line), 2);
}

TEST(ServicesConfig, AServicesFileSaysEachFaultOnce) {
    engine::TestWorld world;
    auto before = ServicesConfig::File();
    auto file = world.dataDir() / "hostile.json";
    std::ofstream(file) << R"({"callbackThread": "bogus", "max": 5, "admob": {"units": {"u": "x"}}})";
    ASSERT_TRUE(ServicesConfig::UseFile(file));
    for (int i = 0; i < 14; ++i) (void)ServicesConfig::Thread(i % 2 ? "max" : "admob");
    EXPECT_EQ(engine::Log::Count("services.callbackThread should be"), 1);
    EXPECT_EQ(engine::Log::Count("max should be an object of settings, not number"), 1);
    EXPECT_EQ(engine::Log::Count("admob.units.u should be an object of settings, not string"), 1);
    ASSERT_TRUE(ServicesConfig::UseFile(before));
}

TEST(ServicesConfig, ARevenueThatIsNoRevenuePaysNothingWithOneWarning) {
    engine::TestWorld world;
    const struct {
        nlohmann::json revenue;
        bool kept;
    } cases[] = {{1e308, false}, {-0.002, false}, {9.3e12, false}, {0.0, true}, {0.002, true}, {9e12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revenue.dump());
        engine::Log::ClearCaptured();
        ServicesConfig::Set({{"admob", {{"formats", {{"interstitial", {{"revenue", c.revenue}}}}}}},
                             {"max", {{"formats", {{"default", {{"revenue", c.revenue}}}}}}}});
        for (int i = 0; i < 3; ++i) {
            auto admob = ServicesConfig::AdFormat("admob", "interstitial", "");
            auto max = ServicesConfig::AdFormat("max", "rewarded", "unit");
            ASSERT_EQ(admob.revenue.has_value(), c.kept);
            ASSERT_EQ(max.revenue.has_value(), c.kept);
            if (c.kept) {
                EXPECT_DOUBLE_EQ(*admob.revenue, c.revenue.get<double>());
            }
        }
        EXPECT_EQ(engine::Log::Count("admob.interstitial.revenue"), c.kept ? 0 : 1);
        EXPECT_EQ(engine::Log::Count("max.rewarded.revenue"), c.kept ? 0 : 1);
    }
}

TEST(ServicesConfig, WhatATestSetsLastsUntilTheEngineShutsDown) {
    {
        engine::TestWorld world;
        ServicesConfig::Patch({{"max", {{"startDelay", 9}}}});
        EXPECT_DOUBLE_EQ(ServicesConfig::Network("max").startDelay, 9);
        ServicesConfig::Patch({{"max", {{"starts", false}}}});
        EXPECT_DOUBLE_EQ(ServicesConfig::Network("max").startDelay, 9) << "patches add up";
        EXPECT_FALSE(ServicesConfig::Network("max").starts);
    }
    engine::TestWorld world;
    EXPECT_DOUBLE_EQ(ServicesConfig::Network("max").startDelay, 0.5);
    EXPECT_TRUE(ServicesConfig::Network("max").starts);
}

TEST(ServicesConfig, AFileGivenByTheFlagIsReadAndABadOneRefused) {
    engine::TestWorld world;
    auto good = world.dataDir() / "services.json";
    std::ofstream(good) << R"({"admob": {"startDelay": 2.5}})";
    auto bad = world.dataDir() / "broken.json";
    std::ofstream(bad) << "{ not json";
    auto before = ServicesConfig::File();
    EXPECT_FALSE(ServicesConfig::UseFile(bad));
    EXPECT_TRUE(world.LoggedError("broken.json"));
    EXPECT_FALSE(ServicesConfig::UseFile(world.dataDir() / "missing.json"));
    EXPECT_EQ(ServicesConfig::File(), before) << "a refused file changes nothing";
    ASSERT_TRUE(ServicesConfig::UseFile(good));
    EXPECT_DOUBLE_EQ(ServicesConfig::Network("admob").startDelay, 2.5);
    EXPECT_DOUBLE_EQ(ServicesConfig::Network("max").startDelay, 0.5) << "what the file leaves out keeps its default";
    ASSERT_TRUE(ServicesConfig::UseFile(before));
}

TEST(ServicesConfig, AFileNestedTooDeepIsRefusedInOneLine) {
    engine::TestWorld world;
    auto deep = world.dataDir() / "deep.json";
    std::ofstream(deep) << "{\"x\":" << std::string(150000, '[') << std::string(150000, ']') << "}";
    auto before = ServicesConfig::File();
    engine::Log::ClearCaptured();
    EXPECT_FALSE(ServicesConfig::UseFile(deep));
    EXPECT_EQ(engine::Log::Captured().size(), 1u);
    EXPECT_TRUE(world.LoggedError(deep.string() + " (nested more than 64 levels deep)"));
    EXPECT_EQ(ServicesConfig::File(), before);
    EXPECT_DOUBLE_EQ(ServicesConfig::Network("admob").startDelay, 0.5) << "the defaults stand";
}

TEST(ServicesConfig, ARefusedFileIsRefusedForWhatItIs) {
    engine::TestWorld world;
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"1e400", "not JSON: number overflow parsing '1e400'"},
        {R"({"admob": {"startDelay": 1e400}})", "not JSON: number overflow parsing '1e400'"},
        {"{ not json", "not JSON: parse error at line 1, column 4"},
        {"[1, 2]", "not a JSON object"},
        {"5", "not a JSON object"},
    };
    auto before = ServicesConfig::File();
    for (const auto& c : cases) {
        auto file = world.dataDir() / "services.json";
        std::ofstream(file) << c.text;
        EXPECT_FALSE(ServicesConfig::UseFile(file)) << c.text;
        EXPECT_TRUE(world.LoggedError(c.why)) << c.text;
    }
    EXPECT_EQ(ServicesConfig::File(), before);
}

}  // namespace
