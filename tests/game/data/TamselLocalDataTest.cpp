#include "game/data/TamselLocalData.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/data/JsonTool.h"

using Json = nlohmann::ordered_json;
using Okv::BinaryData::TamselLocalData;
using Okv::Common::JsonTool;

namespace {

TamselLocalData Fresh() {
    TamselLocalData data;
    data.SetupDefault();
    return data;
}

bool SameTree(const TamselLocalData& a, const TamselLocalData& b) { return ToJson(a) == ToJson(b); }

}  // namespace

TEST(TamselLocalData, AFreshRootHoldsTheDefaults) {
    TamselLocalData data = Fresh();
    EXPECT_FALSE(data.isDressUpMask);
    EXPECT_EQ(data.sessionCount, 0);
    EXPECT_EQ(data.currencyData.GetCurrentCoin(), 100);
    EXPECT_EQ(data.userData.CurrentChapter, 0);
    EXPECT_TRUE(data.settingData.IsMusic && data.settingData.IsSound && data.settingData.IsVibrate);
    EXPECT_EQ(data.settingData.LanguageId, 0);
    EXPECT_EQ(data.itemStatsData.ItemStats, std::vector<std::string>(27));
    EXPECT_EQ(data.itemStatsData.TempItemStats, std::vector<std::string>(27));
    ASSERT_EQ(data.itemUnlocksData.ItemUnlocks.size(), 27u);
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(static_cast<int>(data.itemUnlocksData.ItemUnlocks[i].ItemType), i);
        EXPECT_TRUE(data.itemUnlocksData.ItemUnlocks[i].ItemUnlockStats.empty());
    }
    const std::size_t slots[] = {5, 6, 5, 6, 6, 5};
    ASSERT_EQ(data.designHouseData.roomDatas.size(), 6u);
    for (int r = 0; r < 6; ++r) {
        const RoomData& room = data.designHouseData.GetRoomData(r);
        EXPECT_EQ(room.RoomId, r);
        EXPECT_FALSE(room.IsUnlock || room.IsClean);
        EXPECT_EQ(room.ItemNames, std::vector<std::string>(slots[r]));
    }
    EXPECT_TRUE(data.itemRoomUnlocksData.ItemIds.empty());
    EXPECT_EQ(&data.UserData(), &data.userData) << "accessors reach the same records";
}

TEST(TamselLocalData, RecordOperations) {
    CurrencyData coins(100);
    coins.SetCoin(50);
    EXPECT_EQ(coins.GetCurrentCoin(), 150);
    coins.SetCoin(-30);
    EXPECT_EQ(coins.GetCurrentCoin(), 120);
    coins.SetCoin(INT_MAX);
    EXPECT_EQ(coins.GetCurrentCoin(), INT_MAX) << "the purse stops at the end of the range";

    ItemUnlocksData unlocks;
    unlocks.AddItemUnlockByTypeAndId(ItemType::Hair, "hair_01");
    unlocks.AddItemUnlockByTypeAndId(ItemType::Hair, "hair_01");
    unlocks.AddItemUnlockByTypeAndId(ItemType::Shirt, "hair_01");
    EXPECT_EQ(unlocks.GetItemsByType(ItemType::Hair)->ItemUnlockStats, std::vector<std::string>{"hair_01"});
    EXPECT_TRUE(unlocks.CheckItemUnlock(ItemType::Shirt, "hair_01"));
    EXPECT_FALSE(unlocks.CheckItemUnlock(ItemType::Hat, "hair_01"));
    EXPECT_EQ(unlocks.GetItemsByType(ItemType::Hair)->GetItemUnlockById("hair_01"), "hair_01");
    EXPECT_EQ(unlocks.GetItemsByType(ItemType::Hair)->GetItemUnlockById("hair_02"), std::nullopt);

    UserData user;
    user.SetRating(3);
    EXPECT_FALSE(user.IsRating);
    user.SetRating(4);
    EXPECT_TRUE(user.IsRating);

    DailyRewardData reward;
    reward.CurrentReward = 13;
    reward.ResetItemReward();
    EXPECT_EQ(reward.GetCurrentReward(), 13);
    reward.UpdateCurrentReward();
    reward.ResetItemReward();
    EXPECT_EQ(reward.GetCurrentReward(), 0);

    ItemStatsData stats;
    stats.SetTempItemStats(static_cast<int>(ItemType::Hat), "hat_02");
    stats.SaveItemStat();
    EXPECT_EQ(stats.ItemStats[15], "hat_02");
    stats.ReSetTempItemStat();
    stats.SaveItemStat();
    EXPECT_EQ(stats.ItemStats, std::vector<std::string>(27)) << "saving right after a reset empties the kept outfit";

    ItemRoomUnlocksData decor;
    decor.AddItemUnlock("lamp");
    decor.AddItemUnlock("lamp");
    EXPECT_EQ(decor.ItemIds, std::vector<std::string>{"lamp"});
    EXPECT_TRUE(decor.CheckItemUnlockById("lamp"));
}

