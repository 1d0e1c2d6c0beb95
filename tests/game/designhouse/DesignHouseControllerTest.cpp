/*
 * Drives the room picker of the design house: its six buttons, the change to a chosen room and the
 * way back to the game screen. The tests prepare the lock flags in the save, open the picker, then
 * tap buttons or call the controller directly. Results are read from the loaded scenes, the log
 * and the lines that the event bus records. Several tests repeat a call on purpose, because
 * leaving the picker has to happen once however often it is asked for.
 */
#include "game/designhouse/DesignHouseController.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/designhouse/SelectRoomBtn.h"
#include "services/common/AdViews.h"
#include "tests/game/designhouse/DesignHouseFixture.h"

using namespace designtest;

namespace {

int Count(const std::vector<RoomBase*>& v) { return static_cast<int>(v.size()); }

}  // namespace

TEST(DesignHouse, EachRoomButtonShowsItsLockAndLevel) {
    PlainHouse s;
    RoomSave(0).IsUnlock = true;
    RoomSave(2).IsUnlock = true;
    auto* house = s.OpenPicker();
    ASSERT_TRUE(house);
    ASSERT_EQ(house->selectRoomBtns.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        auto& room = *house->selectRoomBtns[static_cast<size_t>(i)];
        // Ids count from 0 and levels from 1, so room 0 reads "UNLOCK AT LEVEL 1" and room 5 reads
        // "UNLOCK AT LEVEL 6".
        EXPECT_EQ(room.IdUnlock, i + 1);
        EXPECT_EQ(room.text->text, "UNLOCK AT LEVEL " + std::to_string(i + 1));
        EXPECT_EQ(room.iconLock->activeSelf(), i != 0 && i != 2) << "room " << i;
    }
    EXPECT_TRUE(Save().userData.IsNewContentDesignHouse) << "set on the screen's first frame";
}

TEST(DesignHouse, ALockedRoomOnlyReportsItsTapAndAnUnlockedOneOpensOnceBehindTheFlash) {
    PlainHouse s;
    RoomSave(2).IsUnlock = true;
    auto* house = s.OpenPicker();
    ASSERT_TRUE(house);
    s.bus.WatchTracking(GameEvents::BtnClick);

    // Room 3 is still locked here: the tap is tracked, but the picker stays loaded and no room is
    // added.
    s.Tap(house->selectRoomBtns[3]->button->transform());
    s.Seconds(1);
    EXPECT_EQ(s.bus.lines, std::vector<std::string>{"BtnClick room_3/user_click/decor_room"});
    EXPECT_TRUE(s.Loaded(SceneConst::DesignHouse));
    EXPECT_FALSE(s.Loaded(SceneConst::Room3));

    s.bus.Clear();
    const double tapped = engine::Time::timeAsDouble();
    // Two taps before the picker has gone, and another room: only the first counts.
    house->selectRoomBtns[2]->button->onClick.Invoke();
    house->selectRoomBtns[2]->button->onClick.Invoke();
    // Room 4 is unlocked first, so its refusal can come only from the picker already leaving and
    // not from a lock.
    RoomSave(4).IsUnlock = true;
    house->OpenRoom(4);
    EXPECT_TRUE(house->IsLeaving());
    ASSERT_TRUE(s.RunUntilLoaded(SceneConst::Room2));
    const double opened = engine::Time::timeAsDouble() - tapped;
    // The flash has to cover the screen before the scenes change, so the room may not be there
    // before 0.3 s. The upper bound keeps it from coming noticeably later.
    EXPECT_GE(opened, 0.3) << "added at full cover";
    EXPECT_LT(opened, 0.45);
    EXPECT_FALSE(s.Loaded(SceneConst::DesignHouse));
    s.Seconds(1);
    EXPECT_EQ(s.bus.lines, std::vector<std::string>{"BtnClick room_2/user_click/decor_room"});
    EXPECT_EQ(Count(FindObjectsOfType<RoomBase>(true)), 1) << "one room";
    EXPECT_FALSE(s.world.LoggedWarning("Room2 is already loaded"));
}

