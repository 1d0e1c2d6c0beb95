/*
 * Keeps a box as centre and half-size and derives its corners on demand; changes made in terms of
 * corners are converted back through SetMinMax.
 */
#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box: centre and half-size.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};
    constexpr Bounds() = default;
    // Takes the full size: 4 is stored as an extent of 2.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    void SetMinMax(Vector3 a, Vector3 b) {
        center = (a + b) * 0.5f;
        extents = (b - a) * 0.5f;
    }
    // Only ever grows the box. A default box is the origin point, so adding x = 2 gives centre 1
    // and extent 1, with the origin still inside.
    void Encapsulate(Vector3 p) {
        Vector3 a = min(), b = max();
        SetMinMax({std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)},
                  {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)});
    }
};

}  // namespace engine
