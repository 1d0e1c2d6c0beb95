/*
 * Passes a left click on to the click listeners, provided the button is active and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerInputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
