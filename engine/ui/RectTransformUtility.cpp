#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 sp,
                                                              const Camera* camera, Vector3& world) {
    Vector3 origin, dir;
    if (camera) {
        origin = camera->ScreenToWorldPoint({sp.x, sp.y, 0});
        dir = camera->transform().forward();
    } else {
        origin = {sp.x, sp.y, -1000.f};
        dir = {0, 0, 1};
    }
    Vector3 planePoint = rect.position();
    Vector3 normal = rect.forward();
    float denom = Vector3::Dot(dir, normal);
    if (std::fabs(denom) < 1e-6f) return false;  // seen edge-on
    float t = Vector3::Dot(planePoint - origin, normal) / denom;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 sp,
                                                              const Camera* camera, Vector2& local) {
    Vector3 w;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, camera, w)) {
        local = {};
        return false;
    }
    Vector3 l = rect.InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 sp, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, camera, local)) return false;
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine

namespace engine {

Vector2 RectTransformUtility::ScreenCenterOf(const RectTransform& rect) {
    const Camera* cam = nullptr;
    for (const Transform* t = &rect; t; t = t->parent())
        if (auto* cv = t->gameObject().GetComponent<Canvas>(); cv && cv->enabled) {
            cam = cv->eventCamera();
            break;
        }
    Rect r = rect.rect();
    return WorldToScreenPoint(cam, rect.TransformPoint(Vector3(r.center())));
}

}  // namespace engine
