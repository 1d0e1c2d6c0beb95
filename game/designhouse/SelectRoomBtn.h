#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// One room of the design house: its button and the lock that covers it until the room's chapter
// is finished.
class SelectRoomBtn : public engine::Behaviour {
public:
    int IdUnlock = 0;                           // the level shown on the lock
    engine::Ref<engine::GameObject> iconLock;   // the lock overlay
    engine::Ref<engine::Text> text;             // its label
    engine::Ref<engine::Button> button;         // bound in the scene to the picker's OpenRoom

    void Unlock(bool isLock);

protected:
    void Awake() override;
};
