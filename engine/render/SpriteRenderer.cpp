/*
 * Places a sprite's quad in the world and queues it with its tint and mask interaction.
 * WorldCorners does the geometry for both bounds and Submit and caches the result, so asking for
 * bounds and then drawing costs one transform of the corners. Simple mode takes the box from the
 * sprite, while the other modes stretch it to the size field.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace engine {

bool SpriteRenderer::WorldCorners(std::array<Vector3, 4>& out) const {
    const Sprite* s = sprite.get();
    if (!s) return false;
    const Transform& t = transform();
    uint64_t v = t.version();
    // The size counts as a change only outside Simple mode, where it shapes the box. The
    // transform's version stands in for comparing its position, rotation and scale.
    if (v != cachedVersion_ || s != cachedSprite_ || flipX != cachedFlipX_ || flipY != cachedFlipY_ ||
        drawMode != cachedMode_ || (drawMode != SpriteDrawMode::Simple && !(size == cachedSize_))) {
        float l, r, b, top;
        if (drawMode == SpriteDrawMode::Simple) {
            Bounds lb = s->bounds();
            l = lb.min().x, r = lb.max().x, b = lb.min().y, top = lb.max().y;
        } else {
            Vector2 p = s->pivotNormalized();
            // The pivot splits the size into its two sides: with pivot x 0.25 and width 4 the box
            // runs from -1 to 3.
            l = -p.x * size.x, r = (1 - p.x) * size.x, b = -p.y * size.y, top = (1 - p.y) * size.y;
        }
        // Flips mirror the drawing about the pivot; the texture goes with the corners.
        float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
        // Flipping negates coordinates but keeps the corner order, so entry 0 still carries the
        // texture's bottom left. With l = -1 and r = 3, flipX puts it at x = 1 and the right edge
        // at -3.
        const Vector3 local[4] = {{l * sx, b * sy, 0}, {l * sx, top * sy, 0}, {r * sx, top * sy, 0}, {r * sx, b * sy, 0}};
        for (int i = 0; i < 4; ++i) corners_[static_cast<size_t>(i)] = t.TransformPoint(local[i]);
        cachedVersion_ = v;
        cachedSprite_ = s;
        cachedFlipX_ = flipX;
        cachedFlipY_ = flipY;
        cachedMode_ = drawMode;
        cachedSize_ = size;
    }
    out = corners_;
    return true;
}

Bounds SpriteRenderer::bounds() const {
    std::array<Vector3, 4> c;
    if (!WorldCorners(c)) return Bounds(transform().position(), {});
    Bounds b(c[0], {});
    for (int i = 1; i < 4; ++i) b.Encapsulate(c[static_cast<size_t>(i)]);
    return b;
}

void SpriteRenderer::Submit(DrawList& list, const DrawView&) {
    if (!sprite || color.a <= 0) return;
    std::array<Vector3, 4> c;
    // The result can be ignored here, since the sprite was tested above and a missing sprite is
    // the one case that returns false.
    WorldCorners(c);
    list.SetMaskInteraction(maskInteraction);
    if (drawMode == SpriteDrawMode::Simple) {
        list.AddSprite(*sprite, c, color);
        return;
    }
    float ppu = sprite->pixelsPerUnit();
    float wx = (c[3] - c[0]).magnitude(), wy = (c[1] - c[0]).magnitude();
    // World units per sprite pixel, with the transform's scale included. A size of 4 that measures
    // 8 in the world at 100 pixels per unit gives 8 / 4 / 100 = 0.02. A negative size counts by
    // its magnitude, and a zero size gives 0 instead of a division by zero.
    Vector2 scale{size.x != 0 ? wx / std::fabs(size.x) / ppu : 0, size.y != 0 ? wy / std::fabs(size.y) / ppu : 0};
    list.AddSprite(*sprite, c, color, true, scale);
}

}  // namespace engine
