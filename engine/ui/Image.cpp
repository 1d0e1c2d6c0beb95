/*
 * Turns a sprite and its fill settings into quads or a triangle fan, and tests pointer hits
 * against the sprite's alpha. PopulateMesh picks the shape by type, working in the rect from
 * DrawingRect and the texture box from OuterUV; radial fills are cut in unit-square coordinates by
 * RadialPolygon and then mapped to both. IsRaycastLocationValid goes the other way, from a local
 * point back to a sprite pixel. The two must agree on rect and borders, or clicks would test
 * pixels other than the ones drawn.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

struct UvBox {
    Vector2 min{0, 0}, max{1, 1};
};

// Without a sprite or a texture of positive size the box is the whole 0 to 1 range. A 64 by 64
// rect at (64, 0) in a 256 by 128 texture gives u 0.25 to 0.5 and v 0 to 0.5.
UvBox OuterUV(const Sprite* s) {
    if (!s || !s->texture() || s->texture()->width() <= 0 || s->texture()->height() <= 0) return {};
    Rect r = s->rect();
    float w = static_cast<float>(s->texture()->width()), h = static_cast<float>(s->texture()->height());
    return {{r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h}};
}

// Border sizes in rect units, shrunk together when the rect is smaller than the two borders.
Vector4 AdjustedBorders(Vector4 b, Rect r) {
    // Borders of 30 and 30 in a rect 40 wide scale by 2/3 to 20 and 20, leaving no middle.
    float sx = b.x + b.z;
    if (sx > r.width && sx > 0) {
        float k = r.width / sx;
        b.x *= k;
        b.z *= k;
    }
    float sy = b.y + b.w;
    if (sy > r.height && sy > 0) {
        float k = r.height / sy;
        b.y *= k;
        b.w *= k;
    }
    return b;
}

// Where a ray from `c` (inside or on the unit square) at `deg` degrees leaves the square.
Vector2 RayToSquare(Vector2 c, float deg) {
    float a = deg * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e9f;
    // The nearest wall ahead wins. Near-zero components are skipped: from a corner at 90 degrees,
    // a cosine rounded to just below zero would otherwise give a distance of 0 and collapse the
    // point onto `c`.
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    Vector2 p = c + d * t;
    return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}

// The filled sector in unit-square coordinates as a fan around its first point.
void RadialPolygon(Image::FillMethod method, int origin, bool clockwise, float amount, std::vector<Vector2>& out) {
    Vector2 centre;
    float start = 0, sweep = 0;
    if (method == Image::FillMethod::Radial360) {
        centre = {0.5f, 0.5f};
        static constexpr float starts[4] = {270, 0, 90, 180};  // Bottom, Right, Top, Left
        start = starts[std::clamp(origin, 0, 3)];
        sweep = 360;
    } else if (method == Image::FillMethod::Radial180) {
        static constexpr Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // Bottom, Left, Top, Right
        static constexpr float lows[4] = {0, -90, 180, 90};
        int o = std::clamp(origin, 0, 3);
        centre = centres[o];
        sweep = 180;
        // Angles grow counter-clockwise, so a clockwise sweep starts at the high end of the half
        // circle facing into the square.
        start = clockwise ? lows[o] + 180 : lows[o];
    } else {
        static constexpr Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // BL, TL, TR, BR
        static constexpr float lows[4] = {0, -90, 180, 90};
        int o = std::clamp(origin, 0, 3);
        centre = centres[o];
        sweep = 90;
        start = clockwise ? lows[o] + 90 : lows[o];
    }
    float span = sweep * amount;
    float dir = clockwise ? -1.f : 1.f;
    out.clear();
    out.push_back(centre);
    // Radial90 from the bottom left, clockwise, amount 0.75: the sweep runs 67.5 degrees down from
    // 90, giving (0, 0), (0, 1), the corner (1, 1), then about (1, 0.41).
    out.push_back(RayToSquare(centre, start));
    // Square corners inside the sweep, in sweep order.
    static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::array<std::pair<float, Vector2>, 4> inside{};
    int n = 0;
    for (auto k : corners) {
        Vector2 v = k - centre;
        // A corner that is the centre itself has no direction to measure.
        if (v.sqrMagnitude() < 1e-8f) continue;
        float phi = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
        float delta = Mathf::Repeat((phi - start) * dir, 360.f);
        // Corners lying on the first or last ray are left out, since those rays already add that
        // point.
        if (delta > 1e-4f && delta < span - 1e-4f) inside[static_cast<size_t>(n++)] = {delta, k};
    }
    std::sort(inside.begin(), inside.begin() + n, [](auto& a, auto& b) { return a.first < b.first; });
    for (int i = 0; i < n; ++i) out.push_back(inside[static_cast<size_t>(i)].second);
    out.push_back(RayToSquare(centre, start + dir * span));
}

// Local coordinate along one axis to sprite pixels inside the sprite rect, through the slices.
float SlicedToPixel(float local, float rmin, float rlen, float b0, float b1, float bp0, float bp1, float spriteLen) {
    // Each slice is scaled separately. For a length of 100 with borders of 10 units holding 20
    // pixels each of a 60-pixel sprite, 5 maps to 10, 50 to 30 and 95 to 50.
    float x = local - rmin;
    if (x < b0) return b0 > 0 ? x / b0 * bp0 : 0;
    if (x > rlen - b1) return b1 > 0 ? spriteLen - (rlen - x) / b1 * bp1 : spriteLen;
    float mid = rlen - b0 - b1;
    float midPx = spriteLen - bp0 - bp1;
    return mid > 0 ? bp0 + (x - b0) / mid * midPx : bp0;
}

}  // namespace

bool Image::hasBorder() const {
    const Sprite* s = activeSprite().get();
    if (!s) return false;
    Vector4 b = s->border();
    return b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0;
}

float Image::pixelsPerUnit() const {
    float spritePPU = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.f;
    const Canvas* c = canvas();
    float ref = c ? c->referencePixelsPerUnit : 100.f;
    // A sprite of 200 pixels per unit on a reference of 100 gives 2, so 64 pixels span 32 rect
    // units.
    return ref > 0 ? spritePPU / ref : 1.f;
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite().get();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // Joined anchors make the size delta the actual size, not an addition to the anchors' span.
    rt->anchorMax(rt->anchorMin());
    rt->sizeDelta({s->rect().width / ppu, s->rect().height / ppu});
}

Texture* Image::mainTexture() const {
    const Sprite* s = activeSprite().get();
    return s ? s->texture().get() : nullptr;
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    const Sprite* s = activeSprite().get();
    if (!preserveAspect || !s || (type != Type::Simple && type != Type::Filled)) return r;
    float sw = s->rect().width, sh = s->rect().height;
    if (sw <= 0 || sh <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = sw / sh, rectRatio = r.width / r.height;
    Vector2 pv = rt->pivot();
    // The spare length is split by the pivot: a square sprite in a 200 by 100 rect becomes 100
    // wide, moved right by 50 for a pivot of 0.5.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pv.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pv.x;
        r.width = w;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    if (!rectTransform()) return;
    Rect r = DrawingRect();
    const Sprite* s = activeSprite().get();
    UvBox uv = OuterUV(s);
    Type t = type;
    // hasBorder is false without a sprite, so the sliced branch can count on `s` being set.
    if ((t == Type::Sliced || t == Type::Tiled) && !hasBorder()) t = Type::Simple;
    if (t == Type::Tiled) t = Type::Sliced;  // tiles are drawn stretched between the borders

    if (t == Type::Simple) {
        mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uv.min, uv.max, color);
        return;
    }

    if (t == Type::Sliced) {
        Vector4 bp = s->border();  // pixels
        float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier;
        if (ppu <= 0) ppu = 1;
        Vector4 b = AdjustedBorders({bp.x / ppu, bp.y / ppu, bp.z / ppu, bp.w / ppu}, r);
        float tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
        float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
        // Texture cuts use the full pixel borders even when AdjustedBorders shrank the drawn ones,
        // so corners are squeezed rather than cropped.
        float us[4] = {uv.min.x, uv.min.x + bp.x / tw, uv.max.x - bp.z / tw, uv.max.x};
        float vs[4] = {uv.min.y, uv.min.y + bp.y / th, uv.max.y - bp.w / th, uv.max.y};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                // Drops slices with no extent, from a zero border or a middle the borders used up.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
            }
        return;
    }

    // Filled.
    float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    // Cutting position and uv by the same fraction crops the sprite instead of squashing it.
    auto place = [&](Vector2 q) { return Vector2{r.x + q.x * r.width, r.y + q.y * r.height}; };
    auto uvAt = [&](Vector2 q) {
        return Vector2{uv.min.x + q.x * (uv.max.x - uv.min.x), uv.min.y + q.y * (uv.max.y - uv.min.y)};
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 qmin{0, 0}, qmax{1, 1};
        bool far = fillOrigin == 1;  // Right or Top
        if (fillMethod == FillMethod::Horizontal) {
            if (far) qmin.x = 1 - f;
            else qmax.x = f;
        } else {
            if (far) qmin.y = 1 - f;
            else qmax.y = f;
        }
        mesh.AddQuad(place(qmin), place(qmax), uvAt(qmin), uvAt(qmax), color);
        return;
    }
    // A full radial fill covers the whole rect, so one quad replaces the fan.
    if (f >= 1) {
        mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uv.min, uv.max, color);
        return;
    }
    // Kept per thread so its storage is reused; RadialPolygon clears it first.
    static thread_local std::vector<Vector2> poly;
    RadialPolygon(fillMethod, fillOrigin, fillClockwise, f, poly);
    // Indices start at `base` because the mesh may already hold vertices. Four outline points give
    // two triangles.
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (auto q : poly) mesh.AddVert(place(q), uvAt(q), color);
    for (uint32_t i = 1; i + 1 < poly.size(); ++i) mesh.AddTriangle(base, base + i, base + i + 1);
}

bool Image::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    if (alphaHitTestMinimumThreshold > 1) return false;
    const Sprite* s = activeSprite().get();
    if (!s || !s->texture()) return true;
    const Texture& tex = *s->texture();
    if (!tex.isReadable()) {
        Log::ErrorF("Image '{}' has an alpha hit threshold but its texture cannot be read; every point counts.", GetName());
        return true;
    }
    RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, sp, cam, local)) return false;
    Rect r = DrawingRect();
    // Also keeps the divisions below away from zero.
    if (r.width <= 0 || r.height <= 0) return false;
    Rect sr = s->rect();
    float px, py;
    bool sliced = (type == Type::Sliced || type == Type::Tiled) && hasBorder();
    if (sliced) {
        Vector4 bp = s->border();
        float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier;
        if (ppu <= 0) ppu = 1;
        Vector4 b = AdjustedBorders({bp.x / ppu, bp.y / ppu, bp.z / ppu, bp.w / ppu}, r);
        px = SlicedToPixel(local.x, r.x, r.width, b.x, b.z, bp.x, bp.z, sr.width);
        py = SlicedToPixel(local.y, r.y, r.height, b.y, b.w, bp.y, bp.w, sr.height);
    } else {
        px = (local.x - r.x) / r.width * sr.width;
        py = (local.y - r.y) / r.height * sr.height;
    }
    // The clamp stops just short of the far edge: in a 64-pixel sprite the right edge gives 63.999
    // and so column 63, not column 64 outside the sprite.
    int x = static_cast<int>(std::floor(sr.x + std::clamp(px, 0.f, sr.width - 1e-3f)));
    int y = static_cast<int>(std::floor(sr.y + std::clamp(py, 0.f, sr.height - 1e-3f)));
    return tex.GetPixel(x, y).a >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
