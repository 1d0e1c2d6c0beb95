#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Sprite;

// A 2D shape on an object, in the object's local space, for point tests and pointer hits. The
// shape is carried through the object's whole transform and tested where it lands on the xy
// plane, so rotated, scaled and tilted objects are hit where they are drawn. Enabled colliders on
// active objects take part in Physics2D queries.
class Collider2D : public Behaviour {
public:
    Vector2 offset{};
    bool isTrigger = false;

    // Whether the world point lies inside the shape (as placed on the xy plane).
    bool OverlapPoint(Vector2 worldPoint) const;
    // World-space box around the shape.
    Bounds bounds() const;
    // The shape as closed outlines in world xy; a circle gives none (see CircleCollider2D).
    virtual void WorldOutlines(std::vector<std::vector<Vector2>>& out) const = 0;
    // Ray against the shape: distance along the unit `direction` to the first crossing, 0 when
    // `origin` is inside; false when it misses within `maxDistance`.
    virtual bool RaycastWorld(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                              Vector2& normal) const;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
    virtual bool ContainsWorld(Vector2 p) const;

private:
    bool registered_ = false;
};

// A box of `size` around `offset`.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    float edgeRadius = 0;

    void WorldOutlines(std::vector<std::vector<Vector2>>& out) const override;
    // The four world corners: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vector2 out[4]) const;

protected:
    bool ContainsWorld(Vector2 p) const override;
};

// A circle of `radius` around `offset`; the radius scales with the larger of the object's x and
// y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    Vector2 worldCenter() const;
    float worldRadius() const;
    void WorldOutlines(std::vector<std::vector<Vector2>>& out) const override;
    bool RaycastWorld(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                      Vector2& normal) const override;

protected:
    bool ContainsWorld(Vector2 p) const override;
};

// One or more closed paths (even-odd: a path inside another makes a hole). When it is created
// with no paths on an object whose sprite renderer has a sprite, it takes that sprite's outline.
class PolygonCollider2D : public Collider2D {
public:
    // Path 0.
    const std::vector<Vector2>& points() const;
    void points(std::vector<Vector2> pts);
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void pathCount(int n);
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> pts);
    int GetTotalPointCount() const;
    // Every outline of the sprite's physics shape.
    void SetFromSprite(const Sprite& sprite);
    // A regular polygon of `sides` corners on the unit circle, scaled.
    void CreatePrimitive(int sides, Vector2 scale = {1, 1}, Vector2 offsetOfShape = {});

    void WorldOutlines(std::vector<std::vector<Vector2>>& out) const override;

protected:
    void Awake() override;
    bool ContainsWorld(Vector2 p) const override;

private:
    const std::vector<std::vector<Vector2>>& CachedWorld() const;
    std::vector<std::vector<Vector2>> paths_;
    uint64_t pathsVersion_ = 1;
    mutable std::vector<std::vector<Vector2>> world_;
    mutable uint64_t cachedTransform_ = 0, cachedPaths_ = 0;
    mutable Vector2 cachedOffset_{};
};

}  // namespace engine
