// A player with the first two rooms unlocked opens the design house from the game screen, cleans
// room 0, decorates it with a free, a coin and a rewarded design, finishes and closes the house;
// the save file keeps the clean room, its designs and the designs paid for.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DataManager.h"
#include "game/designhouse/RoomBase.h"
#include "services/common/AdViews.h"
#include "tests/play/PlayDriver.h"

namespace {

constexpr double kStartUpCap = 30;

// Rewarded ads pay half a second in and close themselves a second in.
const nlohmann::json kServices = {
    {"max", {{"formats", {{"rewarded", {{"rewardAfter", 0.5}, {"closeAfter", 1.0}}}}}}},
    {"admob", {{"formats", {{"rewarded", {{"rewardAfter", 0.5}, {"closeAfter", 1.0}}}}}}}};

// Closes a full-screen ad when one is up.
void CloseAnyAd(play::Launch& game) {
    game.Wait(0.3);
    if (!services::FullScreenAdOverlay::Current()) return;
    game.Press("Close button");
    game.WaitUntil("the ad has gone", [] { return services::FullScreenAdOverlay::Current() == nullptr; }, 3);
}

std::string SlotName(int slot) {
    auto* room = engine::FindObjectOfType<RoomBase>();
    if (!room) return {};
    auto& r = room->items.at(static_cast<size_t>(slot));
    return r && r->sprite ? r->sprite->name : std::string();
}

// The first run only makes the save: rooms 0 and 1 unlocked (their chapters done) and coins to spend.
void MakeSave(const play::PlayFolder& folder) {
    play::Launch game("design house save", folder);
    game.WaitForScene("GamePlay", kStartUpCap);
    auto& save = Okv::BinaryData::DataManager::Instance().LocalData();
    save.designHouseData.roomDatas[0].IsUnlock = true;
    save.designHouseData.roomDatas[1].IsUnlock = true;
    save.currencyData.coin = 1000;
    game.Quit();
}

void Choose(play::Launch& game, int slot, int choice) {
    game.Press("Tab " + std::to_string(slot));
    game.Wait(0.2);  // the unlock kinds are looked up
    game.Press("Choice " + std::to_string(choice));
}

}  // namespace

TEST(Play, ARoomIsCleanedAndDecoratedAndTheSaveKeepsIt) {
    play::PlayFolder folder;
    MakeSave(folder);

    play::Launch game("design house", folder, kServices);
    game.WaitForScene("GamePlay", kStartUpCap);
    CloseAnyAd(game);  // the second session's app-open ad
    game.WaitForScene("DailyReward", 5);
    game.Wait(0.5);
    game.Press("Close");
    game.WaitUntil("the daily reward has closed", [&] { return !game.SceneLoaded("DailyReward"); }, 3);
    // The chapter cover shows the house button a second into a chapter; no chapter plays here,
    // so the play raises the cover's event itself.
    EventManager::TriggerEvent(GameEvents::OnHouseBtn);
    game.Wait(0.5);
    game.Shot("game screen");

    game.Press("House Button");
    game.WaitForScene("DesignHouse", 3);
    game.Wait(0.6);
    game.Shot("picker");
    game.Press("Room 0");
    game.WaitForScene("Room0", 3);
    game.WaitUntil("the picker has gone", [&] { return !game.SceneLoaded("DesignHouse"); }, 3);

    game.WaitForActive("Clean Button", 3);
    game.Wait(3.5);  // the hand comes once the player rests
    game.Shot("dirty room");
    game.Listen<GameEvents::CleanRoom>();
    game.Press("Clean Button");
    game.Wait(1.0);
    game.Shot("sweeping");
    game.WaitForBusEvent<GameEvents::CleanRoom>(4);
    game.Wait(0.8);
    game.Shot("clean room");

    Choose(game, 0, 0);  // free
    game.Wait(1);
    EXPECT_EQ(SlotName(0), "Room0_Slot0_0");
    Choose(game, 1, 1);  // 200 coins
    game.Wait(1);
    EXPECT_EQ(SlotName(1), "Room0_Slot1_1");
    EXPECT_EQ(Okv::BinaryData::DataManager::Instance().LocalData().currencyData.coin, 800);
    Choose(game, 2, 2);  // a rewarded ad
    game.WaitUntil("the rewarded ad has paid", [] { return SlotName(2) == "Room0_Slot2_2"; }, 5);
    game.WaitUntil("the ad has gone", [] { return services::FullScreenAdOverlay::Current() == nullptr; }, 3);
    game.Wait(1);
    game.Shot("decorated");

    game.Press("Done Button");
    game.WaitForScene("DesignHouse", 3);
    CloseAnyAd(game);
    game.Wait(0.6);
    game.Shot("picker again");
    game.Press("Design House Close");
    game.WaitUntil("the design house has closed", [&] { return !game.SceneLoaded("DesignHouse"); }, 3);
    CloseAnyAd(game);
    game.Wait(0.5);
    game.Shot("back on the game screen");
    EXPECT_TRUE(play::Launch::FindActive("House Button"));
    game.Quit();

    auto save = folder.ReadSave();
    auto& room = save["designHouseData"]["roomDatas"][0];
    EXPECT_TRUE(room["IsClean"].get<bool>());
    EXPECT_EQ(room["ItemNames"],
              nlohmann::json::array({"Room0_Slot0_0", "Room0_Slot1_1", "Room0_Slot2_2", "", ""}));
    auto ids = save["itemRoomUnlocksData"]["ItemIds"].get<std::vector<std::string>>();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"Room0_Slot1_1", "Room0_Slot2_2"}));
    EXPECT_FALSE(save["designHouseData"]["roomDatas"][1]["IsClean"].get<bool>());
}
