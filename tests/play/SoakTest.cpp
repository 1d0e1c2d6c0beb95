// Random input over the whole game from a fresh data folder: the run CI makes under the
// sanitizers, on one seed. TAMSEL_SOAK_SEED picks another; the "soak" ctest label runs 20.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "tests/play/SoakRun.h"

namespace {

constexpr uint64_t kCiSeed = 20270101;

}  // namespace

TEST(Soak, TenThousandFramesOfRandomInputWithRestartsRaiseNoErrorAndKeepTheSave) {
    play::SoakOptions options;
    options.seed = play::SoakSeed(kCiSeed);
    std::printf("soak seed %llu (set TAMSEL_SOAK_SEED to replay another)\n",
                static_cast<unsigned long long>(options.seed));
    std::fflush(stdout);
    auto result = play::RunSoak(options);
    std::printf("soak seed %llu: slowest frame %d, %.3f s\n", static_cast<unsigned long long>(options.seed),
                result.slowestFrame, result.slowestFrameSeconds);
    ASSERT_TRUE(result.ok) << result.failure;
    EXPECT_EQ(result.frames, options.frames);
    EXPECT_EQ(result.launches, options.frames / options.restartEvery);
    std::string scenes;
    for (auto& s : result.scenesSeen) scenes += " " + s;
    std::printf("soak seed %llu: %d actions over %d launches; scenes:%s\n",
                static_cast<unsigned long long>(options.seed), result.actions, result.launches, scenes.c_str());
}

// The same seed gives the same run, so a failing seed replays what failed.
TEST(Soak, ASeedReplaysTheSameRun) {
    play::SoakOptions options;
    options.seed = 7;
    options.frames = 1400;
    options.restartEvery = 700;  // past the game screen's start, then a restart
    auto first = play::RunSoak(options);
    auto second = play::RunSoak(options);
    ASSERT_TRUE(first.ok) << first.failure;
    ASSERT_TRUE(second.ok) << second.failure;
    EXPECT_GT(first.actions, 0);
    EXPECT_EQ(first.actions, second.actions);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.scenesSeen, second.scenesSeen);
    EXPECT_EQ(first.scenesSeen.back(), "GamePlay");
}


// The soak's own checks: an unexpected error line, and a save that no longer reads, each fail the
// run and name the seed.
TEST(Soak, AnUnexpectedErrorLineFailsTheRunAndNamesTheSeed) {
    play::SoakOptions options;
    options.seed = 3;
    options.frames = 400;
    options.beforeFrame = [](int frame) {
        if (frame == 350) engine::Log::Error("Something broke in the soak's own test");
    };
    auto result = play::RunSoak(options);
    ASSERT_FALSE(result.ok);
    EXPECT_NE(result.failure.find("Something broke in the soak's own test"), std::string::npos) << result.failure;
    EXPECT_NE(result.failure.find("TAMSEL_SOAK_SEED=3"), std::string::npos) << result.failure;
    EXPECT_EQ(result.frames, 351);
}

TEST(Soak, ASaveThatNoLongerReadsAfterAQuitFailsTheRun) {
    play::SoakOptions options;
    options.seed = 4;
    options.frames = 800;
    options.restartEvery = 400;
    options.afterQuit = [](const std::filesystem::path& folder) {
        std::ofstream(folder / "data.tolvo", std::ios::binary | std::ios::trunc) << "not a save";
    };
    auto result = play::RunSoak(options);
    ASSERT_FALSE(result.ok);
    EXPECT_NE(result.failure.find("cannot be read"), std::string::npos) << result.failure;
    EXPECT_EQ(result.launches, 1);
}
