#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateLook(); }

void Selectable::OnDisable() {
    isPointerDown_ = false;
    isPointerInside_ = false;
    if (transition == Transition::ColorTint && targetGraphic) targetGraphic->tintColor(Color::white());
}

void Selectable::interactable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    if (!v) isPointerDown_ = false;
    UpdateLook();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateLook() {
    // The graphic may be added after the control (code that builds outside a build scope).
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    if (!g) return;
    SelectionState s = currentSelectionState();
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (s) {
            case SelectionState::Normal: c = colors.normalColor; break;
            case SelectionState::Highlighted: c = colors.highlightedColor; break;
            case SelectionState::Pressed: c = colors.pressedColor; break;
            case SelectionState::Selected: c = colors.selectedColor; break;
            case SelectionState::Disabled: c = colors.disabledColor; break;
        }
        g->tintColor(c * colors.colorMultiplier);
    } else if (transition == Transition::SpriteSwap) {
        Image* img = image();
        if (!img) return;
        SpritePtr sp;  // the image's own sprite shows while none is set
        switch (s) {
            case SelectionState::Highlighted: sp = spriteState.highlightedSprite; break;
            case SelectionState::Pressed: sp = spriteState.pressedSprite; break;
            case SelectionState::Selected: sp = spriteState.selectedSprite; break;
            case SelectionState::Disabled: sp = spriteState.disabledSprite; break;
            default: break;
        }
        img->overrideSprite = sp;
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerInputButton::Left) return;
    isPointerDown_ = IsInteractable();
    UpdateLook();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerInputButton::Left) return;
    isPointerDown_ = false;
    UpdateLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    UpdateLook();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    UpdateLook();
}

}  // namespace engine
