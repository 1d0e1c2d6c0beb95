/*
 * Follows a wardrobe item from its catalog row through its badges and layers to being pressed,
 * dragged, released and unlocked. The base fixture supplies the world, the saved data, the pointer
 * helpers and a swipe flag that says whether the book's pages may turn. A press clears that flag,
 * and a locked item gives it back 0.3 s of real time after the release. The unlock tests add a
 * coin controller and count requests for more coins, then compare the item's state, its badge, the
 * balance and the saved unlock list, which have to change together or not at all.
 */
#include "game/dressup/ItemBase.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/screens/CoinController.h"
#include "tests/game/dressup/DressupFixture.h"

namespace {

using namespace dressuptest;

class ItemBaseTest : public DressupTest {
protected:
    // A badge that doesn't exist counts as hidden. The badge's own switch is read, so a hidden
    // parent makes no difference.
    bool Shown(engine::Transform* badge) { return badge && badge->gameObject().activeSelf(); }
    int Listeners(ItemBase& item, engine::EventTriggerType type) { return item.EventTrigger()->ListenerCount(type); }
};

TEST_F(ItemBaseTest, TheCatalogRowGivesLayerPositionsPriceAndBadges) {
    struct Case {
        const char* id;
        bool inUnlockList;
        bool unlocked, adBadge, coinBadge;
    };
    const Case cases[] = {
        {"Shirt_01", false, true, false, false},  // free: never a badge, even missing from the list
        {"Shirt_02", false, false, false, true},
        {"Shirt_02", true, true, false, false},   // bought in an earlier chapter
        {"Shirt_03", false, false, true, false},
        {"Shirt_03", true, true, false, false},
    };
    // The save lives through the whole loop, so the unlock list is emptied for each case. It is
    // set before the item is made, because the item works out its lock state and badges while
    // being set up.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.inUnlockList ? " listed" : ""));
        auto& list = Save().ItemUnlocksData().GetItemsByType(ItemType::Shirt)->ItemUnlockStats;
        list.clear();
        if (c.inUnlockList) list.push_back(c.id);
        auto& item = MakeItem(c.id, ItemType::Shirt);
        EXPECT_EQ(item.ItemId, c.id);
        EXPECT_EQ(item.isUnlock, c.unlocked);
        EXPECT_EQ(Shown(item.adsBtn.get()), c.adBadge);
        EXPECT_EQ(Shown(item.coinBtn.get()), c.coinBadge);
        // Layer, end position and back-sprite offset come out the same for all three shirts,
        // locked or not.
        EXPECT_EQ(item.LayerInCharacter, 5);
        EXPECT_NEAR(item.EndPos.y, 3.699f, 1e-4f);
        EXPECT_NEAR(item.Behind->localPosition().y, -0.5f, 1e-4f);
        // Checked for the listed case as well, so the price label is filled in even when the badge
        // is hidden.
        if (std::string(c.id) == "Shirt_02") {
            EXPECT_EQ(item.price, 200);
            EXPECT_EQ(item.coinBtn->GetChild(1)->gameObject().GetComponent<engine::TextRenderer>()->text, "200");
        }
        // Removed at once so that the next case starts without a leftover item.
        engine::Object::DestroyImmediate(&item.gameObject());
    }
}

TEST_F(ItemBaseTest, BadgesKeepTheirSizeAndSitAbovePageLayers) {
    // The badges must cancel the item's scale: at 0.5 they need a local scale of 2, and at 2 they
    // need 0.5, to stay at 1 in the world.
    for (float s : {0.5f, 2.f}) {
        auto& item = MakeItem("Shirt_02", ItemType::Shirt);
        item.transform().localScale({s, s, s});
        item.SetupRewardLayer(9);
        // From page layer 9 the stack is back sprite 9, item 10, badge sprites 11 and price text
        // 12, so the text is drawn over its badge and the badge over the item.
        EXPECT_EQ(item.LayerInDiary, 10);
        EXPECT_EQ(item.spriteRenderer->sortingOrder, 10);
        EXPECT_EQ(item.Behind->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, 9);
        EXPECT_EQ(item.adsBtn->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, 11);
        EXPECT_EQ(item.coinBtn->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, 11);
        EXPECT_EQ(item.coinBtn->GetChild(1)->gameObject().GetComponent<engine::TextRenderer>()->sortingOrder, 12);
        EXPECT_NEAR(item.coinBtn->lossyScale().x, 1.f, 1e-4f) << "scale " << s;
        EXPECT_NEAR(item.adsBtn->lossyScale().x, 1.f, 1e-4f) << "scale " << s;
        engine::Object::DestroyImmediate(&item.gameObject());
    }
}

