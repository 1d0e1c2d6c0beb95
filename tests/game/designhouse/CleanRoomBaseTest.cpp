/*
 * Plays the cleaning of a dirty room on the stepped clock, from the tools coming in to the room's
 * panel opening. Each test unlocks room 0 in the save, opens it through the fixture and waits for
 * the clean button. The cleaning is then started by a tap or by StartCleanProcess. What follows is
 * read back from the save, the room's objects, the tutorial hand and the CleanRoom event. Nearly
 * all the timings are game seconds counted from the start of the cleaning.
 */
#include "game/designhouse/CleanRoomBase.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/designhouse/CleanRoom.h"
#include "tests/game/designhouse/DesignHouseFixture.h"

using namespace designtest;

namespace {

CleanRoomBase* Cleaning() { return FindObjectOfType<CleanRoomBase>(true); }

// HasInstance is asked first, so a test with no tutorial manager reads as hidden without reaching
// for one. The hand also counts as hidden when its pointer is empty or when a parent is inactive,
// which is why activeInHierarchy is used.
bool HandShown() {
    if (!Okv::Tutorial::TutorialManager::HasInstance()) return false;
    auto& hand = Okv::Tutorial::TutorialManager::Instance().pointerTrans;
    return hand && hand->gameObject().activeInHierarchy();
}

}  // namespace

TEST(RoomCleaning, ToolsComeInThenTheButtonAndTheHandAppear) {
    PlainHouse s;
    RoomSave(0).IsUnlock = true;
    RoomBase* room = s.OpenRoom(0);
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->dirty->activeSelf());
    auto* cleaning = Cleaning();
    ASSERT_TRUE(cleaning);
    EXPECT_NE(dynamic_cast<CleanRoom0*>(cleaning), nullptr);
    s.world.Step();  // the cleaning starts the frame after the room shows it
    s.Seconds(0.3);
    EXPECT_FALSE(cleaning->cleanRoomBtn->gameObject().activeSelf()) << "not before both tools are in";
    // The two short waits bracket the arrival of the tools: no button at about 0.3 s, the button
    // at about 0.6 s.
    s.Seconds(0.3);
    EXPECT_TRUE(cleaning->cleanRoomBtn->gameObject().activeSelf());
    EXPECT_LT(Vector3::Distance(cleaning->broom->localPosition(), Vector3(-3.5f, -2.2f, 0)), 1e-3f);
    EXPECT_LT(Vector3::Distance(cleaning->dustPan->localPosition(), Vector3(-2, -3.7f, 0)), 1e-3f);
    EXPECT_EQ(cleaning->broomPos, Vector3(-3.5f, -2.2f, 0));
    EXPECT_FALSE(HandShown()) << "the hand waits for the player to rest";
    s.Seconds(3.2);
    EXPECT_TRUE(HandShown());
    // The clean button sits where the hand points, over the broom.
    Vector2 button = ScreenPointOf(cleaning->cleanRoomBtn->transform());
    // The broom's resting place is a world position, so it goes through the camera before it can
    // be compared with the button in pixels. Two pixels of difference are allowed.
    Vector3 rest = Camera::main()->WorldToScreenPoint(Vector3(-3.5f, -2.2f, 0));
    EXPECT_LT(Vector2::Distance(button, Vector2{rest.x, rest.y}), 2.f);
}

