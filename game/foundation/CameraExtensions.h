#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Tolvo::Utils {

class CameraExtensions {
public:
    // Half the view at the near plane, h = near x tan(vertical field of view / 2), as
    // (h x aspect + margin.x, h + margin.y).
    static engine::Vector2 GetViewportExtentsWithMargin(const engine::Camera& camera,
                                                        engine::Vector2 margin = {0.2f, 0.2f});
};

}  // namespace Tolvo::Utils
