/*
 * Follows a design from its choice button to the slot: which badge the button shows, what a tap
 * costs and when the tap is refused. Showing a design starts a lookup in the catalog, and until
 * that ends the button still holds the kind and price of the design before. Several tests work
 * inside that gap, with quick tab changes, early taps or stopped game time. Play runs the common
 * path for one row of a table, from the prepared save to the coins left afterwards.
 */
#include "game/designhouse/SelectItemBtn.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "game/screens/CoinController.h"
#include "services/common/AdViews.h"
#include "tests/game/designhouse/DesignHouseFixture.h"

using namespace designtest;

namespace {

// Looks in the saved list of unlocks. A free design can be placed without being entered there, so
// placed and listed are separate expectations.
bool Listed(const std::string& name) {
    auto& ids = Save().itemRoomUnlocksData.ItemIds;
    return std::find(ids.begin(), ids.end(), name) != ids.end();
}

// Each kind of design through its choice button: slot 0 of room 0 offers a free design, one for
// 150 coins and one for a rewarded ad.
enum class Outcome { Placed, Unchanged, NotReadyPopup };

// One row: the design tapped, the state of the player before the tap, and what the slot, the
// unlock list and the coins must show after it.
struct Case {
    const char* name;
    int choice;
    int coins;
    bool alreadyUnlocked;
    bool adsReady;
    Outcome outcome;
    bool listed;
    int coinsAfter;
};

template <class Screen>
void Play(Screen& s, const Case& k) {
    Save().currencyData.coin = k.coins;
    CoinController::Instance()->InitCoin();
    const std::string design = "Room0_Slot0_" + std::to_string(k.choice);
    // Has to be in the save before the room opens, because opening it already looks up the kinds
    // of tab 0.
    if (k.alreadyUnlocked) Save().itemRoomUnlocksData.AddItemUnlock(design);
    RoomBase* room = s.OpenCleanRoom(0);
    ASSERT_TRUE(room);
    s.SelectTab(*room, 0);
    auto& button = *room->itemBtns[static_cast<size_t>(k.choice)];
    ASSERT_EQ(button.ItemName(), design);
    // A design that is already unlocked counts as unpaid, so neither badge may show even if the
    // catalog gives it a price.
    const bool paid = !k.alreadyUnlocked && k.choice != 0;
    EXPECT_EQ(button.CoinIcon->activeSelf(), paid && k.choice == 1);
    EXPECT_EQ(button.AdsIcon->activeSelf(), paid && k.choice == 2);
    if (paid && k.choice == 1) {
        EXPECT_EQ(button.PriceText->text, "150");
    }

    s.Tap(button);
    // Decided at compile time: the call is built only for a screen that has WatchAd. An ordinary
    // if would not compile for a screen without it.
    if constexpr (requires { s.WatchAd(); }) {
        if (k.choice == 2 && k.adsReady) s.WatchAd();
    }
    s.Seconds(0.5);
    switch (k.outcome) {
        case Outcome::Placed:
            EXPECT_EQ(SlotName(*room, 0), design);
            EXPECT_EQ(room->itemIds[0], design);
            EXPECT_TRUE(button.OutLine->activeSelf());
            EXPECT_EQ(button.adsType, ItemAdsType::Free);
            EXPECT_FALSE(button.CoinIcon->activeSelf());
            EXPECT_FALSE(button.AdsIcon->activeSelf());
            break;
        case Outcome::NotReadyPopup:
            EXPECT_TRUE(s.Loaded(SceneConst::AdsNotReadyScene));
            // The popup must also leave everything as it was, so the checks of the unchanged case
            // follow.
            [[fallthrough]];
        case Outcome::Unchanged:
            EXPECT_EQ(SlotName(*room, 0), "");
            EXPECT_EQ(room->itemIds[0], "");
            EXPECT_NE(button.adsType, ItemAdsType::Free);
            break;
    }
    EXPECT_EQ(Listed(design), k.listed);
    EXPECT_EQ(Save().currencyData.coin, k.coinsAfter);
}

}  // namespace

