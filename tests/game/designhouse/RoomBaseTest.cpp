/*
 * Checks a room once it is clean: how saved designs are put into its slots, how a chosen one jumps
 * in, and what the done button stores and reports. Most tests mark the room clean in the save
 * before opening it, because the first frame decides between cleaning and decorating. A design
 * travels from a choice button to the slot's sprite and to itemIds, and from there to the save
 * when the player is done. Rooms 0 and 1 are used for their different slot counts, five and six.
 */
#include "game/designhouse/RoomBase.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "services/common/AdViews.h"
#include "game/tracking/TrackingEventData.h"
#include "tests/game/designhouse/DesignHouseFixture.h"

using namespace designtest;

namespace {

bool HandShown() {
    if (!Okv::Tutorial::TutorialManager::HasInstance()) return false;
    auto& hand = Okv::Tutorial::TutorialManager::Instance().pointerTrans;
    return hand && hand->gameObject().activeInHierarchy();
}

// The room-decor reports on the bus, as lines among the other watched events.
struct DecorLog {
    // Refers to the bus's own list and keeps no copy, so decor reports and clicks stand in the
    // order they were raised. The list must outlive this object.
    std::vector<std::string>& lines;
    Delegate<void(DecorRoomEventData)> handler{this, [this](DecorRoomEventData d) {
                                                   lines.push_back("TrackingRoomDecor " + std::to_string(d.Id) + " " +
                                                                   d.ItemDecor);
                                               }};
    // The handler captures this, so registration lasts exactly as long as the object, and the
    // destructor removes the same delegate.
    explicit DecorLog(std::vector<std::string>& into) : lines(into) {
        EventManager::RegisterEvent<DecorRoomEventData>(GameEvents::TrackingRoomDecor, handler);
    }
    ~DecorLog() { EventManager::UnRegisterEvent<DecorRoomEventData>(GameEvents::TrackingRoomDecor, handler); }
};

// Places choice k of the selected slot and lets its unlock and jump end.
template <class S>
void Place(S& s, RoomBase& room, int slot, int k) {
    // The lookups must be over before the choice is made, as a choice made during its design's
    // lookup is ignored.
    s.SelectTab(room, slot);
    room.OnChangeItemSp(k);
    s.Seconds(1);
}

}  // namespace

