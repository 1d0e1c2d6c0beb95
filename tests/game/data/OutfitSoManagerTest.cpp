#include "game/data/OutfitSoManager.h"

#include "tests/game/data/AddressableWrapperFixture.h"

using OutfitSoManagerTest = CatalogTest;

namespace {
const char* kHair = R"({"Outfits": [
    {"Id": "Hair_01", "OrderInLayer": 8, "Price": 0, "EndPos": [0, 6.4, 0], "AdsType": "Free", "Type": "Hair"},
    {"Id": "Hair_02", "OrderInLayer": 8, "Price": 250, "EndPos": [0, 6.4], "BehaidEndPos": {"y": 5.6},
     "SpBehaid": "Hair_02_behind", "AdsType": "Coin", "Type": "Hair"},
    {"Id": "Hair_02", "OrderInLayer": 1, "Price": 9, "AdsType": 2, "Type": 7}]})";
}

TEST_F(OutfitSoManagerTest, ARowOfTheTypesTableByIdTheFirstOfTwo) {
    Write("Outfits/OutfitStats Hair", kHair);
    auto row = Await(OutfitSoManager::Instance().GetOutfitCharacterStatsByTypeAndIdAsync("Hair_02", "Hair"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Price, 250);
    EXPECT_EQ(row->AdsType, ItemAdsType::Coin);
    EXPECT_EQ(row->Type, ItemType::Hair);
    EXPECT_FLOAT_EQ(row->EndPos.y, 6.4f);
    EXPECT_FLOAT_EQ(row->BehaidEndPos.y, 5.6f);
    EXPECT_EQ(row->Sp.name(), "Hair_02");  // sprite names are the item ids
    EXPECT_EQ(row->SpBehaid.name(), "Hair_02_behind");
}

TEST_F(OutfitSoManagerTest, AnIdTheTableLacksYieldsNothingWithoutAWarning) {
    Write("Outfits/OutfitStats Hair", kHair);
    EXPECT_EQ(Await(OutfitSoManager::Instance().GetOutfitCharacterStatsByTypeAndIdAsync("Hair_99", "Hair")),
              std::nullopt);
    for (const auto& e : engine::Log::Captured()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.text;
}

TEST_F(OutfitSoManagerTest, AMissingTableYieldsNothing) {
    EXPECT_FALSE(Await(OutfitSoManager::Instance().GetOutfitsByTypeAsync(ItemType::Bag)));
    EXPECT_TRUE(world.LoggedError("Failed to load asset at Outfits/OutfitStats Bag"));
    EXPECT_EQ(Await(OutfitSoManager::Instance().GetOutfitCharacterStatsByTypeAndIdAsync("Bag_01", "Bag")),
              std::nullopt);
}

TEST_F(OutfitSoManagerTest, ARowWithAnUnknownTypeOrKindRefusesTheTable) {
    const char* cases[] = {
        R"({"Outfits": [{"Id": "x", "Type": "Wig"}]})",
        R"({"Outfits": [{"Id": "x", "Type": 27}]})",
        R"({"Outfits": [{"Id": "x", "Type": "Hair", "AdsType": "Gift"}]})",
        R"({"Outfits": [{"Id": "x", "Type": "Hair", "Price": 1e12}]})",
        R"({"Outfits": [{"Type": "Hair"}]})",
        R"({"Outfits": [{"Id": "x", "Type": "Hair", "EndPos": [1]}]})",
    };
    for (const char* json : cases) {
        AddressableWrapper::UnloadAsset("Outfits/OutfitStats Hair");
        Write("Outfits/OutfitStats Hair", json);
        EXPECT_FALSE(Await(OutfitSoManager::Instance().GetOutfitsByTypeAsync("Hair"))) << json;
    }
}
