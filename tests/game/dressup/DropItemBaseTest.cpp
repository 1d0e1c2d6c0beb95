#include "game/dressup/DropItemBase.h"

#include <gtest/gtest.h>

#include "tests/game/dressup/DressupFixture.h"

namespace {

using namespace dressuptest;

class DropItemBaseTest : public DressupTest {
protected:
    bool PantDefaultShown() { return drop->pantDefault->activeSelf(); }
    bool ShirtDefaultShown() { return drop->shirtDefault->activeSelf(); }
    bool OnPage(ItemBase& item) { return item.transform().parent() == page && !item.IsUse; }
    // Puts the released item exactly there and lets it go.
    void ReleaseAt(ItemBase& item, Vector3 at) {
        item.transform().position(at);
        DropItemBase::OnDragItem.Invoke(&item);
        world.RunSeconds(0.5);
    }
};

TEST_F(DropItemBaseTest, CreatedItClearsTheRecordAndTheDoneFlag) {
    EXPECT_FALSE(done->Value());
    for (auto& id : Save().ItemStatsData().TempItemStats) EXPECT_EQ(id, "");
}

TEST_F(DropItemBaseTest, FiveWorldUnitsFromTheSlotLandsAndAHairMoreMisses) {
    BusCount bus;
    bus.Watch(GameEvents::TutDressUp);
    bus.Watch(GameEvents::OffMask);
    for (float d : {5.0f, 5.01f}) {
        auto& item = MakeItem("Shirt_01", ItemType::Shirt);
        ReleaseAt(item, Slot(ItemType::Shirt).ItemSp->transform().position() + Vector3{d, 0, 0});
        SCOPED_TRACE(d);
        bool lands = d == 5.0f;
        EXPECT_EQ(Worn(item), lands);
        EXPECT_EQ(OnPage(item), !lands);
        if (lands) {
            EXPECT_EQ(item.transform().parent(), &Slot(ItemType::Shirt).transform());
            EXPECT_NEAR(item.transform().localPosition().y, item.EndPos.y, 1e-3f);
            EXPECT_EQ(item.spriteRenderer->sortingOrder, item.LayerInCharacter);
            EXPECT_EQ(item.Behind->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, -1);
            EXPECT_EQ(Record(ItemType::Shirt), "Shirt_01");
            EXPECT_FALSE(ShirtDefaultShown());
            EXPECT_EQ(bus.Count("TutDressUp"), 1);
            EXPECT_EQ(bus.Count("OffMask"), 1);
        } else {
            EXPECT_NEAR(item.transform().localPosition().x, item.defaultPos.x, 1e-4f);
            EXPECT_EQ(bus.Count("TutDressUp"), 1) << "a miss gives no hint step";
        }
        if (lands) {
            // Take it off again for the next case.
            ReleaseAt(item, {20, 0, 0});
            EXPECT_TRUE(OnPage(item));
        }
        engine::Object::DestroyImmediate(&item.gameObject());
    }
}

TEST_F(DropItemBaseTest, SuitsAndSeparatesNeverMixAndTheDefaultsFollow) {
    BusCount bus;
    bus.Watch(GameEvents::OnNextDressUpBtn);
    bus.Watch(GameEvents::OffNextDressUpBtn);
    auto& hair = MakeItem("Hair_01", ItemType::Hair, {-3, 0, 0});
    auto& pant = MakeItem("Pant_01", ItemType::Pant, {-1, 0, 0});
    auto& shirt = MakeItem("Shirt_01", ItemType::Shirt, {1, 0, 0});
    auto& suit = MakeItem("Suit_01", ItemType::Suit, {3, 0, 0});
    Wear(hair);
    EXPECT_FALSE(Slot(ItemType::Hair).ItemSp->gameObject().activeSelf()) << "the default hair is hidden";
    Wear(pant);
    EXPECT_FALSE(done->Value());
    Wear(shirt);
    EXPECT_TRUE(done->Value());
    EXPECT_EQ(bus.lines.back(), "OnNextDressUpBtn");

    // A suit on pants and a shirt sends both back and hides both defaults.
    Wear(suit);
    EXPECT_TRUE(Worn(suit));
    EXPECT_TRUE(OnPage(pant));
    EXPECT_TRUE(OnPage(shirt));
    EXPECT_FALSE(PantDefaultShown());
    EXPECT_FALSE(ShirtDefaultShown());
    EXPECT_EQ(Record(ItemType::Pant), "") << "pieces sent back leave the record";
    EXPECT_EQ(Record(ItemType::Shirt), "");
    EXPECT_TRUE(done->Value());

    // A tap on the unworn shirt under the suit misses and uncovers nothing.
    Tap(shirt.transform().position());
    world.RunSeconds(0.5);
    EXPECT_TRUE(Worn(suit));
    EXPECT_FALSE(PantDefaultShown());
    EXPECT_FALSE(ShirtDefaultShown());

    // Pants on the suit: the suit goes back, the default shirt shows, the default pants stay hidden.
    Wear(pant);
    EXPECT_TRUE(OnPage(suit));
    EXPECT_EQ(Record(ItemType::Suit), "");
    EXPECT_TRUE(ShirtDefaultShown());
    EXPECT_FALSE(PantDefaultShown());
    EXPECT_FALSE(done->Value());
    EXPECT_EQ(bus.lines.back(), "OffNextDressUpBtn");
    int checks = static_cast<int>(bus.lines.size());
    Tap(hair.transform().position());  // the worn hair tapped: lands again where it is
    world.RunSeconds(0.5);
    EXPECT_GT(static_cast<int>(bus.lines.size()), checks) << "every check raises the done event";
}

TEST_F(DropItemBaseTest, ASecondHairReplacesTheFirstAndTheDefaultHairStaysHidden) {
    auto& first = MakeItem("Hair_01", ItemType::Hair, {-2, 0, 0});
    auto& second = MakeItem("Hair_04", ItemType::Hair, {2, 0, 0});
    Wear(first);
    Wear(second);
    EXPECT_TRUE(Worn(second));
    EXPECT_TRUE(OnPage(first));
    EXPECT_EQ(Record(ItemType::Hair), "Hair_04");
    DragTo(second.transform().position(), {20, 20, 0});
    EXPECT_TRUE(OnPage(second));
    EXPECT_FALSE(Slot(ItemType::Hair).ItemSp->gameObject().activeSelf());
    EXPECT_EQ(Record(ItemType::Hair), "");
}

TEST_F(DropItemBaseTest, AWornMaskDraggedOffShowsTheFaceAMissedOneLeavesIt) {
    auto& mask = MakeItem("Mask_01", ItemType::Mask);
    Tap(mask.transform().position());
    world.RunSeconds(0.5);
    EXPECT_TRUE(Slot(ItemType::Mouth).gameObject().activeSelf());
    Wear(mask);
    EXPECT_FALSE(Slot(ItemType::Mouth).gameObject().activeSelf());
    EXPECT_FALSE(Slot(ItemType::Eyes).gameObject().activeSelf());
    EXPECT_TRUE(Save().IsDressUpMask());
    DragTo(mask.transform().position(), {20, 20, 0});
    EXPECT_TRUE(Slot(ItemType::Mouth).gameObject().activeSelf());
    EXPECT_TRUE(Slot(ItemType::Eyes).gameObject().activeSelf());
    EXPECT_FALSE(Save().IsDressUpMask());
}

TEST_F(DropItemBaseTest, AShirtTakenOffIsNotKeptForTheNextChapter) {
    BusCount bus;
    bus.Watch(GameEvents::OffNextDressUpBtn);
    auto& hair = MakeItem("Hair_01", ItemType::Hair, {-2, 0, 0});
    auto& shirt = MakeItem("Shirt_01", ItemType::Shirt, {2, 0, 0});
    Wear(hair);
    Wear(shirt);
    bus.lines.clear();
    DragTo(shirt.transform().position(), {20, 20, 0});
    EXPECT_EQ(bus.Count("OffNextDressUpBtn"), 1);
    EXPECT_EQ(Record(ItemType::Shirt), "");
    EXPECT_TRUE(ShirtDefaultShown());
    Save().ItemStatsData().SaveItemStat();

    // The next chapter's character restores the kept outfit: hair, and no shirt.
    for (auto& body : character->bodys) {
        if (body->ItemSp) body->ItemSp->sprite = nullptr;
    }
    character->SetupLastOutfit();
    world.RunFrames(30);
    EXPECT_EQ(Slot(ItemType::Hair).ItemSp->sprite ? Slot(ItemType::Hair).ItemSp->sprite->name : "", "Hair_01");
    EXPECT_EQ(Slot(ItemType::Shirt).ItemSp->sprite, nullptr);
}

TEST_F(DropItemBaseTest, AnItemWhoseKindHasNoSlotIsWarnedAndLeftAlone) {
    auto& item = MakeItem("Shirt_01", ItemType::Shirt);
    character->bodys[static_cast<size_t>(ItemType::Shirt)]->ItemType = ItemType::Skin;  // data error
    ReleaseAt(item, {0, 0, 0});
    EXPECT_TRUE(world.LoggedWarning("no body slot takes Shirt_01"));
    EXPECT_FALSE(item.IsUse);
}

TEST_F(DropItemBaseTest, DestroyedItHearsNoMoreReleases) {
    engine::Object::DestroyImmediate(&drop->gameObject());
    auto& item = MakeItem("Shirt_01", ItemType::Shirt);
    ReleaseAt(item, Slot(ItemType::Shirt).ItemSp->transform().position());
    EXPECT_FALSE(item.IsUse);
}

}  // namespace
