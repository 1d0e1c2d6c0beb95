#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BinaryData.h"
#include "game/data/ItemType.h"

namespace Okv::Common {
class JsonFieldReader;
}

// The records of the save root. Game code changes them in place through
// DataManager::Instance().LocalData(); nothing here saves. Indexes out of range are programming
// errors and throw std::out_of_range rather than touching memory outside the arrays.

class CurrencyData {
public:
    int coin = 0;

    CurrencyData() = default;
    explicit CurrencyData(int coin) : coin(coin) {}

    int GetCurrentCoin() const { return coin; }
    // Adds `value` (a negative value spends); the total stops at the ends of the int range.
    void SetCoin(int value);
};

class UserData {
public:
    int CurrentChapter = 0;
    int CharacterId = 0;
    bool IsNewChapter = false;
    bool IsRating = false;
    bool IsNewContentDesignHouse = false;
    bool IsCompleteFirtChapter = false;

    void SetRating(int rate) { IsRating = rate > 3; }
};

class SettingData {
public:
    bool IsMusic = true;
    bool IsSound = true;
    bool IsVibrate = true;
    int LanguageId = 0;
};

class ItemStatsData {
public:
    std::vector<std::string> ItemStats = std::vector<std::string>(kItemTypeCount);
    std::vector<std::string> TempItemStats = std::vector<std::string>(kItemTypeCount);

    void ReSetTempItemStat();
    void SetTempItemStats(int id, std::string itemId);
    void SaveItemStat();
};

class ItemUnlockData {
public:
    ::ItemType ItemType = ::ItemType::Skin;
    std::vector<std::string> ItemUnlockStats;

    ItemUnlockData() = default;
    explicit ItemUnlockData(::ItemType type) : ItemType(type) {}

    std::optional<std::string> GetItemUnlockById(std::string_view itemId) const;
    void AddItemUnlockById(std::string itemId);
};

class ItemUnlocksData {
public:
    std::vector<ItemUnlockData> ItemUnlocks;

    ItemUnlocksData() { AddItemTypes(); }

    // The first entry of that type, or null.
    ItemUnlockData* GetItemsByType(ItemType type);
    const ItemUnlockData* GetItemsByType(ItemType type) const;
    bool CheckItemUnlock(ItemType type, std::string_view itemId) const;
    // Throws std::out_of_range when no entry has that type (the fixed shape was broken).
    void AddItemUnlockByTypeAndId(ItemType type, std::string itemId);

private:
    void AddItemTypes();
};

class DailyRewardData {
public:
    int CurrentReward = 0;
    int CurrentDay = 0;

    // Today's day of the year in local time, 1 to 366.
    static int Today();

    bool CheckCurrentDay() const { return CheckCurrentDay(Today()); }
    bool CheckCurrentDay(int today) const { return CurrentDay == today; }
    void UpdateCurrentDay() { UpdateCurrentDay(Today()); }
    void UpdateCurrentDay(int today);
    void UpdateCurrentReward() { ++CurrentReward; }
    void ResetItemReward();
    int GetCurrentReward() const { return CurrentReward; }
};

class RoomData {
public:
    int RoomId = 0;
    bool IsUnlock = false;
    bool IsClean = false;
    std::vector<std::string> ItemNames;

    RoomData() = default;
    RoomData(int roomId, int slotCount);

    void OnChangeItem(int itemId, std::string ItemName);
};

class DesignHouseData {
public:
    std::vector<RoomData> roomDatas;

    DesignHouseData() = default;
    explicit DesignHouseData(const std::vector<int>& slotCounts);

    RoomData& GetRoomData(int roomId);
    const RoomData& GetRoomData(int roomId) const;
};

class ItemRoomUnlocksData {
public:
    std::vector<std::string> ItemIds;

    void AddItemUnlock(std::string itemId);
    bool CheckItemUnlockById(std::string_view itemId) const;
};

namespace Okv::BinaryData {

// The player's whole persistent state, one per run, owned by DataManager.
class TamselLocalData : public BinaryData {
public:
    // Decoration slots of the six design-house rooms, room 0 first.
    static inline const std::vector<int> kRoomSlotCounts = {5, 6, 5, 6, 6, 5};

    bool isDressUpMask = false;
    int sessionCount = 0;
    ::CurrencyData currencyData;
    ::UserData userData;
    ::SettingData settingData;
    ::ItemStatsData itemStatsData;
    ::ItemUnlocksData itemUnlocksData;
    ::DailyRewardData dailyRewardData;
    ::DesignHouseData designHouseData;
    ::ItemRoomUnlocksData itemRoomUnlocksData;

    void SetupDefault() override;

    ::UserData& UserData() { return userData; }
    ::SettingData& SettingData() { return settingData; }
    ::CurrencyData& CurrencyData() { return currencyData; }
    ::ItemStatsData& ItemStatsData() { return itemStatsData; }
    ::ItemUnlocksData& ItemUnlocksData() { return itemUnlocksData; }
    ::DailyRewardData& DailyRewardData() { return dailyRewardData; }
    ::DesignHouseData& DesignHouseData() { return designHouseData; }
    ::ItemRoomUnlocksData& ItemRoomUnlocksData() { return itemRoomUnlocksData; }
    int& SessionCount() { return sessionCount; }
    bool& IsDressUpMask() { return isDressUpMask; }
};

// JSON in field order; enumerations as numbers.
nlohmann::ordered_json ToJson(const TamselLocalData& data);
// Reads a save tree onto `data` (a default root): see JsonFieldReader for what is kept. The
// fixed shapes (27 outfit slots, 27 unlock entries in type order, six rooms with their slot
// counts and ids) are restored when the tree breaks them, with a warning.
void ReadJson(const nlohmann::ordered_json& tree, TamselLocalData& data, Okv::Common::JsonFieldReader& reader);

}  // namespace Okv::BinaryData

nlohmann::ordered_json ToJson(const CurrencyData& data);
nlohmann::ordered_json ToJson(const UserData& data);
nlohmann::ordered_json ToJson(const SettingData& data);
nlohmann::ordered_json ToJson(const ItemStatsData& data);
nlohmann::ordered_json ToJson(const ItemUnlockData& data);
nlohmann::ordered_json ToJson(const ItemUnlocksData& data);
nlohmann::ordered_json ToJson(const DailyRewardData& data);
nlohmann::ordered_json ToJson(const RoomData& data);
nlohmann::ordered_json ToJson(const DesignHouseData& data);
nlohmann::ordered_json ToJson(const ItemRoomUnlocksData& data);

void ReadJson(const nlohmann::ordered_json& tree, CurrencyData& data, Okv::Common::JsonFieldReader& reader);
void ReadJson(const nlohmann::ordered_json& tree, UserData& data, Okv::Common::JsonFieldReader& reader);
void ReadJson(const nlohmann::ordered_json& tree, SettingData& data, Okv::Common::JsonFieldReader& reader);
void ReadJson(const nlohmann::ordered_json& tree, ItemStatsData& data, Okv::Common::JsonFieldReader& reader);
void ReadJson(const nlohmann::ordered_json& tree, ItemUnlocksData& data, Okv::Common::JsonFieldReader& reader);
void ReadJson(const nlohmann::ordered_json& tree, DailyRewardData& data, Okv::Common::JsonFieldReader& reader);
// With rooms present, their number and slot counts are the fixed shape; with none, the tree's.
void ReadJson(const nlohmann::ordered_json& tree, DesignHouseData& data, Okv::Common::JsonFieldReader& reader);
void ReadJson(const nlohmann::ordered_json& tree, ItemRoomUnlocksData& data, Okv::Common::JsonFieldReader& reader);