TEST(DesignHouse, ARoomIdOutsideTheSixIsReportedAndOpensNothing) {
    PlainHouse s;
    auto* house = s.OpenPicker();
    ASSERT_TRUE(house);
    // With every room unlocked, only the range of the id can stop the two calls below.
    for (auto& r : Save().designHouseData.roomDatas) r.IsUnlock = true;
    // The nearest ids outside 0 to 5 on either side are 6 and -1.
    house->OpenRoom(6);
    house->OpenRoom(-1);
    s.Seconds(1);
    EXPECT_TRUE(s.world.LoggedWarning("there is no room 6"));
    EXPECT_TRUE(s.world.LoggedWarning("there is no room -1"));
    EXPECT_TRUE(s.Loaded(SceneConst::DesignHouse)) << "the picker stays";
    EXPECT_FALSE(house->IsLeaving());
}

TEST(DesignHouse, CloseBringsTheGameScreenBackReleasesTheCatalogAndAsksForAnInterstitial) {
    const struct {
        const char* name;
        bool adsRemoved;
    } cases[] = {{"ads on", false}, {"ads off", true}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        AdsHouse s;
        ASSERT_TRUE(s.world.RunUntil([&] { return s.manager->IsInterAdsAvailable(); }, 1200));
        // Marks the interval between interstitials as over, so that the removed-ads flag alone
        // separates the two rows.
        s.manager->interAdsIntervalCompleted = true;
        // Set in both rows, so neither depends on the value that an earlier pass or test left in
        // the variable.
        Resources::Load<Tolvo::SOArchitecture::BoolVariable>("adsRemove")->Value(k.adsRemoved);

        s.ui->OnAddSceneById(3).Forget();
        ASSERT_TRUE(s.RunUntilLoaded(SceneConst::DesignHouse));
        s.Seconds(0.2);
        EXPECT_FALSE(s.ui->houseBtn->gameObject().activeSelf()) << "hidden while the house is open";
        // The catalog is put in the cache first; otherwise the later check that closing released
        // it would hold without any release.
        AddressableWrapper::LoadItemRoomStatsDataAsync().Forget();
        ASSERT_TRUE(s.world.RunUntil([] { return AddressableWrapper::IsCached("ItemRooms/ItemRoomStats"); }, 300));

        auto* house = s.Find<DesignHouseController>();
        s.bus.WatchTracking(GameEvents::BtnClick);
        // Watched only after the picker is open, so the recorded lines belong to the closing
        // alone.
        for (GameEvents e : {GameEvents::OnNextBtn, GameEvents::OnHouseBtn, GameEvents::OnSettingBtn}) s.bus.Watch(e);
        // The count is compared as a difference, since overlays opened in an earlier row or test
        // may already be in it.
        const int adsBefore = services::FullScreenAdOverlay::OpenCount();
        house->close->onClick.Invoke();
        house->close->onClick.Invoke();  // its listener is gone
        house->CloseScene().Forget();   // and the screen is leaving
        ASSERT_TRUE(s.RunUntilClosed(SceneConst::DesignHouse));
        s.world.Step();
        // Three requests to close leave one set of lines, in this order: the click first, then the
        // three buttons of the game screen coming back.
        EXPECT_EQ(s.bus.lines, (std::vector<std::string>{"BtnClick close_decor_room/user_click/decor_room", "OnNextBtn",
                                                         "OnHouseBtn", "OnSettingBtn"}));
        EXPECT_FALSE(AddressableWrapper::IsCached("ItemRooms/ItemRoomStats"));
        EXPECT_TRUE(s.ui->houseBtn->gameObject().activeSelf());
        EXPECT_TRUE(s.ui->settingBtn->gameObject().activeSelf());
        if (k.adsRemoved) {
            EXPECT_EQ(services::FullScreenAdOverlay::OpenCount(), adsBefore);
            EXPECT_NE(s.manager->interAdsPlacement, "close_design_house");
        } else {
            EXPECT_EQ(services::FullScreenAdOverlay::OpenCount(), adsBefore + 1);
            EXPECT_EQ(s.manager->interAdsPlacement, "close_design_house");
        }
    }
}
