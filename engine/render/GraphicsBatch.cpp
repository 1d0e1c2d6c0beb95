// The batch drawing of a sorted view: runs of plain items go to the backend as fills, copies or
// one geometry batch per texture; runs that a sprite mask limits are drawn apart and laid over.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Backend.h"
#include "engine/render/GraphicsBackend.h"

namespace engine {

using render_detail::ToSdl;

void Graphics::DrawSorted(SDL_Texture* target) {
    const auto& items = list_.items_;
    const auto& masks = list_.masks_;
    size_t n = order_.size();
    size_t i = 0;
    while (i < n) {
        const auto& it = items[order_[i]];
        if (it.mask == SpriteMaskInteraction::None) {
            size_t j = i + 1;
            while (j < n && items[order_[j]].mask == SpriteMaskInteraction::None) ++j;
            DrawRange(i, j, true);
            i = j;
            continue;
        }
        auto maskSetOf = [&](const DrawList::Item& item) {
            uint64_t set = 0;
            for (size_t m = 0; m < masks.size() && m < 64; ++m)
                if (!masks[m].customRange || (masks[m].back < item.sorting && item.sorting <= masks[m].front))
                    set |= uint64_t{1} << m;
            return set;
        };
        uint64_t set = maskSetOf(it);
        size_t j = i + 1;
        while (j < n && items[order_[j]].mask == it.mask && maskSetOf(items[order_[j]]) == set) ++j;
        if (set == 0) {
            // No mask applies: outside-only items show whole, inside-only ones not at all.
            if (it.mask == SpriteMaskInteraction::VisibleOutsideMask) DrawRange(i, j, true);
        } else {
            DrawMaskedRun(target, i, j, set);
        }
        i = j;
    }
    FlushBatch();
}

void Graphics::FlushBatch() {
    Backend& b = *backend_;
    if (b.idx.empty()) return;
    SDL_RenderGeometry(renderer_, b.batchTexture, b.verts.data(), static_cast<int>(b.verts.size()), b.idx.data(),
                       static_cast<int>(b.idx.size()));
    ++stats_.backendCalls;
    b.verts.clear();
    b.idx.clear();
    b.batchTexture = nullptr;
}

namespace {
// Colour and alpha modulation, set only when they change (most sprites are untinted).
void SetMods(SDL_Texture* t, SDL_Color c) {
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    if (r != c.r || g != c.g || b != c.b) SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_GetTextureAlphaMod(t, &a);
    if (a != c.a) SDL_SetTextureAlphaMod(t, c.a);
}
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool Integral(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }
// A four-vertex item that covers an axis-aligned screen rectangle with a texture region that is
// not rotated (mirrors allowed) and one colour: drawn as a copy, which software drawing does far
// faster than triangles.
struct ScreenRect {
    SDL_FRect dst;
    float uLeft, uRight, vTop, vBottom;
};
// The two triangles cover the rectangle once when each leaves out one corner and the two
// left-out corners are opposite (both triangles then lie on one diagonal).
bool TrianglesCoverQuad(const SDL_FPoint (&p)[4], const uint32_t* ix) {
    int leftOut[2];
    for (int t = 0; t < 2; ++t) {
        uint32_t a = ix[t * 3], b2 = ix[t * 3 + 1], c = ix[t * 3 + 2];
        if (a > 3 || b2 > 3 || c > 3 || a == b2 || b2 == c || a == c) return false;
        leftOut[t] = static_cast<int>(6 - a - b2 - c);
    }
    const SDL_FPoint& m = p[leftOut[0]];
    const SDL_FPoint& n = p[leftOut[1]];
    return !Near(m.x, n.x) && !Near(m.y, n.y);
}

bool AsScreenRect(const SDL_FPoint (&p)[4], const DrawVertex* v, const uint32_t* ix, ScreenRect& out) {
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return false;
    int seen = 0;
    float uL = 0, uR = 0, vT = 0, vB = 0;
    bool hasL = false, hasR = false, hasT = false, hasB = false;
    for (int i = 0; i < 4; ++i) {
        bool left = Near(p[i].x, x0), right = Near(p[i].x, x1), top = Near(p[i].y, y0), bottom = Near(p[i].y, y1);
        if (left == right || top == bottom) return false;
        seen |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
        if (!(v[i].color == v[0].color)) return false;
        float& u = left ? uL : uR;
        bool& hu = left ? hasL : hasR;
        if (hu && !Near(u, v[i].uv.x)) return false;
        u = v[i].uv.x, hu = true;
        float& vv = top ? vT : vB;
        bool& hv = top ? hasT : hasB;
        if (hv && !Near(vv, v[i].uv.y)) return false;
        vv = v[i].uv.y, hv = true;
    }
    if (seen != 15) return false;
    if (!TrianglesCoverQuad(p, ix)) return false;
    out = ScreenRect{SDL_FRect{x0, y0, x1 - x0, y1 - y0}, uL, uR, vT, vB};
    return true;
}
bool IsAxisAlignedRect(const SDL_FPoint (&p)[4]) {
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    int seen = 0;
    for (const auto& q : p) {
        bool left = Near(q.x, x0), right = Near(q.x, x1), top = Near(q.y, y0), bottom = Near(q.y, y1);
        if (left == right || top == bottom) return false;
        seen |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
    }
    return seen == 15;
}

// The same for a quad in its submitted corner order (bl, tl, tr, br): the common case, checked
// quickly.
bool AsScreenRectQuad(const SDL_FPoint (&p)[4], const DrawVertex* v, ScreenRect& out) {
    if (!Near(p[0].x, p[1].x) || !Near(p[2].x, p[3].x) || !Near(p[0].y, p[3].y) || !Near(p[1].y, p[2].y)) return false;
    if (!Near(v[0].uv.x, v[1].uv.x) || !Near(v[2].uv.x, v[3].uv.x) || !Near(v[0].uv.y, v[3].uv.y) ||
        !Near(v[1].uv.y, v[2].uv.y))
        return false;
    bool mirrorX = p[3].x < p[0].x, mirrorY = p[1].y > p[0].y;
    float x0 = mirrorX ? p[3].x : p[0].x, x1 = mirrorX ? p[0].x : p[3].x;
    float y0 = mirrorY ? p[0].y : p[1].y, y1 = mirrorY ? p[1].y : p[0].y;
    if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return false;
    out.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    out.uLeft = mirrorX ? v[3].uv.x : v[0].uv.x;
    out.uRight = mirrorX ? v[0].uv.x : v[3].uv.x;
    out.vTop = mirrorY ? v[0].uv.y : v[1].uv.y;
    out.vBottom = mirrorY ? v[1].uv.y : v[0].uv.y;
    return true;
}

// The texels a screen rect copies: whole texels of at least one in each direction, or false when
// the region is scaled to part texels (drawn as triangles then).
bool WholeTexels(const ScreenRect& rect, const Texture& tex, SDL_Rect& src) {
    float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    float ua = std::min(rect.uLeft, rect.uRight) * tw, ub = std::max(rect.uLeft, rect.uRight) * tw;
    float va = (1 - std::max(rect.vTop, rect.vBottom)) * th, vb = (1 - std::min(rect.vTop, rect.vBottom)) * th;
    if (!(Integral(ua) && Integral(ub) && Integral(va) && Integral(vb) && ub - ua >= 1 && vb - va >= 1)) return false;
    src = SDL_Rect{static_cast<int>(std::lround(ua)), static_cast<int>(std::lround(va)),
                   static_cast<int>(std::lround(ub - ua)), static_cast<int>(std::lround(vb - va))};
    return true;
}

const uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// What the backend is given for a logged item, as tools compare it with other drawing.
void RecordCopy(DrawRecord& r, const SDL_FRect& dst, const SDL_Rect& src, bool flipX, bool flipY, SDL_Color c) {
    r.copied = true;
    r.target = Rect(dst.x, dst.y, dst.w, dst.h);
    r.texels = Rect(static_cast<float>(src.x), static_cast<float>(src.y), static_cast<float>(src.w), static_cast<float>(src.h));
    r.flipX = flipX, r.flipY = flipY;
    r.rgba = {c.r, c.g, c.b, c.a};
}

}  // namespace

// ---- plain runs ----

void Graphics::DrawRange(size_t from, size_t to, bool direct) {
    const auto& items = list_.items_;
    for (size_t k = from; k < to; ++k) {
        const auto& it = items[order_[k]];
        Texture* tex = it.texture;
        SDL_Texture* nt = tex ? tex->Native() : nullptr;
        if (tex && !nt) continue;
        if (it.clip != backend_->clip) ApplyClip(it.clip);
        ++stats_.items;
        DrawRecord& logged = drawLog_.emplace_back(DrawRecord{list_.view_.camera, it.source, tex, it.sorting});
        DrawRecord* record = direct ? &logged : nullptr;
        const DrawVertex* v = list_.vertices_.data() + it.firstVertex;
        const uint32_t* ix = it.indexCount == 0 ? kQuadIndices : list_.indices_.data() + it.firstIndex;
        uint32_t ni = it.indexCount == 0 ? 6 : it.indexCount;
        if (it.vertexCount == 4 && ni == 6 && DrawQuadDirect(it, v, ix, nt, record)) continue;
        BatchTriangles(it, v, ix, ni, nt);
    }
}

// The clip rect of the items that follow, in target pixels within the view's own rect.
void Graphics::ApplyClip(int clip) {
    Backend& b = *backend_;
    FlushBatch();
    b.clip = clip;
    if (clip < 0) {
        SDL_RenderSetClipRect(renderer_, b.hasBase ? &b.base : nullptr);
        return;
    }
    const Rect& r = list_.clips_[static_cast<size_t>(clip)];
    SDL_FPoint p0 = b.Project({r.x, r.y, 0}), p1 = b.Project({r.xMax(), r.yMax(), 0});
    int x0 = static_cast<int>(std::floor(std::min(p0.x, p1.x))), x1 = static_cast<int>(std::ceil(std::max(p0.x, p1.x)));
    int y0 = static_cast<int>(std::floor(std::min(p0.y, p1.y))), y1 = static_cast<int>(std::ceil(std::max(p0.y, p1.y)));
    SDL_Rect cr{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (b.hasBase) SDL_IntersectRect(&cr, &b.base, &cr);
    if (cr.w <= 0 || cr.h <= 0) cr = SDL_Rect{-1, -1, 1, 1};
    SDL_RenderSetClipRect(renderer_, &cr);
}

// The fast path for four corners that make a rectangle on the target: a fill, or a copy of whole
// texels, when it stands upright; four triangles when it is a quarter turn. False when the item
// needs the general triangles.
bool Graphics::DrawQuadDirect(const DrawList::Item& it, const DrawVertex* v, const uint32_t* ix, SDL_Texture* nt,
                              DrawRecord* record) {
    const Backend& b = *backend_;
    SDL_FPoint p[4] = {b.Project(v[0].position), b.Project(v[1].position), b.Project(v[2].position),
                       b.Project(v[3].position)};
    ScreenRect rect;
    if (it.indexCount == 0 ? AsScreenRectQuad(p, v, rect) : AsScreenRect(p, v, ix, rect)) {
        SDL_Color c = ToSdl(v[0].color);
        SDL_Rect src{};
        if (nt && !WholeTexels(rect, *it.texture, src)) return false;
        if (record) {
            RecordCopy(*record, rect.dst, src, rect.uRight < rect.uLeft, rect.vTop < rect.vBottom, c);
            if (SDL_RenderIsClipEnabled(renderer_)) {
                SDL_Rect cr;
                SDL_RenderGetClipRect(renderer_, &cr);
                record->clipped = true;
                record->clip = Rect(static_cast<float>(cr.x), static_cast<float>(cr.y), static_cast<float>(cr.w),
                                    static_cast<float>(cr.h));
            }
        }
        if (!nt) {
            FillScreenRect(rect.dst, c);
            return true;
        }
        CopyTexels(nt, src, rect.dst, rect.uRight < rect.uLeft, rect.vTop < rect.vBottom, c);
        return true;
    }
    if (IsAxisAlignedRect(p) && (it.indexCount == 0 || TrianglesCoverQuad(p, ix))) {
        BatchTurnedQuad(p, v, nt);
        return true;
    }
    return false;
}

void Graphics::FillScreenRect(const SDL_FRect& dst, const SDL_Color& c) {
    FlushBatch();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    ++stats_.backendCalls;
}

void Graphics::CopyTexels(SDL_Texture* nt, const SDL_Rect& src, const SDL_FRect& dst, bool flipX, bool flipY,
                          const SDL_Color& c) {
    FlushBatch();
    SetMods(nt, c);
    if (!flipX && !flipY) {
        SDL_RenderCopyF(renderer_, nt, &src, &dst);
    } else {
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, nt, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    ++stats_.backendCalls;
}

// A quarter-turned image: software drawing takes two triangles that make an upright rectangle
// for a plain copy and loses the turn, so draw four triangles around the centre instead.
void Graphics::BatchTurnedQuad(const SDL_FPoint* p, const DrawVertex* v, SDL_Texture* nt) {
    Backend& b = *backend_;
    if (b.batchTexture != nt && !b.idx.empty()) FlushBatch();
    if (nt) SetMods(nt, SDL_Color{255, 255, 255, 255});
    b.batchTexture = nt;
    int base = static_cast<int>(b.verts.size());
    SDL_FPoint centre{(p[0].x + p[1].x + p[2].x + p[3].x) / 4, (p[0].y + p[1].y + p[2].y + p[3].y) / 4};
    Vector2 uvc = (v[0].uv + v[1].uv + v[2].uv + v[3].uv) * 0.25f;
    Color cc = (v[0].color + v[1].color + v[2].color + v[3].color) * 0.25f;
    for (int q = 0; q < 4; ++q)
        b.verts.push_back(SDL_Vertex{p[q], ToSdl(v[q].color), SDL_FPoint{v[q].uv.x, 1 - v[q].uv.y}});
    b.verts.push_back(SDL_Vertex{centre, ToSdl(cc), SDL_FPoint{uvc.x, 1 - uvc.y}});
    // The quad's outline order, whatever order the triangles listed the corners in.
    int ring[4] = {0, 1, 2, 3};
    std::sort(ring, ring + 4, [&](int a, int c) {
        return std::atan2(p[a].y - centre.y, p[a].x - centre.x) < std::atan2(p[c].y - centre.y, p[c].x - centre.x);
    });
    for (int q = 0; q < 4; ++q) {
        b.idx.push_back(base + 4);
        b.idx.push_back(base + ring[q]);
        b.idx.push_back(base + ring[(q + 1) % 4]);
    }
}

void Graphics::BatchTriangles(const DrawList::Item& it, const DrawVertex* v, const uint32_t* ix, uint32_t ni,
                              SDL_Texture* nt) {
    Backend& b = *backend_;
    if (b.batchTexture != nt && !b.idx.empty()) FlushBatch();
    if (nt) SetMods(nt, SDL_Color{255, 255, 255, 255});
    b.batchTexture = nt;
    int base = static_cast<int>(b.verts.size());
    for (uint32_t q = 0; q < it.vertexCount; ++q)
        b.verts.push_back(SDL_Vertex{b.Project(v[q].position), ToSdl(v[q].color), SDL_FPoint{v[q].uv.x, 1 - v[q].uv.y}});
    // A triangle with an index past its mesh's vertices is dropped, not drawn broken.
    for (uint32_t q = 0; q + 2 < ni; q += 3)
        if (ix[q] < it.vertexCount && ix[q + 1] < it.vertexCount && ix[q + 2] < it.vertexCount)
            for (int k = 0; k < 3; ++k) b.idx.push_back(base + static_cast<int>(ix[q + static_cast<uint32_t>(k)]));
}

// ---- masked runs ----

// Masked items: drawn alone into a scratch target, their pixels kept where the masks cover (or
// do not), then laid over the view. Plain SDL blending cannot scale destination alpha, so the
// masking is done on the read-back pixels of the covered box only.
void Graphics::DrawMaskedRun(SDL_Texture* target, size_t from, size_t to, uint64_t maskSet) {
    FlushBatch();
    Backend& b = *backend_;
    if (!EnsureMaskScratch()) return;
    SDL_Rect box;
    if (!CoveredBox(from, to, box)) {
        for (size_t k = from; k < to; ++k) {
            const auto& it = list_.items_[order_[k]];
            drawLog_.push_back(DrawRecord{list_.view_.camera, it.source, it.texture, it.sorting});
        }
        return;
    }
    if (!b.maskValid || b.maskSet != maskSet) DrawMasks(maskSet);
    DrawRunAlone(from, to);
    KeepMaskedPixels(box, list_.items_[order_[from]].mask == SpriteMaskInteraction::VisibleInsideMask);
    render_detail::SetRenderTarget(target);
    SDL_RenderSetClipRect(renderer_, b.hasBase ? &b.base : nullptr);
    b.clip = -2;
    SDL_RenderCopy(renderer_, b.composite, &box, &box);
    ++stats_.backendCalls;
}

// The scratch targets at the view's size on the live renderer; false when there are none.
bool Graphics::EnsureMaskScratch() {
    Backend& b = *backend_;
    int W = b.targetW, H = b.targetHi;
    if (W <= 0 || H <= 0) return false;
    if (b.scratchGeneration != generation_ || b.scratchW != W || b.scratchH != H) {
        if (b.scratchGeneration == generation_) {
            if (b.maskTarget) SDL_DestroyTexture(b.maskTarget);
            if (b.groupTarget) SDL_DestroyTexture(b.groupTarget);
            if (b.composite) SDL_DestroyTexture(b.composite);
        }
        b.maskTarget = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
        b.groupTarget = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
        b.composite = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, W, H);
        SDL_SetTextureBlendMode(b.composite, SDL_BLENDMODE_BLEND);
        b.scratchW = W, b.scratchH = H, b.scratchGeneration = generation_;
        b.maskValid = false;
    }
    return b.maskTarget && b.groupTarget && b.composite;
}

// The pixel box the items cover, within the view's rect; false when none of it is on the target.
bool Graphics::CoveredBox(size_t from, size_t to, SDL_Rect& box) {
    const Backend& b = *backend_;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (size_t k = from; k < to; ++k) {
        const auto& it = list_.items_[order_[k]];
        for (uint32_t q = 0; q < it.vertexCount; ++q) {
            SDL_FPoint p = b.Project(list_.vertices_[it.firstVertex + q].position);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    box = SDL_Rect{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.w = static_cast<int>(std::ceil(maxX)) - box.x;
    box.h = static_cast<int>(std::ceil(maxY)) - box.y;
    SDL_Rect full{0, 0, b.targetW, b.targetHi};
    return SDL_IntersectRect(&box, b.hasBase ? &b.base : &full, &box);
}

// The masks of the set, as alpha in the mask scratch.
void Graphics::DrawMasks(uint64_t maskSet) {
    Backend& b = *backend_;
    const auto& masks = list_.masks_;
    SDL_SetRenderTarget(renderer_, b.maskTarget);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    for (size_t m = 0; m < masks.size() && m < 64; ++m) {
        if (!(maskSet & (uint64_t{1} << m))) continue;
        SDL_Texture* mt = masks[m].texture->Native();
        if (!mt) continue;
        SDL_SetTextureColorMod(mt, 255, 255, 255);
        SDL_SetTextureAlphaMod(mt, 255);
        const DrawVertex* dv = list_.vertices_.data() + masks[m].firstVertex;
        SDL_FPoint p[4] = {b.Project(dv[0].position), b.Project(dv[1].position), b.Project(dv[2].position),
                           b.Project(dv[3].position)};
        // An upright mask is copied by whole texels, as sprites are: software triangles over a
        // texture shrunk on the target read past its last row.
        ScreenRect rect;
        SDL_Rect src;
        if (AsScreenRectQuad(p, dv, rect) && WholeTexels(rect, *masks[m].texture, src)) {
            CopyTexels(mt, src, rect.dst, rect.uRight < rect.uLeft, rect.vTop < rect.vBottom, SDL_Color{255, 255, 255, 255});
            continue;
        }
        SDL_Vertex mv[4];
        for (int q = 0; q < 4; ++q) mv[q] = SDL_Vertex{p[q], SDL_Color{255, 255, 255, 255}, SDL_FPoint{dv[q].uv.x, 1 - dv[q].uv.y}};
        const int tri[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, mt, mv, 4, tri, 6);
        ++stats_.backendCalls;
    }
    b.maskValid = true;
    b.maskSet = maskSet;
}

// The run's items, and nothing else, into the group scratch.
void Graphics::DrawRunAlone(size_t from, size_t to) {
    SDL_SetRenderTarget(renderer_, backend_->groupTarget);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    backend_->clip = -2;
    DrawRange(from, to, false);
    FlushBatch();
}

// The group's pixels in the box, kept where the masks cover them (`inside`) or do not, into the
// composite texture.
void Graphics::KeepMaskedPixels(const SDL_Rect& box, bool inside) {
    Backend& b = *backend_;
    size_t bytes = static_cast<size_t>(box.w) * box.h * 4;
    b.groupPixels.resize(bytes);
    b.maskPixels.resize(bytes);
    SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_RGBA32, b.groupPixels.data(), box.w * 4);
    SDL_SetRenderTarget(renderer_, b.maskTarget);
    SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_RGBA32, b.maskPixels.data(), box.w * 4);
    uint8_t* g = b.groupPixels.data();
    const uint8_t* m = b.maskPixels.data();
    for (size_t p = 0; p < bytes; p += 4) {
        int a = g[p + 3];
        int cover = inside ? m[p + 3] : 255 - m[p + 3];
        if (a == 0 || cover == 0) {
            g[p] = g[p + 1] = g[p + 2] = g[p + 3] = 0;
            continue;
        }
        // The scratch holds colour already weighted by alpha; back to plain colour.
        for (int c = 0; c < 3; ++c) g[p + c] = static_cast<uint8_t>(std::min(255, (g[p + c] * 255 + a / 2) / a));
        g[p + 3] = static_cast<uint8_t>((a * cover + 127) / 255);
    }
    SDL_UpdateTexture(b.composite, &box, g, box.w * 4);
}

}  // namespace engine
