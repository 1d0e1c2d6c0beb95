// The draw list: what the sources of one view submit, in the view's space, before sorting.
#include <algorithm>
#include <cstddef>

#include "engine/render/Graphics.h"
#include "engine/render/SortingLayers.h"

namespace engine {

int64_t DrawList::PackSorting(int sortingLayerID, int sortingOrder) {
    int64_t value = SortingLayers::GetLayerValueFromID(sortingLayerID);
    return (value << 32) + (static_cast<int64_t>(sortingOrder) + 2147483648LL);
}

void DrawList::Reset(const DrawView& view) {
    view_ = view;
    items_.clear();
    vertices_.clear();
    indices_.clear();
    masks_.clear();
    clips_.clear();
    sequence_ = 0;
    BeginSource(nullptr);
}

void DrawList::BeginSource(const void* source) {
    source_ = source;
    sorting_ = PackSorting(0, 0);
    clip_ = -1;
    mask_ = SpriteMaskInteraction::None;
}

void DrawList::SetSorting(int sortingLayerID, int sortingOrder) { sorting_ = PackSorting(sortingLayerID, sortingOrder); }

void DrawList::SetClipRect(const Rect* rect) {
    if (!rect) {
        clip_ = -1;
        return;
    }
    clips_.push_back(*rect);
    clip_ = static_cast<int>(clips_.size()) - 1;
}

DrawList::Item& DrawList::NewItem(Texture* texture, uint32_t vertexCount, uint32_t indexCount) {
    items_.push_back(Item{texture, static_cast<uint32_t>(vertices_.size()), vertexCount,
                          static_cast<uint32_t>(indices_.size()), indexCount, sorting_, sequence_++, clip_, mask_,
                          source_});
    return items_.back();
}

void DrawList::AddQuad(Texture* texture, const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs,
                       Color color) {
    if (color.a <= 0) return;
    NewItem(texture, 4, 0);
    for (int i = 0; i < 4; ++i) vertices_.push_back(DrawVertex{corners[i], uvs[i], color});
}

void DrawList::AddQuad(Texture* texture, Rect r, Rect uv, Color color, float z) {
    AddQuad(texture,
            {Vector3{r.x, r.y, z}, Vector3{r.x, r.yMax(), z}, Vector3{r.xMax(), r.yMax(), z}, Vector3{r.xMax(), r.y, z}},
            {Vector2{uv.x, uv.y}, Vector2{uv.x, uv.yMax()}, Vector2{uv.xMax(), uv.yMax()}, Vector2{uv.xMax(), uv.y}},
            color);
}

void DrawList::AddMesh(Texture* texture, std::span<const DrawVertex> vertices, std::span<const uint32_t> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    NewItem(texture, static_cast<uint32_t>(vertices.size()), static_cast<uint32_t>(indices.size() / 3 * 3));
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(indices.size() / 3 * 3));
}

void DrawList::AddSprite(const Sprite& sprite, const std::array<Vector3, 4>& c, Color color, bool sliced,
                         Vector2 borderScale, bool flipX, bool flipY) {
    Texture* tex = sprite.texture().get();
    if (!tex || tex->width() <= 0 || tex->height() <= 0 || color.a <= 0) return;
    Rect r = sprite.rect();
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    float u0 = r.x / tw, u1 = r.xMax() / tw, v0 = r.y / th, v1 = r.yMax() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Vector4 b = sprite.border();
    if (!sliced || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0)) {
        AddQuad(tex, c, {Vector2{u0, v0}, Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}}, color);
        return;
    }
    // Nine slices: border widths keep their size, the middle stretches.
    float width = (c[3] - c[0]).magnitude(), height = (c[1] - c[0]).magnitude();
    float left = b.x * borderScale.x, right = b.z * borderScale.x, bottom = b.y * borderScale.y, top = b.w * borderScale.y;
    if (left + right > width && left + right > 0) {
        float k = width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > height && bottom + top > 0) {
        float k = height / (bottom + top);
        bottom *= k, top *= k;
    }
    float fx[4] = {0, width > 0 ? left / width : 0, width > 0 ? 1 - right / width : 1, 1};
    float fy[4] = {0, height > 0 ? bottom / height : 0, height > 0 ? 1 - top / height : 1, 1};
    float ux[4] = {r.x / tw, (r.x + b.x) / tw, (r.xMax() - b.z) / tw, r.xMax() / tw};
    float vy[4] = {r.y / th, (r.y + b.y) / th, (r.yMax() - b.w) / th, r.yMax() / th};
    if (flipX) for (auto& u : ux) u = (r.x / tw + r.xMax() / tw) - u;
    if (flipY) for (auto& v : vy) v = (r.y / th + r.yMax() / th) - v;
    std::array<DrawVertex, 16> verts;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            Vector3 bottomEdge = c[0] + (c[3] - c[0]) * fx[i];
            Vector3 topEdge = c[1] + (c[2] - c[1]) * fx[i];
            verts[static_cast<size_t>(j * 4 + i)] = DrawVertex{bottomEdge + (topEdge - bottomEdge) * fy[j], {ux[i], vy[j]}, color};
        }
    std::array<uint32_t, 54> idx;
    size_t k = 0;
    for (uint32_t j = 0; j < 3; ++j)
        for (uint32_t i = 0; i < 3; ++i) {
            uint32_t a = j * 4 + i, bb = a + 1, cc = a + 5, d = a + 4;
            idx[k++] = a, idx[k++] = d, idx[k++] = cc, idx[k++] = a, idx[k++] = cc, idx[k++] = bb;
        }
    AddMesh(tex, verts, idx);
}

void DrawList::AddMask(Texture* texture, const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs,
                       bool customRange, int64_t rangeBack, int64_t rangeFront) {
    if (!texture) return;
    masks_.push_back(Mask{texture, static_cast<uint32_t>(vertices_.size()), customRange, rangeBack, rangeFront});
    for (int i = 0; i < 4; ++i) vertices_.push_back(DrawVertex{corners[i], uvs[i], Color::white()});
}
}  // namespace engine