TEST(TamselLocalData, TheDailyCheckComparesTheDayOfTheYearOnly) {
    const struct {
        int claimed;
        int today;
        bool sameDay;
    } cases[] = {
        {62, 62, true},   // day 62 of one year and of a later year
        {365, 1, false},  // 31 December, then 1 January
        {366, 366, true},
        {0, 1, false},    // never claimed
    };
    for (const auto& c : cases) {
        DailyRewardData reward;
        reward.CurrentDay = c.claimed;
        EXPECT_EQ(reward.CheckCurrentDay(c.today), c.sameDay) << c.claimed << " vs " << c.today;
        reward.UpdateCurrentDay(c.today);
        EXPECT_EQ(reward.CurrentDay, c.today);
    }
    int today = DailyRewardData::Today();
    EXPECT_GE(today, 1);
    EXPECT_LE(today, 366);
}

TEST(TamselLocalData, IndexesOutsideTheArraysThrowInsteadOfCorruptingMemory) {
    TamselLocalData data = Fresh();
    EXPECT_THROW(data.itemStatsData.SetTempItemStats(27, "x"), std::out_of_range);
    EXPECT_THROW(data.itemStatsData.SetTempItemStats(-1, "x"), std::out_of_range);
    EXPECT_THROW(data.designHouseData.GetRoomData(6), std::out_of_range);
    EXPECT_THROW(data.designHouseData.GetRoomData(0).OnChangeItem(5, "x"), std::out_of_range);
    data.itemUnlocksData.ItemUnlocks.clear();
    EXPECT_THROW(data.itemUnlocksData.AddItemUnlockByTypeAndId(ItemType::Hair, "x"), std::out_of_range);
    EXPECT_FALSE(data.itemUnlocksData.CheckItemUnlock(ItemType::Hair, "x"));
}

TEST(TamselLocalData, JsonKeepsTheFieldOrderAndWritesEnumerationsAsNumbers) {
    Json tree = ToJson(Fresh());
    std::vector<std::string> keys;
    for (auto& [key, value] : tree.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"isDressUpMask", "sessionCount", "currencyData", "userData", "settingData",
                                              "itemStatsData", "itemUnlocksData", "dailyRewardData", "designHouseData",
                                              "itemRoomUnlocksData"}));
    auto keysOf = [](const Json& j) {
        std::vector<std::string> out;
        for (auto& [key, value] : j.items()) out.push_back(key);
        return out;
    };
    EXPECT_EQ(keysOf(tree["userData"]), (std::vector<std::string>{"CurrentChapter", "CharacterId", "IsNewChapter", "IsRating",
                                                                   "IsNewContentDesignHouse", "IsCompleteFirtChapter"}));
    EXPECT_EQ(keysOf(tree["settingData"]), (std::vector<std::string>{"IsMusic", "IsSound", "IsVibrate", "LanguageId"}));
    EXPECT_EQ(keysOf(tree["itemUnlocksData"]["ItemUnlocks"][0]), (std::vector<std::string>{"ItemType", "ItemUnlockStats"}));
    EXPECT_EQ(keysOf(tree["designHouseData"]["roomDatas"][0]),
              (std::vector<std::string>{"RoomId", "IsUnlock", "IsClean", "ItemNames"}));
    EXPECT_EQ(keysOf(tree["dailyRewardData"]), (std::vector<std::string>{"CurrentReward", "CurrentDay"}));
    EXPECT_TRUE(tree["itemUnlocksData"]["ItemUnlocks"][26]["ItemType"].is_number_integer());
    EXPECT_EQ(tree["itemUnlocksData"]["ItemUnlocks"][26]["ItemType"], 26);
}

