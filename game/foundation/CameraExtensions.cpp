#include "game/foundation/CameraExtensions.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace Tolvo::Utils {

namespace {
// The camera's vertical field of view in degrees. Our cameras are orthographic and may carry no
// field of view; they then have the usual default of 60 degrees that a camera keeps when it is
// switched to orthographic.
template <class C>
float FieldOfView(const C& camera) {
    if constexpr (requires { camera.fieldOfView; }) return static_cast<float>(camera.fieldOfView);
    else return 60.f;
}
}  // namespace

engine::Vector2 CameraExtensions::GetViewportExtentsWithMargin(const engine::Camera& camera, engine::Vector2 margin) {
    const float h = camera.nearClipPlane * std::tan(FieldOfView(camera) * 0.5f * engine::Mathf::Deg2Rad);
    return {h * camera.aspect() + margin.x, h + margin.y};
}

}  // namespace Tolvo::Utils