TEST(SelectItem, EachUnlockKindPlacesOrRefusesAsTheCatalogSays) {
    // With 1000 coins the 150-coin design leaves 850 and is listed. With 100 coins nothing
    // changes, unless the design is already unlocked: then it is placed and the 100 coins stay.
    const Case cases[] = {
        {"free", 0, 100, false, false, Outcome::Placed, false, 100},
        {"coins, enough", 1, 1000, false, false, Outcome::Placed, true, 850},
        {"coins, too few", 1, 100, false, false, Outcome::Unchanged, false, 100},
        {"already unlocked", 1, 100, true, false, Outcome::Placed, true, 100},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A new house for each row, so coins and unlocks are prepared on a newly opened screen.
        PlainHouse s;
        Play(s, k);
    }
}

TEST(SelectItem, ARewardedDesignIsPlacedOnlyAfterTheReward) {
    AdsHouse s;
    ASSERT_TRUE(s.RewardReady());
    Play(s, {"reward, filled", 2, 100, false, true, Outcome::Placed, true, 100});
}

TEST(SelectItem, WithNoRewardedAdReadyTheNotReadyPopupOpensAndTheSlotStaysEmpty) {
    services::ServicesConfig::Patch({{"max", {{"formats", {{"rewarded", {{"fill", false}}}}}}},
                                     {"admob", {{"formats", {{"rewarded", {{"fill", false}}}}}}}});
    // Opened after the patch, so its ads start with both rewarded sources set to no fill. The
    // assertion below confirms that none has become ready after 3 s.
    AdsHouse s;
    s.Seconds(3);
    ASSERT_FALSE(s.manager->IsRewardAdsAvailable());
    Play(s, {"reward, none ready", 2, 100, false, false, Outcome::NotReadyPopup, false, 100});
}

TEST(SelectItem, ATapBeforeTheLookupOfTheDesignShownIsIgnoredSoAPaidDesignIsNeverFree) {
    PlainHouse s;
    Save().currencyData.coin = 1000;
    CoinController::Instance()->InitCoin();
    // Slot 0's coin design is the player's already, so the button reads free for it.
    Save().itemRoomUnlocksData.AddItemUnlock("Room0_Slot0_1");
    RoomBase* room = s.OpenCleanRoom(0);
    ASSERT_TRUE(room);
    s.SelectTab(*room, 0);
    auto& button = *room->itemBtns[1];
    ASSERT_EQ(button.adsType, ItemAdsType::Free);

    room->SelectItemType(1);  // now Room0_Slot1_1, 200 coins
    EXPECT_TRUE(button.IsPending());
    // The button still reads free from the design of tab 0. Acting on that would hand out a
    // 200-coin design for nothing, so neither this choice nor the one a frame later may place it
    // or take coins.
    room->OnChangeItemSp(1);
    s.world.Step();
    room->OnChangeItemSp(1);
    EXPECT_EQ(SlotName(*room, 1), "") << "ignored while the lookup runs";
    EXPECT_EQ(Save().currencyData.coin, 1000);

    s.world.RunUntil([&] { return !button.IsPending(); }, 120);
    EXPECT_EQ(button.adsType, ItemAdsType::Coin);
    EXPECT_EQ(button.price, 200);
    s.Tap(button);
    EXPECT_EQ(SlotName(*room, 1), "Room0_Slot1_1");
    // The lookup has replaced the stale kind, so the tap now costs its price: 1000 - 200 = 800.
    EXPECT_EQ(Save().currencyData.coin, 800);
}