TEST(TamselLocalData, ReadingKeepsDefaultsForWhatIsMissingWrongOrOutOfRange) {
    const struct {
        const char* json;
        std::function<bool(const TamselLocalData&)> holds;
        const char* warnedKey;  // empty: no warning
    } cases[] = {
        {R"({})", [](auto& d) { return SameTree(d, Fresh()); }, ""},
        {R"({"currencyData":{"coin":250},"future":{"x":1}})", [](auto& d) { return d.currencyData.coin == 250; }, ""},
        {R"({"sessionCount":"five"})", [](auto& d) { return d.sessionCount == 0; }, "sessionCount"},
        {R"({"sessionCount":2.5})", [](auto& d) { return d.sessionCount == 0; }, "sessionCount"},
        {R"({"sessionCount":4294967296})", [](auto& d) { return d.sessionCount == 0; }, "sessionCount"},
        {R"({"isDressUpMask":1})", [](auto& d) { return !d.isDressUpMask; }, "isDressUpMask"},
        {R"({"userData":{"CharacterId":-1,"CurrentChapter":3}})",
         [](auto& d) { return d.userData.CharacterId == 0 && d.userData.CurrentChapter == 3; }, "userData.CharacterId"},
        {R"({"settingData":{"LanguageId":-2,"IsMusic":false}})",
         [](auto& d) { return d.settingData.LanguageId == 0 && !d.settingData.IsMusic; }, "settingData.LanguageId"},
        {R"({"dailyRewardData":{"CurrentDay":400}})", [](auto& d) { return d.dailyRewardData.CurrentDay == 0; },
         "dailyRewardData.CurrentDay"},
        {R"({"userData":[1,2]})", [](auto& d) { return SameTree(d, Fresh()); }, "userData"},
        {R"({"itemStatsData":{"ItemStats":["a",5]}})",
         [](auto& d) {
             return d.itemStatsData.ItemStats.size() == 27 && d.itemStatsData.ItemStats[0] == "a" &&
                    d.itemStatsData.ItemStats[1].empty();
         },
         "itemStatsData.ItemStats"},
        {R"({"itemRoomUnlocksData":{"ItemIds":["lamp",null,"lamp","rug"]}})",
         [](auto& d) { return d.itemRoomUnlocksData.ItemIds == std::vector<std::string>{"lamp", "rug"}; },
         "itemRoomUnlocksData.ItemIds"},
        {R"({"itemUnlocksData":{"ItemUnlocks":[{"ItemType":7,"ItemUnlockStats":["hair_01"]}]}})",
         [](auto& d) {
             auto& list = d.itemUnlocksData.ItemUnlocks;
             return list.size() == 27 && static_cast<int>(list[7].ItemType) == 7 &&
                    list[7].ItemUnlockStats == std::vector<std::string>{"hair_01"} && list[0].ItemUnlockStats.empty();
         },
         "itemUnlocksData.ItemUnlocks"},
        {R"({"itemUnlocksData":{"ItemUnlocks":[{"ItemType":99}]}})",
         [](auto& d) { return d.itemUnlocksData.ItemUnlocks.size() == 27; }, "itemUnlocksData.ItemUnlocks[0].ItemType"},
        {R"({"designHouseData":{"roomDatas":[{"RoomId":4,"IsUnlock":true,"ItemNames":["a","b","c","d","e","f","g"]}]}})",
         [](auto& d) {
             auto& rooms = d.designHouseData.roomDatas;
             return rooms.size() == 6 && rooms[0].RoomId == 0 && rooms[0].IsUnlock && rooms[0].ItemNames.size() == 5 &&
                    rooms[0].ItemNames[4] == "e" && rooms[5].ItemNames.size() == 5;
         },
         "designHouseData.roomDatas"},
    };
    for (const auto& c : cases) {
        TamselLocalData data = Fresh();
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(JsonTool::DeserializeOnto(c.json, data, &error, &warnings)) << c.json << ": " << error;
        EXPECT_TRUE(c.holds(data)) << c.json;
        if (*c.warnedKey == '\0') {
            EXPECT_TRUE(warnings.empty()) << c.json << ": " << (warnings.empty() ? "" : warnings[0]);
        } else {
            bool named = false;
            for (auto& w : warnings) named = named || w.rfind(c.warnedKey, 0) == 0;
            EXPECT_TRUE(named) << c.json << " should warn about " << c.warnedKey
                               << (warnings.empty() ? " (no warnings)" : ", first: " + warnings[0]);
        }
    }
}

TEST(TamselLocalData, AChangedRootRoundTripsThroughJson) {
    TamselLocalData data = Fresh();
    data.isDressUpMask = true;
    data.sessionCount = 7;
    data.currencyData.SetCoin(-40);
    data.userData.CurrentChapter = 5;
    data.userData.IsCompleteFirtChapter = true;
    data.settingData.LanguageId = 2;
    data.itemStatsData.SetTempItemStats(3, "glove \"red\" {x}, [y]: \\z");
    data.itemStatsData.SaveItemStat();
    data.itemUnlocksData.AddItemUnlockByTypeAndId(ItemType::EyesShadow, "shadow_ü");
    data.dailyRewardData.CurrentDay = 366;
    data.designHouseData.GetRoomData(3).OnChangeItem(5, "sofa");
    data.designHouseData.GetRoomData(3).IsClean = true;
    data.itemRoomUnlocksData.AddItemUnlock("sofa");

    TamselLocalData read = Fresh();
    std::vector<std::string> warnings;
    ASSERT_TRUE(JsonTool::DeserializeOnto(JsonTool::SerializeObject(data), read, nullptr, &warnings));
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(ToJson(read), ToJson(data));
}

