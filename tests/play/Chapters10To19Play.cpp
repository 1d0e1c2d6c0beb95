// Chapters 10 to 19 each played from a save at its chapter, as a player would: the cover, every
// tap once its hand shows (and on what the hand points at), the claw machine of chapter 15, the
// outfit, the plain claim and Next; then the save on disk holds the next chapter and the coins.
// Also the end of the catalog: after chapter 19 comes chapter 0's picker, and a saved chapter out
// of the catalog starts chapter 0.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "tests/play/ChapterPlayer.h"
#include "tests/play/Chapters10To19Inputs.h"

namespace {

using play::Launch;

// The plain claim of a finished chapter.
constexpr int kPlainClaim = 100;

struct ChapterCase {
    int chapter;
    // What each hand points at, in order ("" for a point of the screen with nothing of its own).
    std::vector<std::string> taps;
    // For the phone intros: the real seconds from the phone's tap to Next; 0 for none.
    double nextAfterPhone = 0;
    bool clawMachine = false;
    bool strayTapDuringAnimation = false;
};

const ChapterCase kCases[] = {
    {10, {"Phone"}, 8.5},
    {11, {"Salt", "Oil", "Meat", "Vegetable", "Egg"}, 0, false, true},
    {12, {"Flower", "Balloon 2"}},
    {13, {"Phone"}, 11},
    {14, {}},
    {15, {"Door Right", "Claw Machine", "Take Photo"}, 0, true},
    {16, {"Phone"}, 6},
    {17, {"Bottle", "Bottle 1", "Bottle 2", "Book"}},
    {18, {"Book"}},
    {19, {}},
};

void PrintTo(const ChapterCase& c, std::ostream* out) { *out << "chapter " << c.chapter; }

}  // namespace

namespace play {

Hook Chapters10To19Inputs(int chapter) {
    for (const ChapterCase& c : kCases) {
        if (c.chapter != chapter) continue;
        auto taps = std::make_shared<TapLog>();
        std::vector<Hook> hooks;
        if (c.clawMachine) hooks.push_back(ClawMachine(std::make_shared<ClawLog>()));
        if (c.strayTapDuringAnimation) hooks.push_back(StrayTapDuringAnimation(taps, "Oil"));
        hooks.push_back(TapsAsTheHandShows(taps, c.taps));
        return FirstThatActs(std::move(hooks));
    }
    return {};
}

}  // namespace play

namespace {

class ChapterPlays : public testing::TestWithParam<ChapterCase> {};

TEST_P(ChapterPlays, FromASaveAtTheChapterItPlaysToTheNextAndKeepsItOnDisk) {
    const ChapterCase& c = GetParam();
    const int next = (c.chapter + 1) % play::kChapterCount;
    play::PlayFolder folder;
    play::MakeSaveAtChapter(folder, c.chapter);

    Launch game("chapter " + std::to_string(c.chapter), folder);
    game.WaitForScene("GamePlay", play::kStartUpCap);
    game.Wait(0.5);
    play::ClosePopupsAndAds(game);
    game.WaitForActive("Cover", 10);
    game.Shot("cover");
    const int startCoins = Okv::BinaryData::DataManager::Instance().LocalData().currencyData.coin;

    auto taps = std::make_shared<play::TapLog>();
    std::vector<play::Hook> hooks{play::ShotsOfTheStages()};
    auto claw = std::make_shared<play::ClawLog>();
    if (c.clawMachine) hooks.push_back(play::ClawMachine(claw));
    if (c.strayTapDuringAnimation) hooks.push_back(play::StrayTapDuringAnimation(taps, "Oil"));
    if (c.nextAfterPhone > 0) hooks.push_back(play::NextNotBefore(taps, c.nextAfterPhone));
    hooks.push_back(play::TapsAsTheHandShows(taps, c.taps));

    play::ChapterPlay chapter;
    chapter.chapter = c.chapter;
    chapter.own = play::FirstThatActs(hooks);
    play::PlayChapter(game, chapter);
    game.Shot("next chapter");

    EXPECT_EQ(taps->pressed, c.taps.size()) << "every hand of the chapter was met once";
    if (c.strayTapDuringAnimation) {
        EXPECT_TRUE(taps->strayDone) << "the tap during an animation was made";
    }
    if (c.nextAfterPhone > 0) {
        EXPECT_TRUE(taps->nextChecked) << "Next came after the phone's messages";
    }
    if (c.clawMachine) {
        EXPECT_TRUE(claw->won && claw->missed && claw->closed) << "the claw machine was played to its close";
        EXPECT_TRUE(claw->prizesShown);
    }
    if (next == 0) {
        game.WaitForActive("Select Char", 20);
        game.Shot("the picker again");
    }
    engine::Application::NotifyPause(true);
    auto save = folder.ReadSave();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["userData"]["CurrentChapter"], next);
    EXPECT_EQ(save["currencyData"]["coin"].get<int>() - startCoins, kPlainClaim);
    game.Quit();
}

INSTANTIATE_TEST_SUITE_P(Play, ChapterPlays, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ChapterCase>& info) {
                             return "Chapter" + std::to_string(info.param.chapter);
                         });

// A saved chapter outside the catalog: chapter 0 (its picker), stored as 0; below 0 with a warning.
struct OutOfCatalog {
    int saved;
    bool warns;
};

void PrintTo(const OutOfCatalog& c, std::ostream* out) { *out << "saved chapter " << c.saved; }

class OutOfCatalogSaves : public testing::TestWithParam<OutOfCatalog> {};

TEST_P(OutOfCatalogSaves, StartChapterZeroAndStoreIt) {
    const OutOfCatalog& c = GetParam();
    play::PlayFolder folder;
    play::MakeSaveAtChapter(folder, c.saved);
    engine::Log::ClearCaptured();
    Launch game("saved chapter " + std::to_string(c.saved), folder);
    game.WaitForScene("GamePlay", play::kStartUpCap);
    game.WaitUntil("chapter 0 is created", [] {
        auto* root = play::CurrentChapterRoot();
        return root && root->name == play::ChapterRootName(0);
    }, 10);
    game.WaitUntil("chapter 0's picker shows", [&] {
        play::ClosePopupsAndAds(game);
        return Launch::FindActive("Select Char") != nullptr;
    }, 20);
    game.Shot("chapter 0");
    bool warned = false;
    for (const auto& line : engine::Log::Captured())
        warned |= line.level == engine::LogLevel::Warning && line.text.find(std::to_string(c.saved)) != std::string::npos &&
                   line.text.find("hapter") != std::string::npos;
    EXPECT_EQ(warned, c.warns) << "a warning names the saved chapter";
    engine::Application::NotifyPause(true);
    EXPECT_EQ(folder.ReadSave()["userData"]["CurrentChapter"], 0);
    game.Quit();
}

INSTANTIATE_TEST_SUITE_P(Play, OutOfCatalogSaves, testing::Values(OutOfCatalog{25, false}, OutOfCatalog{-3, true}),
                         [](const testing::TestParamInfo<OutOfCatalog>& info) {
                             return info.param.saved < 0 ? "SavedBelowZero" : "SavedPastTheEnd";
                         });

}  // namespace
