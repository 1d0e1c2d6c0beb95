#include "game/data/TamselLocalData.h"

#include <algorithm>
#include <climits>
#include <unordered_set>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/data/JsonTool.h"
#include "game/data/SavedFields.h"

using Json = nlohmann::ordered_json;
using Okv::Common::JsonFieldReader;

void CurrencyData::SetCoin(int value) {
    long long total = static_cast<long long>(coin) + value;
    coin = static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

void ItemStatsData::ReSetTempItemStat() { TempItemStats.assign(ItemStats.size(), std::string()); }

void ItemStatsData::SetTempItemStats(int id, std::string itemId) {
    TempItemStats.at(static_cast<std::size_t>(id)) = std::move(itemId);
}

void ItemStatsData::SaveItemStat() { ItemStats = TempItemStats; }

std::optional<std::string> ItemUnlockData::GetItemUnlockById(std::string_view itemId) const {
    auto it = std::find(ItemUnlockStats.begin(), ItemUnlockStats.end(), itemId);
    if (it == ItemUnlockStats.end()) return std::nullopt;
    return *it;
}

void ItemUnlockData::AddItemUnlockById(std::string itemId) {
    if (std::find(ItemUnlockStats.begin(), ItemUnlockStats.end(), itemId) == ItemUnlockStats.end())
        ItemUnlockStats.push_back(std::move(itemId));
}

void ItemUnlocksData::AddItemTypes() {
    ItemUnlocks.clear();
    for (int i = 0; i < kItemTypeCount; ++i) ItemUnlocks.emplace_back(static_cast<ItemType>(i));
}

ItemUnlockData* ItemUnlocksData::GetItemsByType(ItemType type) {
    for (auto& entry : ItemUnlocks)
        if (entry.ItemType == type) return &entry;
    return nullptr;
}

const ItemUnlockData* ItemUnlocksData::GetItemsByType(ItemType type) const {
    return const_cast<ItemUnlocksData*>(this)->GetItemsByType(type);
}

bool ItemUnlocksData::CheckItemUnlock(ItemType type, std::string_view itemId) const {
    const ItemUnlockData* entry = GetItemsByType(type);
    return entry && entry->GetItemUnlockById(itemId).has_value();
}

void ItemUnlocksData::AddItemUnlockByTypeAndId(ItemType type, std::string itemId) {
    ItemUnlockData* entry = GetItemsByType(type);
    if (!entry) throw std::out_of_range("No unlock list for item type " + std::to_string(static_cast<int>(type)));
    entry->AddItemUnlockById(std::move(itemId));
}

// The engine's calendar, so that tests can set the date.
int DailyRewardData::Today() { return engine::DateTime::LocalDayOfYear(); }

void DailyRewardData::UpdateCurrentDay(int today) {
    if (!CheckCurrentDay(today)) CurrentDay = today;
}

void DailyRewardData::ResetItemReward() {
    if (CurrentReward == 14) CurrentReward = 0;
}

RoomData::RoomData(int roomId, int slotCount)
    : RoomId(roomId), ItemNames(static_cast<std::size_t>(std::max(slotCount, 0))) {}

void RoomData::OnChangeItem(int itemId, std::string ItemName) {
    ItemNames.at(static_cast<std::size_t>(itemId)) = std::move(ItemName);
}

DesignHouseData::DesignHouseData(const std::vector<int>& slotCounts) {
    for (std::size_t i = 0; i < slotCounts.size(); ++i) roomDatas.emplace_back(static_cast<int>(i), slotCounts[i]);
}

RoomData& DesignHouseData::GetRoomData(int roomId) { return roomDatas.at(static_cast<std::size_t>(roomId)); }

const RoomData& DesignHouseData::GetRoomData(int roomId) const {
    return roomDatas.at(static_cast<std::size_t>(roomId));
}

void ItemRoomUnlocksData::AddItemUnlock(std::string itemId) {
    if (!CheckItemUnlockById(itemId)) ItemIds.push_back(std::move(itemId));
}

bool ItemRoomUnlocksData::CheckItemUnlockById(std::string_view itemId) const {
    return std::find(ItemIds.begin(), ItemIds.end(), itemId) != ItemIds.end();
}

namespace Okv::BinaryData {

void TamselLocalData::SetupDefault() {
    userData = ::UserData();
    settingData = ::SettingData();
    itemStatsData = ::ItemStatsData();
    currencyData = ::CurrencyData(100);
    itemUnlocksData = ::ItemUnlocksData();
    dailyRewardData = ::DailyRewardData();
    itemRoomUnlocksData = ::ItemRoomUnlocksData();
    designHouseData = ::DesignHouseData(kRoomSlotCounts);
}

}  // namespace Okv::BinaryData

// ---- JSON: the flat records' field lists, keys in field order ----

namespace {

using Okv::Common::FixedSlots;
using Okv::Common::IntRange;
using Okv::Common::UniqueIds;

constexpr auto kCurrencyFields = [](auto& d, auto&& field) { field("coin", d.coin); };

constexpr auto kUserFields = [](auto& d, auto&& field) {
    // Indexes are also range-checked where they are used; a negative one is never valid.
    field("CurrentChapter", d.CurrentChapter, IntRange{.min = 0});
    field("CharacterId", d.CharacterId, IntRange{.min = 0});
    field("IsNewChapter", d.IsNewChapter);
    field("IsRating", d.IsRating);
    field("IsNewContentDesignHouse", d.IsNewContentDesignHouse);
    field("IsCompleteFirtChapter", d.IsCompleteFirtChapter);
};

constexpr auto kSettingFields = [](auto& d, auto&& field) {
    field("IsMusic", d.IsMusic);
    field("IsSound", d.IsSound);
    field("IsVibrate", d.IsVibrate);
    field("LanguageId", d.LanguageId, IntRange{.min = 0});
};

constexpr auto kItemStatsFields = [](auto& d, auto&& field) {
    field("ItemStats", d.ItemStats, FixedSlots{kItemTypeCount});
    field("TempItemStats", d.TempItemStats, FixedSlots{kItemTypeCount});
};

constexpr auto kDailyRewardFields = [](auto& d, auto&& field) {
    field("CurrentReward", d.CurrentReward, IntRange{.min = 0});
    field("CurrentDay", d.CurrentDay, IntRange{.min = 0, .max = 366});
};

constexpr auto kItemRoomUnlocksFields = [](auto& d, auto&& field) { field("ItemIds", d.ItemIds, UniqueIds{}); };

constexpr auto kRootFields = [](auto& d, auto&& field) {
    field("isDressUpMask", d.isDressUpMask);
    field("sessionCount", d.sessionCount);
    field("currencyData", d.currencyData);
    field("userData", d.userData);
    field("settingData", d.settingData);
    field("itemStatsData", d.itemStatsData);
    field("itemUnlocksData", d.itemUnlocksData);
    field("dailyRewardData", d.dailyRewardData);
    field("designHouseData", d.designHouseData);
    field("itemRoomUnlocksData", d.itemRoomUnlocksData);
};

}  // namespace

Json ToJson(const CurrencyData& d) { return Okv::Common::WriteFields(d, kCurrencyFields); }
void ReadJson(const Json& j, CurrencyData& d, JsonFieldReader& r) { Okv::Common::ReadFields(j, d, r, kCurrencyFields); }

Json ToJson(const UserData& d) { return Okv::Common::WriteFields(d, kUserFields); }
void ReadJson(const Json& j, UserData& d, JsonFieldReader& r) { Okv::Common::ReadFields(j, d, r, kUserFields); }

Json ToJson(const SettingData& d) { return Okv::Common::WriteFields(d, kSettingFields); }
void ReadJson(const Json& j, SettingData& d, JsonFieldReader& r) { Okv::Common::ReadFields(j, d, r, kSettingFields); }

Json ToJson(const ItemStatsData& d) { return Okv::Common::WriteFields(d, kItemStatsFields); }
void ReadJson(const Json& j, ItemStatsData& d, JsonFieldReader& r) {
    Okv::Common::ReadFields(j, d, r, kItemStatsFields);
}

Json ToJson(const DailyRewardData& d) { return Okv::Common::WriteFields(d, kDailyRewardFields); }
void ReadJson(const Json& j, DailyRewardData& d, JsonFieldReader& r) {
    Okv::Common::ReadFields(j, d, r, kDailyRewardFields);
}

Json ToJson(const ItemRoomUnlocksData& d) { return Okv::Common::WriteFields(d, kItemRoomUnlocksFields); }
void ReadJson(const Json& j, ItemRoomUnlocksData& d, JsonFieldReader& r) {
    Okv::Common::ReadFields(j, d, r, kItemRoomUnlocksFields);
}

namespace Okv::BinaryData {

Json ToJson(const TamselLocalData& d) { return Okv::Common::WriteFields(d, kRootFields); }
void ReadJson(const Json& j, TamselLocalData& d, JsonFieldReader& r) { Okv::Common::ReadFields(j, d, r, kRootFields); }

}  // namespace Okv::BinaryData

// ---- JSON: the records whose shape is fixed or checked ----

Json ToJson(const ItemUnlockData& d) {
    Json j = Json::object();
    j["ItemType"] = static_cast<int>(d.ItemType);
    j["ItemUnlockStats"] = d.ItemUnlockStats;
    return j;
}

Json ToJson(const ItemUnlocksData& d) {
    Json list = Json::array();
    for (const auto& entry : d.ItemUnlocks) list.push_back(ToJson(entry));
    Json j = Json::object();
    j["ItemUnlocks"] = std::move(list);
    return j;
}

Json ToJson(const RoomData& d) {
    Json j = Json::object();
    j["RoomId"] = d.RoomId;
    j["IsUnlock"] = d.IsUnlock;
    j["IsClean"] = d.IsClean;
    j["ItemNames"] = d.ItemNames;
    return j;
}

Json ToJson(const DesignHouseData& d) {
    Json list = Json::array();
    for (const auto& room : d.roomDatas) list.push_back(ToJson(room));
    Json j = Json::object();
    j["roomDatas"] = std::move(list);
    return j;
}

void ReadJson(const Json& j, ItemUnlocksData& d, JsonFieldReader& r) {
    const Json* list = r.Array(j, "ItemUnlocks");
    if (!list) return;
    auto scope = r.Enter("ItemUnlocks");
    ItemUnlocksData read;  // 27 empty entries in type order
    bool reshaped = list->size() != static_cast<std::size_t>(kItemTypeCount);
    std::vector<bool> seen(kItemTypeCount, false);
    for (std::size_t k = 0; k < list->size(); ++k) {
        auto item = r.EnterIndex(k);
        const Json& entry = (*list)[k];
        if (!entry.is_object()) {
            r.Warn("", "is not an object; it is dropped.");
            reshaped = true;
            continue;
        }
        // An entry without a valid type stands for the type of its place, when it has one.
        int type = k < static_cast<std::size_t>(kItemTypeCount) ? static_cast<int>(k) : -1;
        r.Int(entry, "ItemType", type, 0, kItemTypeCount - 1);
        if (type < 0) {
            r.Warn("", "has no valid item type; it is dropped.");
            reshaped = true;
            continue;
        }
        if (type != static_cast<int>(k) || seen[static_cast<std::size_t>(type)]) reshaped = true;
        seen[static_cast<std::size_t>(type)] = true;
        std::vector<std::string> ids;
        r.UniqueStrings(entry, "ItemUnlockStats", ids);
        auto& target = read.ItemUnlocks[static_cast<std::size_t>(type)];
        // A second entry of one type adds its ids after the first's, each once, in linear time.
        std::unordered_set<std::string> have(target.ItemUnlockStats.begin(), target.ItemUnlockStats.end());
        for (auto& id : ids)
            if (have.insert(id).second) target.ItemUnlockStats.push_back(std::move(id));
    }
    if (reshaped) r.Warn("", "did not hold one entry per item type in type order; it was rebuilt with 27 entries.");
    d = std::move(read);
}

namespace {

void ReadRoom(const Json& j, RoomData& d, std::optional<std::size_t> slots, JsonFieldReader& r) {
    int id = d.RoomId;
    r.Int(j, "RoomId", id);
    if (id != d.RoomId) r.Warn("RoomId", "is " + std::to_string(id) + " but the room stands at place " +
                                             std::to_string(d.RoomId) + "; the place is used.");
    r.Bool(j, "IsUnlock", d.IsUnlock);
    r.Bool(j, "IsClean", d.IsClean);
    if (slots) {
        r.FixedStrings(j, "ItemNames", d.ItemNames, *slots);
    } else if (const Json* names = r.Array(j, "ItemNames")) {
        r.FixedStrings(j, "ItemNames", d.ItemNames, names->size());
    }
}

}  // namespace

void ReadJson(const Json& j, DesignHouseData& d, JsonFieldReader& r) {
    const Json* list = r.Array(j, "roomDatas");
    if (!list) return;
    auto scope = r.Enter("roomDatas");
    const bool fixedShape = !d.roomDatas.empty();
    std::vector<RoomData> rooms;
    if (fixedShape) {
        for (const auto& room : d.roomDatas) rooms.emplace_back(room.RoomId, static_cast<int>(room.ItemNames.size()));
        if (list->size() != rooms.size())
            r.Warn("", "has " + std::to_string(list->size()) + " rooms instead of " + std::to_string(rooms.size()) +
                           (list->size() < rooms.size() ? "; the missing rooms keep their defaults."
                                                        : "; the extra rooms are dropped."));
    } else {
        for (std::size_t k = 0; k < list->size() && k <= static_cast<std::size_t>(INT_MAX); ++k)
            rooms.emplace_back(static_cast<int>(k), 0);
    }
    for (std::size_t k = 0; k < list->size() && k < rooms.size(); ++k) {
        auto item = r.EnterIndex(k);
        const Json& entry = (*list)[k];
        if (!entry.is_object()) {
            r.Warn("", "is not an object; the room keeps its defaults.");
            continue;
        }
        std::optional<std::size_t> slots;
        if (fixedShape) slots = rooms[k].ItemNames.size();
        ReadRoom(entry, rooms[k], slots, r);
    }
    d.roomDatas = std::move(rooms);
}