TEST_F(ItemBaseTest, APressLiftsAnUnlockedItemAndItFollowsFromWhereItWasGrabbed) {
    BusCount bus;
    bus.Watch(GameEvents::TutDressUp);
    auto& item = MakeItem("Shirt_01", ItemType::Shirt);
    Vector3 start = item.transform().position();
    // Pressed off centre by (0.3, 0.2) on purpose; the later move to (2.3, 1.2) must then shift
    // the item by (2, 1).
    Press(start + Vector3{0.3f, 0.2f, 0});
    EXPECT_FALSE(swipe->Value()) << "no page turn while an item is held";
    EXPECT_EQ(bus.Count("TutDressUp"), 1);
    EXPECT_EQ(item.spriteRenderer->sortingOrder, ItemBase::kLayerInHand);
    // The back sprite stays one layer below the front even in the hand, so the two keep their
    // order above the page.
    EXPECT_EQ(item.Behind->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, ItemBase::kLayerInHand - 1);
    // Long enough for the lift to finish, which ends at 1.1 times the size and a tilt of 15
    // degrees.
    world.RunSeconds(0.35);
    EXPECT_NEAR(item.transform().localScale().x, 1.1f, 1e-3f);
    EXPECT_NEAR(item.transform().localEulerAngles().z, 15.f, 1e-2f);
    MoveTo(start + Vector3{2.3f, 1.2f, 0});
    EXPECT_NEAR(item.transform().position().x, start.x + 2, 0.02f);
    EXPECT_NEAR(item.transform().position().y, start.y + 1, 0.02f);
    Release(start + Vector3{2.3f, 1.2f, 0});
    world.Step();
    EXPECT_NEAR(item.transform().position().y, start.y, 1e-3f) << "a release far from the body: back on the page at once";
    EXPECT_FALSE(item.IsDragable());
}

TEST_F(ItemBaseTest, ShowingThePageAgainNeverDoublesTheListenersAndTheGrabPointHolds) {
    DropCounter counter;
    auto& item = MakeItem("Shirt_01", ItemType::Shirt);
    // An extra call on an item that is already set up must not add a second release listener, or a
    // single release would run two drop checks.
    item.RegisterEvent();
    EXPECT_EQ(Listeners(item, engine::EventTriggerType::PointerUp), 1);
    // The page hides (its items drop their input) and shows again.
    item.UnRegisterEvent();
    item.RegisterEvent();
    item.RegisterEvent();
    // Unregistering removes the press listener of the base as well. The single one left after
    // registering again must therefore record the grab point itself, or the item would follow from
    // an old offset.
    EXPECT_EQ(Listeners(item, engine::EventTriggerType::PointerDown), 1) << "the base's press listener went with the page";
    EXPECT_EQ(Listeners(item, engine::EventTriggerType::PointerUp), 1);
    Vector3 start = item.transform().position();
    Press(start + Vector3{-0.4f, 0.1f, 0});
    // From (-0.4, 0.1) to (1.6, 2.1) is a move of (2, 2), which the item must match.
    MoveTo(start + Vector3{1.6f, 2.1f, 0});
    EXPECT_NEAR(item.transform().position().x, start.x + 2, 0.02f) << "grabbed where this press was, not an earlier one";
    EXPECT_NEAR(item.transform().position().y, start.y + 2, 0.02f);
    Release(start + Vector3{1.6f, 2.1f, 0});
    EXPECT_EQ(counter.checks, 1) << "one drop check per release";
}

// Adds money to the item tests: a live coin controller with its label, and a counter for the event
// raised when the balance is too small.
class ItemUnlockTest : public ItemBaseTest {
protected:
    CoinController* coins = nullptr;
    int buyMoreCoin = 0;
    engine::Delegate<void()> onBuyMore{this, [this] { ++buyMoreCoin; }};

    void SetUp() override {
        ItemBaseTest::SetUp();
        auto& go = world.CreateObject("Coins");
        auto& label = engine::GameObject::Create<engine::RectTransform>("Coin Text", &go.transform());
        coins = &go.AddComponent<CoinController>();
        // The label is assigned before the first frame runs, so the controller has somewhere to
        // show the balance.
        coins->coinText = &label.AddComponent<engine::Text>();
        EventManager::RegisterEvent(GameEvents::OnBuyMoreCoin, onBuyMore);
        world.Step();
    }
    void TearDown() override {
        // The event manager is shared and the delegate captures this fixture, so it has to be
        // removed before the fixture goes. The base is torn down last, in reverse order of SetUp.
        EventManager::UnRegisterEvent(GameEvents::OnBuyMoreCoin, onBuyMore);
        ItemBaseTest::TearDown();
    }
    // Returns a reference into the save, so a test can set the balance as well as read it.
    int& Coins() { return Save().CurrencyData().coin; }
};

