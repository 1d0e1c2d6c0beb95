#include "game/data/OutfitCharacterStats.h"

#include <set>

#include "tests/game/data/AddressableWrapperFixture.h"

// The outfit tables the game ships, read from the content folder.
class OutfitCharacterStatsTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        AddressableWrapper::SetCatalogFolder({});
    }
};

TEST_F(OutfitCharacterStatsTest, EveryItemTypeHasATableOfItsOwnItems) {
    std::set<std::string> ids;
    for (int t = 0; t < kItemTypeCount; ++t) {
        auto type = static_cast<ItemType>(t);
        std::string name(ToString(type));
        engine::Ref<OutfitCharacterStats> table = Await(AddressableWrapper::LoadOutfitsByTypeAsync(name));
        ASSERT_TRUE(table) << name;
        EXPECT_GE(table->Outfits.size(), 3u) << name;
        std::set<ItemAdsType> kinds;
        for (const auto& row : table->Outfits) {
            EXPECT_EQ(row.Type, type) << row.Id;
            EXPECT_TRUE(ids.insert(row.Id).second) << "id used twice: " << row.Id;
            EXPECT_EQ(row.Sp.name(), row.Id);
            EXPECT_EQ(row.Price > 0, row.AdsType == ItemAdsType::Coin) << row.Id;
            kinds.insert(row.AdsType);
        }
        // The book's items are free, bought or unlocked by an ad; the skins are only the defaults.
        if (type != ItemType::Skin) {
            EXPECT_EQ(kinds.size(), 3u) << name;
        }
    }
}

TEST_F(OutfitCharacterStatsTest, TheClothesHaveSeveralPagesOfItems) {
    for (auto type : {ItemType::Pant, ItemType::Shirt, ItemType::Suit, ItemType::Hair, ItemType::Shoes}) {
        engine::Ref<OutfitCharacterStats> table = Await(AddressableWrapper::LoadOutfitsByTypeAsync(std::string(ToString(type))));
        ASSERT_TRUE(table);
        EXPECT_GE(table->Outfits.size(), 12u) << ToString(type);
    }
}

TEST_F(OutfitCharacterStatsTest, EachOfTheThreeCharactersHasItsDefaultItems) {
    for (auto type : {ItemType::Skin, ItemType::Hair, ItemType::Pant, ItemType::Shirt, ItemType::Mouth,
                      ItemType::Len, ItemType::Mascara, ItemType::EyeBrow, ItemType::Eyes}) {
        engine::Ref<OutfitCharacterStats> table = Await(AddressableWrapper::LoadOutfitsByTypeAsync(std::string(ToString(type))));
        ASSERT_TRUE(table);
        for (int c = 0; c < 3; ++c) {
            std::string id = std::string(ToString(type)) + "_default_" + std::to_string(c);
            const OutFitStat* row = table->GetOutFitStatByID(id);
            ASSERT_NE(row, nullptr) << id;
            EXPECT_EQ(row->AdsType, ItemAdsType::Free) << id;
        }
    }
}

TEST_F(OutfitCharacterStatsTest, TheFirstRowOfAnIdIsTheOneFound) {
    auto& table = engine::Resources::CreateInstance<OutfitCharacterStats>();
    for (auto [id, price] : {std::pair{"a", 1}, {"b", 2}, {"a", 3}}) {
        OutFitStat row;
        row.Id = id;
        row.Price = price;
        table.Outfits.push_back(row);
    }
    ASSERT_NE(table.GetOutFitStatByID("a"), nullptr);
    EXPECT_EQ(table.GetOutFitStatByID("a")->Price, 1);
    EXPECT_EQ(table.GetOutFitStatByID("c"), nullptr);
}