TEST(RoomCleaning, OneTapCleansTheRoomAndOpensThePanelAfterTheSweepAndTheClutter) {
    const struct {
        const char* name;
        bool withClutter;
        // The five clutter items make the difference between the rows: 2.7 - 2.2 = 0.5 s more
        // before the event.
        double expected;  // seconds of game time from the tap to CleanRoom
    } cases[] = {{"five clutter items", true, 2.7}, {"no clutter", false, 2.2}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        PlainHouse s;
        RoomSave(0).IsUnlock = true;
        RoomBase* room = s.OpenRoom(0);
        ASSERT_TRUE(room);
        auto* cleaning = Cleaning();
        ASSERT_EQ(cleaning->itemCleans.size(), 5u);
        // The list is emptied before the button is pressed, so the same room plays the sweep with
        // nothing left to throw out.
        if (!k.withClutter) cleaning->itemCleans.clear();
        ASSERT_TRUE(s.world.RunUntil([&] { return cleaning->cleanRoomBtn->gameObject().activeInHierarchy(); }, 120));
        // The hand must be up before the tap, or the later check that it goes away would pass
        // without proving anything.
        s.Seconds(3.5);
        ASSERT_TRUE(HandShown());

        // Stays at -1 if the event never comes, which the ASSERT_GE below turns into a failure.
        double raisedAt = -1;
        Delegate<void()> onClean(&s, [&] { raisedAt = Time::timeAsDouble(); });
        EventManager::RegisterEvent(GameEvents::CleanRoom, onClean);
        auto* button = cleaning->cleanRoomBtn.get();
        s.Tap(*button);
        const double tapped = Time::timeAsDouble() - 1.0 / 60;  // the release frame came after the press
        EXPECT_FALSE(button->gameObject().activeSelf()) << "hidden at the first tap";
        cleaning->StartCleanProcess();  // a second call cleans once
        s.world.Step();
        EXPECT_FALSE(HandShown()) << "the hand goes at the end of the tap's frame";

        s.Seconds(k.expected + 0.5);
        // The handler writes to a local of this pass, so it is unregistered before the assertions:
        // a failing ASSERT returns from the test at once and would leave it registered.
        EventManager::UnRegisterEvent(GameEvents::CleanRoom, onClean);
        ASSERT_GE(raisedAt, 0);
        // The tolerance of 0.05 s is three frames of 1/60 s.
        EXPECT_NEAR(raisedAt - tapped, k.expected, 0.05);
        EXPECT_TRUE(RoomSave(0).IsClean);
        EXPECT_FALSE(cleaning->gameObject().activeSelf());
        EXPECT_NEAR(cleaning->dirty->color.a, 0, 1e-3);
        EXPECT_TRUE(room->clean->activeSelf());
        EXPECT_NEAR(room->UiPanel->anchoredPosition().y, 0, 1e-3) << "the panel is in";
        EXPECT_EQ(room->ItemTypeSelected, 0);
        EXPECT_EQ(s.world.Logged("Room cleaning"), false);
    }
}

TEST(RoomCleaning, TheClutterLeavesOneAfterAnotherOffTheRightEdge) {
    PlainHouse s;
    RoomSave(0).IsUnlock = true;
    ASSERT_TRUE(s.OpenRoom(0));
    auto* cleaning = Cleaning();
    ASSERT_TRUE(s.world.RunUntil([&] { return cleaning->cleanRoomBtn->gameObject().activeInHierarchy(); }, 120));
    cleaning->StartCleanProcess();
    s.Seconds(2.1 + 0.05);  // the sweep is over; the first item is on its way
    auto x = [&](int i) { return cleaning->itemCleans[static_cast<size_t>(i)]->position().x; };
    // Taken while the first item is already moving, so the last item's own movement over the next
    // 0.3 s can be measured. It may shift by less than 0.5 in that time, while the first one
    // reaches x = 15.
    const float start4 = x(4);
    s.Seconds(0.3);
    EXPECT_NEAR(x(0), 15, 1e-3) << "the first is out";
    EXPECT_LT(x(4), 15) << "the last is still in";
    EXPECT_NEAR(x(4), start4, 0.5);
}

TEST(RoomCleaning, ARoomOutsideTheSixIsCleanedButNotSaved) {
    PlainHouse s;
    RoomSave(0).IsUnlock = true;
    ASSERT_TRUE(s.OpenRoom(0));
    auto* cleaning = Cleaning();
    // Changed after the room has opened as room 0, so only the cleaning works with the id 7.
    cleaning->roomId = 7;
    ASSERT_TRUE(s.world.RunUntil([&] { return cleaning->cleanRoomBtn->gameObject().activeInHierarchy(); }, 120));
    cleaning->StartCleanProcess();
    // Longer than the 2.7 s of a full cleaning with clutter, so the attempt to save has been made
    // by now.
    s.Seconds(3);
    EXPECT_TRUE(s.world.LoggedWarning("there is no room 7 to mark clean"));
    for (auto& r : Save().designHouseData.roomDatas) EXPECT_FALSE(r.IsClean);
}

TEST(RoomCleaning, LeavingARoomBeforeItsCleaningTakesTheHandAway) {
    PlainHouse s;
    RoomSave(0).IsUnlock = true;
    RoomBase* room = s.OpenRoom(0);
    ASSERT_TRUE(room);
    s.Seconds(4);
    ASSERT_TRUE(HandShown());
    SceneManagerWrapper::Close(SceneConst::Room0).Forget();
    ASSERT_TRUE(s.RunUntilClosed(SceneConst::Room0));
    s.world.Step();
    // The hand needs less than 4 s to appear in an open room, so a wait left running by the closed
    // room would have shown it within these 6 s.
    s.Seconds(6);
    EXPECT_FALSE(HandShown());
}