TEST(SelectItem, OnlyTheLookupOfTheLastDesignShownSetsTheButton) {
    PlainHouse s;
    RoomBase* room = s.OpenCleanRoom(0);
    ASSERT_TRUE(room);
    // Quick tab changes: 0 (150 coins), 1 (200), 2 (250), and back to 1.
    for (int tab : {0, 1, 2, 1}) {
        room->SelectItemType(tab);
        // One frame is too short for a lookup to end, so several of them overlap when the loop is
        // over.
        s.world.Step();
    }
    auto& button = *room->itemBtns[1];
    s.world.RunUntil([&] { return !button.IsPending(); }, 120);
    s.Seconds(0.2);  // every earlier lookup has ended too
    EXPECT_EQ(button.ItemName(), "Room0_Slot1_1");
    // The last tab is 1, so the price must be 200. A late answer for tab 0 or tab 2 would have
    // left 150 or 250.
    EXPECT_EQ(button.price, 200);
    EXPECT_EQ(button.PriceText->text, "200");
}

TEST(SelectItem, ADesignTheCatalogLacksKeepsTheBadgesOfTheOneBeforeWithAWarning) {
    PlainHouse s;
    RoomBase* room = s.OpenCleanRoom(0);
    ASSERT_TRUE(room);
    s.SelectTab(*room, 0);
    auto& button = *room->itemBtns[1];
    s.world.RunUntil([&] { return !button.IsPending(); }, 120);
    ASSERT_EQ(button.adsType, ItemAdsType::Coin);
    const int price = button.price;
    // A sprite whose name has no entry in the catalog. The lookup still has to end, or the button
    // would stay pending and ignore taps.
    button.UpdateBtnImage(engine::Sprite::Load("Room9_Slot0_0", {64, 64}));
    s.world.RunUntil([&] { return !button.IsPending(); }, 120);
    EXPECT_TRUE(s.world.LoggedWarning(
        "Design \"Room9_Slot0_0\" is not in the room-item catalog; the button keeps its badges."));
    EXPECT_EQ(button.adsType, ItemAdsType::Coin);
    EXPECT_EQ(button.price, price);
    EXPECT_TRUE(button.CoinIcon->activeSelf());
    EXPECT_FALSE(button.AdsIcon->activeSelf());
}

TEST(SelectItem, TheBadgesWaitForGameTime) {
    PlainHouse s;
    RoomBase* room = s.OpenCleanRoom(0);
    ASSERT_TRUE(room);
    s.SelectTab(*room, 0);
    auto& button = *room->itemBtns[1];
    s.world.RunUntil([&] { return !button.IsPending(); }, 120);
    {
        // The destructor sets the time scale back at the end of the block. The lookup waited for
        // below needs game time, and so does every test that runs later.
        struct Paused {
            Paused() { engine::Time::timeScale = 0; }
            ~Paused() { engine::Time::timeScale = 1; }
        } paused;
        room->SelectItemType(1);
        s.Seconds(0.5);
        EXPECT_TRUE(button.IsPending()) << "no game time has passed";
    }
    s.world.RunUntil([&] { return !button.IsPending(); }, 120);
    EXPECT_EQ(button.price, 200);
}

TEST(SelectItem, ACoinDesignWithNoCoinCounterIsRefused) {
    PlainHouse s;
    // Far more than the design costs, so the refusal cannot be put down to too few coins.
    Save().currencyData.coin = 1000;
    RoomBase* room = s.OpenCleanRoom(0);
    ASSERT_TRUE(room);
    s.SelectTab(*room, 0);
    // Removed only after the tab's lookups, so the button already knows that its design costs
    // coins. The immediate form is needed because the instance is checked on the next line.
    Object::DestroyImmediate(&CoinController::Instance()->gameObject());
    ASSERT_EQ(CoinController::Instance(), nullptr);
    room->OnChangeItemSp(1);
    EXPECT_TRUE(s.world.LoggedWarning("costs coins and there is no coin counter; it stays locked"));
    EXPECT_EQ(SlotName(*room, 0), "");
    EXPECT_EQ(Save().currencyData.coin, 1000);
}
