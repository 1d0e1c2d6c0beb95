#pragma once
// Internal to engine/render: the drawing module's SDL state, shared by the files that make up
// Graphics (the frame, the batch drawing, the screenshots).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

    SDL_FPoint Project(const Vector3& p) const {
        if (overlay) return {p.x, targetH - p.y};
        return {centreX + (p.x - camX) * ppu, centreY - (p.y - camY) * ppu};
    }
};

}  // namespace engine
