#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Button.h"

// The cleaning of a dirty room, played once per room: the broom and the dust pan slide in, the
// hand points at the clean button, and one tap sweeps the dirt away and throws the clutter out.
// Then the room is clean in the save and the bus event CleanRoom opens the decoration panel.
// All in game time.
class CleanRoomBase : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> broom;
    engine::Ref<engine::Transform> dustPan;
    engine::Ref<engine::SpriteRenderer> dirty;  // the dirt overlay
    engine::Ref<engine::Button> cleanRoomBtn;   // hidden until the tools have arrived
    engine::Vector3 broomPos;
    engine::Vector3 dustPanPos;
    int roomId = 0;
    std::vector<engine::Ref<engine::Transform>> itemCleans;  // the clutter, in the order it leaves

    virtual void InitDefault();
    virtual void StartCleanProcess();
    virtual engine::Routine HandleCleaning();
    virtual engine::Routine HandleItemCleaning();
    virtual engine::Routine EndCleaning();

protected:
    void OnDestroy() override;

private:
    void OnToolsArrived();
    bool hinting_ = false;  // the hand points at the clean button
    bool cleaning_ = false;
};
