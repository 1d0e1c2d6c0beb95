#include "game/data/ItemRoomStats.h"

#include <map>
#include <set>

#include "game/data/TamselLocalData.h"
#include "tests/game/data/AddressableWrapperFixture.h"

class ItemRoomStatsTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        AddressableWrapper::SetCatalogFolder({});  // the content the game ships
    }
};

TEST_F(ItemRoomStatsTest, EverySlotOfTheSixRoomsOffersAFreeABoughtAndARewardedDesign) {
    engine::Ref<ItemRoomStats> table = Await(AddressableWrapper::LoadItemRoomStatsDataAsync());
    ASSERT_TRUE(table);
    const auto& slots = Okv::BinaryData::TamselLocalData::kRoomSlotCounts;
    for (int room = 0; room < static_cast<int>(slots.size()); ++room)
        for (int slot = 0; slot < slots[static_cast<size_t>(room)]; ++slot) {
            const ItemAdsType kinds[] = {ItemAdsType::Free, ItemAdsType::Coin, ItemAdsType::Reward};
            for (int k = 0; k < 3; ++k) {
                std::string id = "Room" + std::to_string(room) + "_Slot" + std::to_string(slot) + "_" + std::to_string(k);
                const ItemRoomStat* row = table->GetItemRoomStatByID(id);
                ASSERT_NE(row, nullptr) << id;
                EXPECT_EQ(row->AdsType, kinds[k]) << id;
                EXPECT_EQ(row->Price > 0, row->AdsType == ItemAdsType::Coin) << id;
                EXPECT_EQ(row->Sp.name(), id);
            }
        }
    EXPECT_EQ(table->ItemRooms.size(), 3u * (5 + 6 + 5 + 6 + 6 + 5));
}

TEST_F(ItemRoomStatsTest, AnIdNoRowHoldsYieldsNothing) {
    engine::Ref<ItemRoomStats> table = Await(AddressableWrapper::LoadItemRoomStatsDataAsync());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetItemRoomStatByID("Room9_Slot0_0"), nullptr);
}
