#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "game/designhouse/SelectRoomBtn.h"

// The design house (scene "DesignHouse"): six rooms over the game screen. An unlocked room opens
// behind a flash in place of this screen; the close button goes back to the game screen.
class DesignHouseController : public engine::Behaviour {
public:
    engine::Ref<engine::Button> close;
    std::vector<engine::Ref<SelectRoomBtn>> selectRoomBtns;  // room order, 0 to 5

    void SetupRoom();
    // Bound to the room buttons in the scene.
    void OpenRoom(int id);
    engine::Task<> CloseScene();

    // Once a room is on its way or the screen is closing, the buttons do nothing: the scene
    // wrapper refuses only a scene already loaded, not one still loading.
    bool IsLeaving() const { return leaving_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClosePressed();
    bool leaving_ = false;
};
