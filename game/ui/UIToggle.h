#pragma once
#include "engine/input/PointerEventData.h"
#include "game/foundation/BaseReference.h"
#include "game/ui/UIAnimationController.h"

namespace Tolvo::UI {

// A switch bound to a shared flag: a click flips the flag and plays On or Off.
class UIToggle : public Animation::UIAnimationController, public engine::IPointerClickHandler {
public:
    SOArchitecture::BoolReference isOn;
    bool autoShowAtStart = true;

    // Plays On or Off by the flag as it is now.
    void ShowAnimation();

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};

}  // namespace Tolvo::UI
