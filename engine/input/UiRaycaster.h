#pragma once
#include <vector>

#include "engine/input/PointerEventData.h"

namespace engine {

// What pointer-event dispatch needs of the UI, which sits above input: the canvases install one
// when the first of them comes up. Until then there is no UI to hit.
class UiRaycaster {
public:
    // Places the root canvases before the frame's pointer events.
    virtual void PlaceCanvases() = 0;
    // UI elements at a screen point, topmost first, appended to `results`.
    virtual void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) = 0;
    // Whether an enabled canvas holds the object; sprites there are hit through it instead.
    virtual bool IsUnderCanvas(const GameObject& go) const = 0;
    // The engine shut down: forget every canvas.
    virtual void Reset() = 0;

protected:
    ~UiRaycaster() = default;
};

namespace detail {
// The one UI the dispatch asks; it lives as long as the program.
void SetUiRaycaster(UiRaycaster* raycaster);
}  // namespace detail

}  // namespace engine
