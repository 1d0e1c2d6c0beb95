#pragma once
// The design house under test: the game screen of the real content on the stepped clock, with its
// daily reward closed, and the picker or a room added over it as the player would see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/AddressableWrapper.h"
#include "game/designhouse/CleanRoomBase.h"
#include "game/designhouse/DesignHouseController.h"
#include "game/designhouse/RoomBase.h"
#include "game/designhouse/SelectItemBtn.h"
#include "game/presentation/TutorialManager.h"
#include "tests/game/screens/ScreensFixture.h"

namespace designtest {

using namespace screenstest;

inline RoomData& RoomSave(int id) { return Save().designHouseData.roomDatas.at(static_cast<size_t>(id)); }

// Log lines that contain `text`.
inline int LogCount(std::string_view text) { return engine::Log::Count(text); }

template <class Screen>
struct House : Screen {
    UiController* ui = nullptr;

    House() {
        ui = this->Open();
        EXPECT_TRUE(ui);
        EXPECT_TRUE(this->CloseDailyReward());
    }

    DesignHouseController* OpenPicker() {
        SceneManagerWrapper::Add(SceneConst::DesignHouse).Forget();
        if (!this->RunUntilLoaded(SceneConst::DesignHouse)) return nullptr;
        this->world.Step();
        return this->template Find<DesignHouseController>();
    }

    // Adds "Room<id>" and lets its first frame decide whether it is dirty.
    RoomBase* OpenRoom(int id) {
        const std::string name = "Room" + std::to_string(id);
        SceneManagerWrapper::Add(name).Forget();
        if (!this->world.RunUntil([&] { return SceneManagerWrapper::IsSceneLoaded(name); }, 600)) return nullptr;
        this->world.Step();
        return this->template Find<RoomBase>();
    }

    // A clean room with its panel in and the unlock kinds of tab 0 looked up.
    RoomBase* OpenCleanRoom(int id) {
        RoomSave(id).IsUnlock = true;
        RoomSave(id).IsClean = true;
        RoomBase* room = OpenRoom(id);
        this->Seconds(0.6);
        return room;
    }

    // Selects a tab and waits out the lookups of its designs.
    void SelectTab(RoomBase& room, int slot) {
        room.SelectItemType(slot);
        this->world.RunUntil([&] {
            for (auto& b : room.itemBtns)
                if (b->IsPending()) return false;
            return true;
        }, 300);
    }

};

using PlainHouse = House<GameScreen>;
using AdsHouse = House<GameScreenWithAds>;

inline std::string SlotName(const RoomBase& room, int slot) {
    auto& r = room.items.at(static_cast<size_t>(slot));
    return r && r->sprite ? r->sprite->name : std::string();
}

}  // namespace designtest
