// A first launch played through chapters 0 and 1 as a player would: the steps of each chapter as
// a table, the popups and test ads a run meets closed as they come, and the save read from disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/data/DataManager.h"
#include "services/common/AdViews.h"
#include "tests/play/ChapterPlayer.h"

namespace {

constexpr double kStepCap = 40;

// One thing the player does.
struct Step {
    enum Kind { Press, WaitFor, Drag, SkipLine, Wait, Shot } kind;
    std::string what;  // the object pressed or waited for, the item dragged to its slot, or the moment shot
    double seconds = kStepCap;
};

// Chapter 0: the picker's third box, the cut tap, hair and suit, a lens, one skipped line, the
// triple claim, then Next on the finished diary.
const std::vector<Step> kChapter0 = {
    {Step::WaitFor, "Select Char"},        {Step::Shot, "picker"},          {Step::Press, "Box 2"},
    {Step::Wait, "", 0.5},                 {Step::Press, "Select"},         {Step::WaitFor, "Tap Anywhere"},
    {Step::Shot, "cut"},                   {Step::Press, "Tap Anywhere"},
    {Step::SkipLine, ""},                  {Step::WaitFor, "Hair_01", 60}, {Step::Wait, "", 1},
    {Step::Drag, "Hair_01"}, {Step::Drag, "Suit_01"},                      {Step::Shot, "dressed"},
    {Step::WaitFor, "Dress Up Done Button"}, {Step::Press, "Dress Up Done Button"},
    {Step::WaitFor, "Makeup Kit"}, {Step::Wait, "", 1.5},         {Step::Drag, "Len_01"},
    {Step::Shot, "make-up"},               {Step::Press, "Make Up Done Button"},
    {Step::Wait, "", 3},                   {Step::Shot, "story"},
    {Step::WaitFor, "x3 Coin", 90},        {Step::Shot, "reward"},          {Step::Press, "x3 Coin"},
    {Step::WaitFor, "Next Button", 60}, {Step::Wait, "", 0.5},  /* its scale-in */ {Step::Press, "Next Button"},
};

// Chapter 1, straight after chapter 0 (no cover in the same run): the outfit, the story watched, the plain claim, Next.
const std::vector<Step> kChapter1 = {
    {Step::WaitFor, "Hair_01", 10}, {Step::Wait, "", 1},
    {Step::Drag, "Hair_01"}, {Step::Drag, "Suit_01"},
    {Step::WaitFor, "Dress Up Done Button"}, {Step::Press, "Dress Up Done Button"},
    {Step::WaitFor, "Makeup Kit"}, {Step::Wait, "", 1.5},          {Step::Drag, "Len_01"},
    {Step::Press, "Make Up Done Button"},   {Step::WaitFor, "x1 Coin", 120}, {Step::Press, "x1 Coin"},
    {Step::WaitFor, "Next Button", 60}, {Step::Wait, "", 0.5},  /* its scale-in */ {Step::Press, "Next Button"},
};

void Play(play::Launch& game, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        play::ClosePopupsAndAds(game);
        switch (s.kind) {
            case Step::Press:
                // An interstitial that never shows leaves nothing to close; one that does is closed first.
                play::PressWhenReachable(game, s.what, s.seconds);
                break;
            case Step::WaitFor:
                game.WaitUntil(s.what + " is shown", [&] {
                    play::ClosePopupsAndAds(game);
                    return play::Launch::FindActive(s.what) != nullptr;
                }, s.seconds);
                break;
            case Step::Drag: game.DragItemToSlot(s.what); break;
            case Step::SkipLine: game.SkipLine(s.seconds); break;
            case Step::Wait: game.Wait(s.seconds); break;
            case Step::Shot: game.Shot(s.what); break;
        }
    }
    game.Wait(2.5);  // the next chapter's flash
}

}  // namespace

TEST(Play, AFirstLaunchPlaysChaptersZeroAndOneAndKeepsTheirEndOnDisk) {
    play::PlayFolder folder;
    {
        play::Launch game("first chapters", folder);
        game.WaitForScene("GamePlay", play::kStartUpCap);
        game.Wait(0.5);
        const int startCoins = Okv::BinaryData::DataManager::Instance().LocalData().currencyData.coin;
        Play(game, kChapter0);
        game.Shot("chapter 1 dress-up");
        Play(game, kChapter1);
        engine::Application::NotifyPause(true);
        auto save = folder.ReadSave();
        ASSERT_TRUE(save.is_object());
        EXPECT_EQ(save["userData"]["CurrentChapter"], 2);
        EXPECT_EQ(save["userData"]["CharacterId"], 2);
        EXPECT_EQ(save["userData"]["IsNewChapter"], true);
        EXPECT_EQ(save["currencyData"]["coin"].get<int>() - startCoins, 400) << "x3 and x1, the daily reward left unclaimed";
        EXPECT_EQ(save["designHouseData"]["roomDatas"][0]["IsUnlock"], true);
        EXPECT_EQ(save["designHouseData"]["roomDatas"][1]["IsUnlock"], true);
        game.Quit();
    }
}

TEST(Play, ARestartAfterChapterZeroShowsChapterOnesCover) {
    play::PlayFolder folder;
    {
        play::Launch game("chapter 0", folder);
        game.WaitForScene("GamePlay", play::kStartUpCap);
        Play(game, kChapter0);
        game.Quit();
    }
    play::Launch game("restart", folder);
    game.WaitForScene("GamePlay", play::kStartUpCap);
    play::ClosePopupsAndAds(game);
    game.WaitForActive("Cover", 10);
    EXPECT_EQ(folder.ReadSave()["userData"]["CurrentChapter"], 1);
    game.Quit();
}
