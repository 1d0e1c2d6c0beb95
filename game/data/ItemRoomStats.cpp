#include "game/data/ItemRoomStats.h"

#include <nlohmann/json.hpp>

#include "game/data/CatalogJson.h"

const ItemRoomStat* ItemRoomStats::GetItemRoomStatByID(std::string_view id) const {
    for (const auto& row : ItemRooms)
        if (row.Id == id) return &row;
    return nullptr;
}

void ItemRoomStats::ReadCatalog(const nlohmann::json& json, ItemRoomStats& out) {
    for (const auto& r : CatalogJson::Array(json, "ItemRooms")) {
        ItemRoomStat row;
        row.Id = CatalogJson::String(r, "Id");
        row.Price = CatalogJson::Int(r, "Price");
        row.Sp = CatalogSprite(CatalogJson::OptionalString(r, "Sp").value_or(row.Id));
        row.AdsType = CatalogJson::AdsType(r, "AdsType");
        out.ItemRooms.push_back(std::move(row));
    }
}