TEST(Room, ACleanRoomSkipsTheCleaningAndShowsItsSavedDesigns) {
    PlainHouse s;
    RoomSave(1).IsClean = true;
    RoomSave(1).ItemNames[0] = "Room1_Slot0_2";
    RoomSave(1).ItemNames[5] = "Room1_Slot5_1";
    // A name that matches no design, to show that it does not stop slot 5 after it from being set
    // up.
    RoomSave(1).ItemNames[3] = "NoSuchDesign";
    RoomBase* room = s.OpenRoom(1);
    ASSERT_TRUE(room);
    auto* cleaning = FindObjectOfType<CleanRoomBase>(true);
    ASSERT_TRUE(cleaning);
    // Noted before the long wait: tools that never came in are still exactly here after 6 s.
    const Vector3 broomAt = cleaning->broom->localPosition();
    s.Seconds(6);
    EXPECT_FALSE(room->dirty->activeSelf());
    EXPECT_EQ(cleaning->broom->localPosition(), broomAt) << "the tools never came in";
    EXPECT_FALSE(cleaning->cleanRoomBtn->gameObject().activeSelf());
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(room->clean->activeSelf());
    EXPECT_NEAR(room->UiPanel->anchoredPosition().y, 0, 1e-3);
    EXPECT_TRUE(room->itemTypeBtns[0]->transform().GetChild(0)->gameObject().activeSelf()) << "tab 0 highlighted";
    EXPECT_FALSE(room->itemTypeBtns[1]->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(SlotName(*room, 0), "Room1_Slot0_2");
    EXPECT_EQ(SlotName(*room, 5), "Room1_Slot5_1") << "a six-slot room sets up slot 5";
    EXPECT_EQ(SlotName(*room, 3), "") << "a name with no design leaves the slot";
    // The unknown name stays in the list although its slot shows nothing, so it is not lost from
    // the room's data.
    EXPECT_EQ(room->itemIds, (std::vector<std::string>{"Room1_Slot0_2", "", "", "NoSuchDesign", "", "Room1_Slot5_1"}));
    EXPECT_EQ(room->itemBtns[0]->ItemName(), "Room1_Slot0_0") << "the choices offer tab 0's designs";
}

TEST(Room, AChosenDesignJumpsIntoItsSlotButTheLastSlotTakesItsDesignStill) {
    PlainHouse s;
    RoomBase* room = s.OpenCleanRoom(0);
    ASSERT_TRUE(room);
    ASSERT_EQ(room->SlotCount(), 5);
    const struct {
        int slot;
        bool jumps;
    } cases[] = {{0, true}, {4, false}};
    // Both rows run the same steps, and comparing with k.jumps checks both directions: slot 0 must
    // be off the ground and squashed at 0.25 s, while slot 4, the last of five, must be neither.
    for (auto& k : cases) {
        SCOPED_TRACE(k.slot);
        auto& slot = room->items[static_cast<size_t>(k.slot)]->transform();
        const Vector3 home = room->defaultPos[static_cast<size_t>(k.slot)];
        EXPECT_EQ(slot.position(), home);
        s.SelectTab(*room, k.slot);
        room->OnChangeItemSp(0);
        EXPECT_EQ(SlotName(*room, k.slot), "Room0_Slot" + std::to_string(k.slot) + "_0");
        s.Seconds(0.25);
        EXPECT_EQ(slot.position().y > home.y + 0.2f, k.jumps) << "in the air at mid-jump";
        EXPECT_EQ(slot.localScale() != Vector3(1, 1, 1), k.jumps) << "squashed";
        s.Seconds(1);
        EXPECT_LT(Vector3::Distance(slot.position(), home), 1e-3f) << "back home";
        EXPECT_EQ(slot.localScale(), Vector3(1, 1, 1));
    }
}

TEST(Room, AQuickSecondChoiceRestartsTheJumpFromHome) {
    PlainHouse s;
    RoomBase* room = s.OpenCleanRoom(0);
    ASSERT_TRUE(room);
    s.SelectTab(*room, 1);
    auto& slot = room->items[1]->transform();
    room->OnChangeItemSp(0);
    s.Seconds(0.2);
    // At 0.2 s the slot is still in the air. A second jump that took this position as its start
    // would land above home, so the end position shows that it started from defaultPos.
    room->OnChangeItemSp(0);
    s.Seconds(1.2);
    EXPECT_LT(Vector3::Distance(slot.position(), room->defaultPos[1]), 1e-3f);
    EXPECT_EQ(slot.localScale(), Vector3(1, 1, 1));
}

TEST(Room, DoneSavesEveryChosenDesignReturnsToThePickerOnceAndReportsTheList) {
    AdsHouse s;
    ASSERT_TRUE(s.world.RunUntil([&] { return s.manager->IsInterAdsAvailable(); }, 1200));
    s.manager->interAdsIntervalCompleted = true;
    RoomBase* room = s.OpenCleanRoom(0);
    ASSERT_TRUE(room);
    Place(s, *room, 0, 0);
    Place(s, *room, 2, 0);
    // Leaves an empty slot selected when the player is done, so the report must skip it while the
    // save keeps its empty entry.
    s.SelectTab(*room, 1);  // the selected slot shows nothing
    s.bus.WatchTracking(GameEvents::BtnClick);
    // Declared after the house, so it is destroyed first and unregisters while the bus's list
    // still exists.
    DecorLog decor(s.bus.lines);

    auto& done = *room->doneBtn->GetComponent<engine::Button>();
    s.Tap(done);
    // A second request straight after the tap; one picker, one ad request and one set of reports
    // must come of the two.
    room->DoneBtn().Forget();
    ASSERT_TRUE(s.RunUntilClosed(SceneConst::Room0));
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::DesignHouse));
    s.Seconds(0.5);

    // The save holds one entry for each slot, empty ones included, so an index always means the
    // same slot. The report further down joins only the names that are filled in.
    EXPECT_EQ(RoomSave(0).ItemNames, (std::vector<std::string>{"Room0_Slot0_0", "", "Room0_Slot2_0", "", ""}));
    EXPECT_EQ(static_cast<int>(FindObjectsOfType<DesignHouseController>(true).size()), 1);
    EXPECT_EQ(s.manager->interAdsPlacement, "close_room_0");
    // The overlay may have closed by now or still be up. The sum is 1 in either case and would be
    // 2 after a second request.
    EXPECT_EQ(LogCount("inter_closed") + (services::FullScreenAdOverlay::Current() ? 1 : 0), 1) << "one request";
    EXPECT_EQ(s.bus.lines, (std::vector<std::string>{"BtnClick decor_complete/user_click/room_0",
                                                     "TrackingRoomDecor 0 Room0_Slot0_0,Room0_Slot2_0"}));
    EXPECT_TRUE(s.world.Logged("Room0_Slot0_0,Room0_Slot2_0"));
}

