#pragma once
#include <vector>

#include "engine/input/PointerEventData.h"

namespace engine {

// Pointer events for the running engine, sent in the frame's input phase after the pointer state
// is updated and the canvases are placed:
// - What a pointer is over: UI first (topmost canvas and sorting first; any graphic that is a
//   raycast target stops the search there, so a full-screen blocker keeps the pointer from the
//   sprites too), then sprites with 2D colliders through the cameras (highest camera depth first;
//   then the sorting layer and order of the object's renderer, nearer z, later in the hierarchy).
// - Press: down goes to the first object from the hit up through its parents that handles it
//   (else the first that handles clicks takes the press without a down event); the first drag
//   handler up the hierarchy becomes the drag target.
// - Drag: after the pointer has moved `pixelDragThreshold` pixels from the press, begin-drag and
//   then drag on every move go to the drag target, wherever the pointer is.
// - Release: up goes to the object that took the press, wherever the pointer is; click follows
//   when the release is over that same object (and no other object took the drag); end-drag
//   goes to the drag target.
// - Enter and exit follow what the pointer is over, for each object from the hit up to the first
//   ancestor shared with the previous one. A finger's pointer exits when it lifts.
class EventSystem {
public:
    static inline int pixelDragThreshold = 10;
    static inline float doubleClickTime = 0.3f;  // seconds between clicks that count up clickCount

    // UI elements at a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    static void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
    // Sprites with colliders at a screen point, topmost first.
    static std::vector<RaycastResult> RaycastSprites(Vector2 screenPosition);
    // What a press at the point would hit: the topmost UI element, else the topmost sprite.
    static RaycastResult RaycastTopmost(Vector2 screenPosition);

    // Whether the primary pointer (or the given one) is over a UI element now.
    static bool IsPointerOverGameObject();
    static bool IsPointerOverGameObject(int pointerId);
    // The event data of a pointer (0 the mouse, 1.. fingers) while it exists, else null.
    static PointerEventData* GetPointerEventData(int pointerId);

    // Engine side: one pass over the pointers (the input phase calls it once per frame).
    static void Process();
    static void Reset();
};

}  // namespace engine
