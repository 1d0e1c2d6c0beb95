#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::canvasRect() const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    if (!rt) return {};
    Rect r = rt->rect();
    Vector3 local[4] = {{r.xMin() + padding.x, r.yMin() + padding.y, 0}, {r.xMin() + padding.x, r.yMax() - padding.w, 0},
                        {r.xMax() - padding.z, r.yMax() - padding.w, 0}, {r.xMax() - padding.z, r.yMin() + padding.y, 0}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : local) {
        Vector3 w = rt->TransformPoint(p);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace engine
