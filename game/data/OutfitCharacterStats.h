#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "game/data/CatalogSprite.h"
#include "game/data/ItemAdsType.h"
#include "game/data/ItemType.h"

// One outfit item of the catalog.
class OutFitStat {
public:
    std::string Id;
    int OrderInLayer = 0;
    int Price = 0;
    engine::Vector3 EndPos;        // local position in its body slot when worn
    engine::Vector3 BehaidEndPos;  // local position of its back part
    CatalogSprite Sp;
    CatalogSprite SpBehaid;        // absent for most items
    ItemAdsType AdsType = ItemAdsType::Free;
    ::ItemType Type = ::ItemType::Skin;
};

// The outfit table of one item type.
class OutfitCharacterStats : public engine::Asset {
public:
    std::vector<OutFitStat> Outfits;

    // The first row with that id, or null.
    const OutFitStat* GetOutFitStatByID(std::string_view id) const;

    // {"Outfits": [{"Id", "OrderInLayer", "Price", "EndPos", "BehaidEndPos", "Sp", "SpBehaid",
    // "AdsType", "Type"}, ...]}; "Sp" defaults to the id, "SpBehaid" may be left out.
    static void ReadCatalog(const nlohmann::json& json, OutfitCharacterStats& out);
};
