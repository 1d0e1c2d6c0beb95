#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "game/data/CatalogSprite.h"
#include "game/data/ItemAdsType.h"

// One decoration item of the design house.
class ItemRoomStat {
public:
    std::string Id;
    int Price = 0;
    CatalogSprite Sp;
    ItemAdsType AdsType = ItemAdsType::Free;
};

// The decoration table.
class ItemRoomStats : public engine::Asset {
public:
    std::vector<ItemRoomStat> ItemRooms;

    // The first row with that id, or null.
    const ItemRoomStat* GetItemRoomStatByID(std::string_view id) const;

    // {"ItemRooms": [{"Id", "Price", "Sp", "AdsType"}, ...]}; "Sp" defaults to the id.
    static void ReadCatalog(const nlohmann::json& json, ItemRoomStats& out);
};