TEST_F(ItemUnlockTest, ACoinItemAtItsExactPriceUnlocksOnceAndTheUnlockingPressDoesNotLift) {
    // The price is 200, so a balance equal to it is enough and leaves exactly 0.
    Coins() = 200;
    auto& item = MakeItem("Shirt_02", ItemType::Shirt);
    ASSERT_FALSE(item.isUnlock);
    Vector3 start = item.transform().position();
    Press(start);
    EXPECT_TRUE(item.isUnlock);
    EXPECT_EQ(item.AdsType, ItemAdsType::Free);
    EXPECT_FALSE(Shown(item.coinBtn.get())) << "the badge goes at once";
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Save().ItemUnlocksData().CheckItemUnlock(ItemType::Shirt, "Shirt_02"));
    // Still the same press: the purchase used it up, and moving the held pointer must leave the
    // item on the page.
    MoveTo(start + Vector3{2, 2, 0});
    EXPECT_NEAR(item.transform().position().x, start.x, 1e-3f) << "not lifted by the unlocking press";
    Release(start + Vector3{2, 2, 0});
    // Covers the 0.3 s after which the swipe flag returns, and gives a second payment time to show
    // up.
    world.RunSeconds(0.5);
    EXPECT_EQ(Coins(), 0) << "paid once";
    EXPECT_EQ(buyMoreCoin, 0);
    EXPECT_TRUE(swipe->Value());
    // The next press picks it up.
    Press(start);
    EXPECT_TRUE(item.IsDragable());
    MoveTo(start + Vector3{1, 1, 0});
    EXPECT_NEAR(item.transform().position().x, start.x + 1, 0.02f) << "lifted by the next press";
    EXPECT_NEAR(item.transform().position().y, start.y + 1, 0.02f);
    Release(start + Vector3{1, 1, 0});
}

TEST_F(ItemUnlockTest, OneCoinShortChangesNothingAndThePageTurnsAgainAfterTheRelease) {
    Coins() = 199;
    auto& item = MakeItem("Shirt_02", ItemType::Shirt);
    Press(item.transform().position());
    EXPECT_FALSE(item.isUnlock);
    EXPECT_EQ(buyMoreCoin, 1);
    EXPECT_EQ(Coins(), 199);
    EXPECT_TRUE(Shown(item.coinBtn.get()));
    EXPECT_FALSE(swipe->Value());
    Release(item.transform().position());
    // Unscaled time is used because the delay runs on real time; 0.28 and 0.32 enclose its 0.3 s.
    double released = engine::Time::unscaledTimeAsDouble();
    world.RunUntilRealTime(released + 0.28);
    EXPECT_FALSE(swipe->Value()) << "0.3 s of real time after the release";
    world.RunUntilRealTime(released + 0.32);
    EXPECT_TRUE(swipe->Value()) << "no more-coins popup came: the item gives the book back";
    EXPECT_FALSE(Save().ItemUnlocksData().CheckItemUnlock(ItemType::Shirt, "Shirt_02"));
}

TEST_F(ItemUnlockTest, ARewardItemWithNoAdReadyStaysLockedAndTheBookComesBack) {
    world.CreateObject("Ads").AddComponent<AdsController>();
    auto& item = MakeItem("Shirt_03", ItemType::Shirt);
    engine::Time::timeScale = 0;  // real time alone brings the flag back
    Tap(item.transform().position());
    EXPECT_FALSE(item.isUnlock);
    EXPECT_TRUE(Shown(item.adsBtn.get()));
    world.RunSeconds(0.35);
    EXPECT_TRUE(swipe->Value());
    // The time scale is global and would slow later tests. The checks above are EXPECTs, which
    // carry on after a failure, so this line is still reached.
    engine::Time::timeScale = 1;
}

TEST_F(ItemUnlockTest, AnEarnedRewardUnlocksAndListsTheItem) {
    auto& item = MakeItem("Shirt_03", ItemType::Shirt);
    // Puts the flag in the state a press would leave, since the reward is granted here by a direct
    // call without a press.
    swipe->Value(false);
    item.BuyItemByAds();
    EXPECT_TRUE(item.isUnlock);
    EXPECT_EQ(item.AdsType, ItemAdsType::Free);
    EXPECT_FALSE(Shown(item.adsBtn.get()));
    EXPECT_TRUE(swipe->Value());
    EXPECT_TRUE(Save().ItemUnlocksData().CheckItemUnlock(ItemType::Shirt, "Shirt_03"));
    // Granting the reward twice must not list the item twice; the size stays 1.
    item.BuyItemByAds();
    EXPECT_EQ(Save().ItemUnlocksData().GetItemsByType(ItemType::Shirt)->ItemUnlockStats.size(), 1u);
}

TEST_F(ItemBaseTest, ALensItemLeavesTheBookFlagAlone) {
    auto& item = MakeItem("Len_01", ItemType::Len);
    item.isMakeUp = true;
    // Both values are tried. A false flag must survive the wait in which a page item would give it
    // back, and a true flag is read right after the tap, before a cleared one could return.
    swipe->Value(false);
    Tap(item.transform().position());
    world.RunSeconds(0.5);
    EXPECT_FALSE(swipe->Value());
    swipe->Value(true);
    Tap(item.transform().position());
    EXPECT_TRUE(swipe->Value());
}

}  // namespace
