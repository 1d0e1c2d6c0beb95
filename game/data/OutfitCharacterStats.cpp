#include "game/data/OutfitCharacterStats.h"

#include <nlohmann/json.hpp>

#include "game/data/CatalogJson.h"

const OutFitStat* OutfitCharacterStats::GetOutFitStatByID(std::string_view id) const {
    for (const auto& row : Outfits)
        if (row.Id == id) return &row;
    return nullptr;
}

void OutfitCharacterStats::ReadCatalog(const nlohmann::json& json, OutfitCharacterStats& out) {
    for (const auto& r : CatalogJson::Array(json, "Outfits")) {
        OutFitStat row;
        row.Id = CatalogJson::String(r, "Id");
        row.OrderInLayer = CatalogJson::Int(r, "OrderInLayer");
        row.Price = CatalogJson::Int(r, "Price");
        row.EndPos = CatalogJson::Vector3(r, "EndPos");
        row.BehaidEndPos = CatalogJson::Vector3(r, "BehaidEndPos");
        // Sprite names are the item ids unless a row says otherwise.
        row.Sp = CatalogSprite(CatalogJson::OptionalString(r, "Sp").value_or(row.Id));
        row.SpBehaid = CatalogSprite(CatalogJson::OptionalString(r, "SpBehaid").value_or(""));
        row.AdsType = CatalogJson::AdsType(r, "AdsType");
        row.Type = CatalogJson::Type(r, "Type");
        out.Outfits.push_back(std::move(row));
    }
}
