/*
 * Turns a sprite's alpha channel into a hard-edged mask texture and queues it with the world quad
 * it covers. Submit keeps the mask between frames and rebuilds it when the source texture, its
 * content version, the cutoff or the rect's size differs from the last build. The quad and the two
 * sorting keys are worked out afresh on each call. bounds uses the same sprite box but needs no
 * mask texture.
 */
#include "engine/render/SpriteMask.h"

#include <cmath>

namespace engine {

// Transforms all four corners, because two opposite ones do not span a rotated box: a unit square
// turned 45 degrees has one diagonal exactly vertical, so those two corners alone would give a
// width of zero. Without a sprite the box is a point at the transform.
Bounds SpriteMask::bounds() const {
    if (!sprite) return Bounds(transform().position(), {});
    Bounds lb = sprite->bounds();
    Vector3 a = lb.min(), b = lb.max();
    Bounds out(transform().TransformPoint(a), {});
    out.Encapsulate(transform().TransformPoint({a.x, b.y, 0}));
    out.Encapsulate(transform().TransformPoint({b.x, b.y, 0}));
    out.Encapsulate(transform().TransformPoint({b.x, a.y, 0}));
    return out;
}

void SpriteMask::Submit(DrawList& list, const DrawView&) {
    if (!sprite || !sprite->texture()) return;
    const Texture& src = *sprite->texture();
    Rect r = sprite->rect();
    if (!maskTexture_ || maskSource_ != &src || maskSourceVersion_ != src.contentVersion() || maskCutoff_ != alphaCutoff ||
        maskTexture_->width() != static_cast<int>(r.width) || maskTexture_->height() != static_cast<int>(r.height)) {
        int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
        maskTexture_ = std::make_shared<Texture>(w, h);
        maskTexture_->name = "mask:" + sprite->name;
        int cutoff = static_cast<int>(std::lround(alphaCutoff * 255.f));
        // The rect counts y from the bottom while the bytes run from the top. In a texture 100
        // high, a rect at y 10 with height 30 gives 100 - 40 = 60, so rows 60 to 89 are read.
        int top = src.height() - (static_cast<int>(r.y) + h);
        const uint8_t* sp = src.RawTopDown();
        uint8_t* dp = maskTexture_->RawTopDownMutable();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t a = sp[(static_cast<size_t>(top + y) * src.width() + static_cast<int>(r.x) + x) * 4 + 3];
                uint8_t* d = dp + (static_cast<size_t>(y) * w + x) * 4;
                d[0] = d[1] = d[2] = 255;
                // The test is strict: the default cutoff 0.2 becomes 51, so alpha 51 is masked out
                // and 52 passes.
                d[3] = a > cutoff ? 255 : 0;
            }
        // Marks the new bytes for upload, which happens the next time Native is called on the
        // mask.
        maskTexture_->Apply();
        maskSource_ = &src;
        maskSourceVersion_ = src.contentVersion();
        maskCutoff_ = alphaCutoff;
    }
    Bounds lb = sprite->bounds();
    Vector3 a = lb.min(), b = lb.max();
    const Transform& t = transform();
    list.AddMask(maskTexture_.get(),
                 {t.TransformPoint({a.x, a.y, 0}), t.TransformPoint({a.x, b.y, 0}), t.TransformPoint({b.x, b.y, 0}),
                  t.TransformPoint({b.x, a.y, 0})},
                 {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}, isCustomRangeActive,
                 DrawList::PackSorting(backSortingLayerID, backSortingOrder),
                 DrawList::PackSorting(frontSortingLayerID, frontSortingOrder));
}

}  // namespace engine
