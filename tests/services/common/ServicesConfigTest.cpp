#include "services/common/ServicesConfig.h"

#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