// Every flat record's every field away from its default: the save text is pinned key by key, and
// the same text reads back onto a fresh root as it was.
TEST(TamselLocalData, TheSaveTextOfEveryFieldIsPinned) {
    TamselLocalData data = Fresh();
    data.isDressUpMask = true;
    data.sessionCount = 12;
    data.currencyData.coin = 345;
    data.userData = {3, 2, true, true, true, true};
    data.settingData = {false, false, false, 1};
    data.itemStatsData.ItemStats[0] = "hair_1";
    data.itemStatsData.TempItemStats[26] = "bag_2";
    data.itemUnlocksData.AddItemUnlockByTypeAndId(ItemType::Skin, "skin_4");
    data.dailyRewardData = {9, 200};
    data.designHouseData.GetRoomData(5).IsUnlock = true;
    data.designHouseData.GetRoomData(5).OnChangeItem(4, "lamp");
    data.itemRoomUnlocksData.AddItemUnlock("lamp");
    data.itemRoomUnlocksData.AddItemUnlock("rug");
    static const char pinned[] =
        R"({"isDressUpMask":true,"sessionCount":12)"
        R"(,"currencyData":{"coin":345})"
        R"(,"userData":{"CurrentChapter":3,"CharacterId":2,"IsNewChapter":true,"IsRating":true,)"
        R"("IsNewContentDesignHouse":true,"IsCompleteFirtChapter":true})"
        R"(,"settingData":{"IsMusic":false,"IsSound":false,"IsVibrate":false,"LanguageId":1})"
        R"(,"itemStatsData":{"ItemStats":["hair_1","","","","","","","","","","","","","","","","","","","","",)"
        R"("","","","","",""],"TempItemStats":["","","","","","","","","","","","","","","","","","","","","",)"
        R"("","","","","","bag_2"]})"
        R"(,"itemUnlocksData":{"ItemUnlocks":[{"ItemType":0,"ItemUnlockStats":["skin_4"]},{"ItemType":1,)"
        R"("ItemUnlockStats":[]},{"ItemType":2,"ItemUnlockStats":[]},{"ItemType":3,"ItemUnlockStats":[]},)"
        R"({"ItemType":4,"ItemUnlockStats":[]},{"ItemType":5,"ItemUnlockStats":[]},{"ItemType":6,)"
        R"("ItemUnlockStats":[]},{"ItemType":7,"ItemUnlockStats":[]},{"ItemType":8,"ItemUnlockStats":[]},)"
        R"({"ItemType":9,"ItemUnlockStats":[]},{"ItemType":10,"ItemUnlockStats":[]},{"ItemType":11,)"
        R"("ItemUnlockStats":[]},{"ItemType":12,"ItemUnlockStats":[]},{"ItemType":13,"ItemUnlockStats":[]},)"
        R"({"ItemType":14,"ItemUnlockStats":[]},{"ItemType":15,"ItemUnlockStats":[]},{"ItemType":16,)"
        R"("ItemUnlockStats":[]},{"ItemType":17,"ItemUnlockStats":[]},{"ItemType":18,"ItemUnlockStats":[]},)"
        R"({"ItemType":19,"ItemUnlockStats":[]},{"ItemType":20,"ItemUnlockStats":[]},{"ItemType":21,)"
        R"("ItemUnlockStats":[]},{"ItemType":22,"ItemUnlockStats":[]},{"ItemType":23,"ItemUnlockStats":[]},)"
        R"({"ItemType":24,"ItemUnlockStats":[]},{"ItemType":25,"ItemUnlockStats":[]},{"ItemType":26,)"
        R"("ItemUnlockStats":[]}]})"
        R"(,"dailyRewardData":{"CurrentReward":9,"CurrentDay":200})"
        R"(,"designHouseData":{"roomDatas":[{"RoomId":0,"IsUnlock":false,"IsClean":false,"ItemNames":["","","",)"
        R"("",""]},{"RoomId":1,"IsUnlock":false,"IsClean":false,"ItemNames":["","","","","",""]},{"RoomId":2,)"
        R"("IsUnlock":false,"IsClean":false,"ItemNames":["","","","",""]},{"RoomId":3,"IsUnlock":false,)"
        R"("IsClean":false,"ItemNames":["","","","","",""]},{"RoomId":4,"IsUnlock":false,"IsClean":false,)"
        R"("ItemNames":["","","","","",""]},{"RoomId":5,"IsUnlock":true,"IsClean":false,"ItemNames":["","","",)"
        R"("","lamp"]}]})"
        R"(,"itemRoomUnlocksData":{"ItemIds":["lamp","rug"]}})";
    EXPECT_EQ(JsonTool::Compact(ToJson(data)), pinned);

    TamselLocalData read = Fresh();
    std::vector<std::string> warnings;
    ASSERT_TRUE(JsonTool::DeserializeOnto(pinned, read, nullptr, &warnings));
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(ToJson(read), ToJson(data));
}
