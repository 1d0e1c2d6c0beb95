/*
 * Shows which rooms the save has unlocked and offers two ways out: into a room, or back to the
 * game. Both ways share one flag, so whichever starts first blocks the other. Awake wires the
 * close button and sets the locks; the room buttons call in from the scene. Each exit does its own
 * tracking and then closes this scene.
 */
#include "game/designhouse/DesignHouseController.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdsController.h"
#include "game/data/AddressableWrapper.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/FlashScene.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/tracking/TrackingEventData.h"

namespace {

constexpr float kFlashTime = 0.3f;  // seconds of game time, each half
constexpr const char* kItemRoomStats = "ItemRooms/ItemRoomStats";

// Owner of the flash's cover callback: it runs after this screen has closed, so it belongs to
// the request, not to the controller.
const int openRequest = 0;

Okv::BinaryData::TamselLocalData& Save() { return Okv::BinaryData::DataManager::Instance().LocalData(); }

}  // namespace

void DesignHouseController::Awake() {
    if (close) close->onClick.AddListener(engine::Delegate<void()>(this, &DesignHouseController::OnClosePressed));
    SetupRoom();
}

void DesignHouseController::Start() { Save().UserData().IsNewContentDesignHouse = true; }

void DesignHouseController::SetupRoom() {
    const auto& rooms = Save().DesignHouseData().roomDatas;
    for (size_t i = 0; i < selectRoomBtns.size(); ++i) {
        if (!selectRoomBtns[i]) continue;
        // A save without the room keeps it locked.
        bool unlocked = i < rooms.size() && rooms[i].IsUnlock;
        // The argument is the negated flag: an unlocked room passes false, a locked or unsaved one
        // passes true.
        selectRoomBtns[i]->Unlock(!unlocked);
    }
}

void DesignHouseController::OpenRoom(int id) {
    if (leaving_) return;
    // Reported before the checks, so taps on locked or unknown rooms are tracked too; taps made
    // while leaving are not.
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick,
                                                        {"room_" + std::to_string(id), "user_click", "decor_room"});
    const auto& rooms = Save().DesignHouseData().roomDatas;
    // Both limits matter: with four saved rooms, id 4 is within 0 to 5 but has no record to read.
    if (id < 0 || id > 5 || static_cast<size_t>(id) >= rooms.size()) {
        engine::Log::Warning("Design house: there is no room " + std::to_string(id) + " to open.");
        return;
    }
    if (!rooms[static_cast<size_t>(id)].IsUnlock) return;
    // Set after the checks have passed, so a tap on a locked room leaves the screen usable.
    leaving_ = true;

    // Captures the id by value and no member, since the controller may be gone when this runs.
    engine::Action addRoom(&openRequest, [id] { SceneManagerWrapper::Add("Room" + std::to_string(id)).Forget(); });
    if (auto* flash = Okv::Common::FlashScene::Instance()) {
        flash->PlayFlash(kFlashTime, addRoom);
    } else {
        addRoom.SafeInvoke();  // no curtain to hide the change behind
    }
    SceneManagerWrapper::Close(SceneConst::DesignHouse).Forget();
}

// The click delegate returns nothing, so the task is started here and left to run by itself.
void DesignHouseController::OnClosePressed() { CloseScene().Forget(); }

engine::Task<> DesignHouseController::CloseScene() {
    if (leaving_) co_return;
    leaving_ = true;
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick,
                                                        {"close_decor_room", "user_click", "decor_room"});
    if (close) close->onClick.RemoveAllListeners();
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
    EventManager::TriggerEvent(GameEvents::OnHouseBtn);
    EventManager::TriggerEvent(GameEvents::OnSettingBtn);
    // Unloaded on this exit alone; OpenRoom leaves the asset as it is.
    AddressableWrapper::UnloadAsset(kItemRoomStats);
    // This component is gone once the scene has closed: only the facade from here.
    co_await SceneManagerWrapper::Close(SceneConst::DesignHouse);
    // Asked for after the close has finished, and skipped when there is no ad controller.
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterAds("close_design_house");
}
