#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// Screen helpers of the small utility library.
class ScreenUtils {
public:
    // (screen height / screen width) / (16 / 9): 1 on a 16:9 portrait screen, more on taller ones.
    static float GetRateMutiply();
    // The point of `parentRect`, in its local coordinates, drawn over the world position `pos` as
    // `camera` sees it. The rectangle's side of the mapping uses its own canvas's camera (none
    // for an overlay canvas), so the point matches what is on screen whatever the canvas mode.
    static engine::Vector2 ConvertWorldToScreenPoint(const engine::RectTransform& parentRect, engine::Vector3 pos,
                                                     const engine::Camera* camera);
    // The rectangle's anchor span in screen pixels.
    static engine::Vector2 GetRectSizeDelta(const engine::RectTransform& rectTransform);
};
