#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points (pixels of the game area, origin bottom-left) against UI rectangles. `camera` is
// the canvas's event camera: null for overlay canvases, whose space is the screen itself.
class RectTransformUtility {
public:
    // Where the ray through the screen point meets the rectangle's plane, in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The same point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // Where the centre of a UI element shows on the screen, through its canvas's camera (tests
    // and scripted play tap there).
    static Vector2 ScreenCenterOf(const RectTransform& rect);
};

}  // namespace engine
