#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// A close button that becomes usable after a countdown of game time; its owner starts the
// countdown with `ResetStatus`.
class CountdownCloseButton : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textTime;
    engine::Ref<engine::GameObject> closeIconObject;
    engine::Ref<engine::Button> button;
    float duration = 0;  // seconds of game time
    float time = 0;
    int textTimePrevValue = -1;

    void ResetStatus();
    void ToClosableStatus();

protected:
    void Update() override;
};
