#pragma once
// Internal to engine/render: the drawing module's SDL state, shared by the files that make up
// Graphics (the frame, the batch drawing, the screenshots).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace render_detail {
inline Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
inline SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace render_detail

struct Graphics::Backend {
    // Projection of the view being drawn.
    bool overlay = false;
    float ppu = 1, camX = 0, camY = 0, centreX = 0, centreY = 0, targetH = 0;
    int targetW = 0, targetHi = 0;
    SDL_Rect base{0, 0, 0, 0};
    bool hasBase = false;
    int clip = -2;
    // Geometry batch.
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    SDL_Texture* batchTexture = nullptr;
    // Mask compositing scratch.
    SDL_Texture* maskTarget = nullptr;
    SDL_Texture* groupTarget = nullptr;
    SDL_Texture* composite = nullptr;
    int scratchW = 0, scratchH = 0;
    uint64_t scratchGeneration = 0;
    bool maskValid = false;
    uint64_t maskSet = 0;
    std::vector<uint8_t> groupPixels, maskPixels;
    // Images drawn scaled at one size frame after frame, kept scaled (software drawing only).
    struct ScaledKey {
        const Texture* texture;
        SDL_Rect src;
        int w, h;
        bool operator==(const ScaledKey& o) const {
            return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
                   w == o.w && h == o.h;
        }
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            size_t h = std::hash<const void*>()(k.texture);
            for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct ScaledImage {
        std::weak_ptr<Texture> owner;  // a texture freed and another made at its address is not it
        uint64_t version = 0;
        SDL_Texture* source = nullptr;
        SDL_Texture* scaled = nullptr;  // null until it was drawn at this size on two frames
        uint64_t firstFrame = 0, lastFrame = 0;
    };
    std::unordered_map<ScaledKey, ScaledImage, ScaledKeyHash> scaledImages;
    long long scaledPixels = 0;
    uint64_t frame = 0;
    bool software = false;

    SDL_FPoint Project(const Vector3& p) const {
        if (overlay) return {p.x, targetH - p.y};
        return {centreX + (p.x - camX) * ppu, centreY - (p.y - camY) * ppu};
    }
};

}  // namespace engine
