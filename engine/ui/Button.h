#pragma once
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that runs its click listeners when it is pressed and released over itself while
// interactable. A button with no listener still takes the press (nothing under it gets it).
class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = ListenerList<>;
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
