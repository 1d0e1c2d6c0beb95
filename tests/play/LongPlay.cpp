// One player, one data folder: a first launch played through all twenty chapters, with restarts
// between some of them, every popup opened once and a room of the design house cleaned and
// decorated; then the save file on disk is read back.
#include <gtest/gtest.h>

#include <string>

#include "game/data/DataManager.h"
#include "services/common/AdViews.h"
#include "tests/play/ChapterPlayer.h"

namespace {

using play::Launch;

constexpr int kDailyReward = 50;  // day 1
constexpr int kClaim = 100;       // the plain claim of a chapter

int Coins() { return Okv::BinaryData::DataManager::Instance().LocalData().currencyData.coin; }

// Waits for the game screen (closing the app-open ad of a later session). On the first day the
// daily reward opens with it: `claimDaily` takes the first day's coins, else it is closed; on a
// later launch that day it stays shut.
void StartUp(Launch& game, bool firstLaunch) {
    game.WaitForScene("GamePlay", play::kStartUpCap);
    if (!firstLaunch) {
        game.WaitUntil("the app-open ad has gone", [&] {
            play::ClosePopupsAndAds(game);
            return services::FullScreenAdOverlay::Current() == nullptr;
        }, 20);
        game.Wait(2);
        EXPECT_FALSE(game.SceneLoaded("DailyReward")) << "claimed today already";
        return;
    }
    game.WaitUntil("the daily reward opens", [&] { return game.SceneLoaded("DailyReward"); }, 20);
    game.Wait(0.5);
    const int before = Coins();
    // Pressed without closing popups on the way: the daily reward is one.
    game.WaitUntil("Claim Free can be pressed", [] { return play::Reachable("Claim Free"); }, 5);
    game.Press("Claim Free");
    game.Wait(2);
    EXPECT_EQ(Coins() - before, kDailyReward);
    game.WaitUntil("its Close can be pressed", [] { return play::Reachable("Close"); }, 5);
    game.Press("Close");
    game.WaitUntil("the daily reward has closed", [&] { return !game.SceneLoaded("DailyReward"); }, 5);
}

// A popup opened by its button on the game screen and closed again.
void VisitPopup(Launch& game, const std::string& button, const std::string& scene) {
    game.WaitUntil(button + " can be pressed", [&] { return play::Reachable(button); }, 10);
    game.Press(button);
    game.WaitForScene(scene, 5);
    game.Wait(0.6);
    game.Shot(scene);
    game.WaitUntil("its Close can be pressed", [] { return play::Reachable("Close"); }, 5);
    game.Press("Close");
    game.WaitUntil(scene + " has closed", [&] { return !game.SceneLoaded(scene); }, 5);
}

// From a chapter's cover: the house, room 0 cleaned and its first slot given the free design,
// Done, and back to the cover.
void DecorateRoomZero(Launch& game) {
    play::PressWhenReachable(game, "House Button", 10);
    game.WaitForScene("DesignHouse", 5);
    game.Wait(0.6);
    play::PressWhenReachable(game, "Room 0", 5);
    game.WaitForScene("Room0", 5);
    play::PressWhenReachable(game, "Clean Button", 10);
    game.WaitUntil("room 0 is clean", [] {
        return Okv::BinaryData::DataManager::Instance().LocalData().designHouseData.roomDatas[0].IsClean;
    }, 10);
    game.Wait(1);
    play::PressWhenReachable(game, "Tab 0", 5);
    game.Wait(0.3);
    play::PressWhenReachable(game, "Choice 0", 5);
    game.Wait(1);
    game.Shot("room 0 decorated");
    play::PressWhenReachable(game, "Done Button", 5);
    game.WaitForScene("DesignHouse", 5);
    game.Wait(0.6);
    play::PressWhenReachable(game, "Design House Close", 5);
    game.WaitUntil("the design house has closed", [&] { return !game.SceneLoaded("DesignHouse"); }, 5);
}

void PlayChapters(Launch& game, int from, int to, int& expectedCoins) {
    for (int c = from; c <= to; ++c) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const int before = Coins();
        play::PlayChapter(game, {c, play::OwnInputs(c)});
        EXPECT_EQ(Coins() - before, kClaim) << "chapter " << c;
        expectedCoins += kClaim;
    }
}

}  // namespace

TEST(LongPlay, AFirstLaunchPlaysEveryChapterAndTheSaveKeepsIt) {
    play::PlayFolder folder;
    int coins = 0;
    {
        Launch game("long play 1", folder);
        StartUp(game, true);
        coins = Coins();
        VisitPopup(game, "Setting Button", "Setting");
        VisitPopup(game, "Buy More Coin", "BuyMoreCoin");
        PlayChapters(game, 0, 4, coins);  // the rating popup comes after chapters 1 and 3, and is put off
        game.Quit();
    }
    {
        Launch game("long play 2", folder);
        StartUp(game, false);  // claimed today already
        game.WaitForActive("Cover", 20);
        game.WaitUntil("the house button shows", [] { return play::Reachable("House Button"); }, 5);
        DecorateRoomZero(game);
        PlayChapters(game, 5, 11, coins);
        game.Quit();
    }
    {
        Launch game("long play 3", folder);
        StartUp(game, false);
        PlayChapters(game, 12, 19, coins);
        game.Shot("chapter 0 again");
        EXPECT_EQ(play::CurrentChapterRoot()->name, play::ChapterRootName(0));
        game.Quit();
    }

    auto save = folder.ReadSave();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["userData"]["CurrentChapter"], 0) << "the counter wraps after the last chapter";
    EXPECT_EQ(save["currencyData"]["coin"], coins);
    auto& rooms = save["designHouseData"]["roomDatas"];
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(rooms[i]["IsUnlock"].get<bool>()) << "room " << i;
    EXPECT_TRUE(rooms[0]["IsClean"].get<bool>());
    EXPECT_EQ(rooms[0]["ItemNames"][0], "Room0_Slot0_0");
}