TEST(Room, SavedNamesShorterThanTheTabsAreWarnedAboutAndGrowWhenSaved) {
    PlainHouse s;
    // Two names for a six-slot room: slots 2 to 5 have no saved entry and have to read as empty.
    RoomSave(1).ItemNames = {"Room1_Slot0_1", ""};
    RoomBase* room = s.OpenCleanRoom(1);
    ASSERT_TRUE(room);
    EXPECT_TRUE(s.world.LoggedWarning("Room 1 has 2 saved designs for 6 slots."));
    EXPECT_EQ(SlotName(*room, 0), "Room1_Slot0_1");
    EXPECT_EQ(room->itemIds.size(), 6u);
    // Slot 4 lies beyond the two saved names, so saving has to lengthen the list to six before
    // index 4 can be stored.
    Place(s, *room, 4, 0);
    room->DoneBtn().Forget();
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::DesignHouse));
    EXPECT_EQ(RoomSave(1).ItemNames, (std::vector<std::string>{"Room1_Slot0_1", "", "", "", "Room1_Slot4_0", ""}));
}

TEST(Room, AFiveSlotRoomNeverTouchesASixthSavedName) {
    PlainHouse s;
    // The sixth name belongs to no slot of room 0. It must be warned about and left out, not used
    // as an index into five slots.
    RoomSave(0).ItemNames = {"", "", "", "", "", "Room1_Slot5_0"};
    RoomBase* room = s.OpenCleanRoom(0);
    ASSERT_TRUE(room);
    EXPECT_TRUE(s.world.LoggedWarning("Room 0 has 6 saved designs for 5 slots."));
    EXPECT_EQ(room->itemIds.size(), 5u);
    EXPECT_EQ(room->items.size(), 5u);
    room->SelectItemType(5);  // no such tab: nothing is offered
    EXPECT_EQ(room->itemBtns[0]->ItemName(), "Room0_Slot0_0");
}

TEST(Room, ARoomOutsideTheSixDoesNothing) {
    PlainHouse s;
    RoomSave(0).IsUnlock = true;
    // Added directly and not through OpenRoom, which would step a frame and let the room start
    // with its real id before roomId is changed.
    SceneManagerWrapper::Add(SceneConst::Room0).Forget();
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::Room0));
    auto* room = s.Find<RoomBase>();
    room->roomId = 9;  // before its first frame
    s.Seconds(1);
    EXPECT_TRUE(s.world.LoggedWarning("Room 9 is not one of the design house's rooms."));
    EXPECT_FALSE(room->dirty->activeSelf());
    EXPECT_FALSE(room->clean->activeSelf());
    // Done must not lead out of a room that was never set up, so the scene is still loaded a
    // second later.
    room->DoneBtn().Forget();
    s.Seconds(1);
    EXPECT_TRUE(s.Loaded(SceneConst::Room0));
}
