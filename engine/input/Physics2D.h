#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    Transform* transform = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

// Point and ray queries over the enabled 2D colliders of active objects. `layerMask` has one bit
// per object layer.
class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static inline bool queriesHitTriggers = true;

    // The collider at the point that was enabled last, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    // Every collider at the point, in the order they were enabled.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    // The nearest collider along the ray (a zero direction tests the origin alone).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = DefaultRaycastLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                int layerMask = DefaultRaycastLayers);

    // Enabled colliders in the order they were enabled.
    static const std::vector<Collider2D*>& colliders();

    // Registry, for the colliders themselves and the engine.
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);
    static void Reset();
};

}  // namespace engine
