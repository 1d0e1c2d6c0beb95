/*
 * Turns the flag's value into the On or Off animation, at start and on a click.
 */
#include "game/ui/UIToggle.h"

namespace Tolvo::UI {

using Animation::UIAnimationStateType;

void UIToggle::Start() {
    if (autoShowAtStart) StateImmediately(isOn.Value() ? UIAnimationStateType::On : UIAnimationStateType::Off);
}

void UIToggle::ShowAnimation() { PlayState(isOn.Value() ? UIAnimationStateType::On : UIAnimationStateType::Off); }

void UIToggle::OnPointerClick(engine::PointerEventData&) {
    // Flip first: ShowAnimation reads the flag afresh.
    isOn.Value(!isOn.Value());
    ShowAnimation();
}

}  // namespace Tolvo::UI
