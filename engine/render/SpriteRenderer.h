#pragma once
#include <array>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Draws a sprite at its transform: colour (with alpha) tint, flips, mask interaction. A rotation
// about x or y shows as its projection.
class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};  // world size for sliced drawing
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    Bounds bounds() const override;
    // The four world corners (bl, tl, tr, br) of the drawn sprite; false without a sprite.
    bool WorldCorners(std::array<Vector3, 4>& out) const;

protected:
    void Submit(DrawList& list, const DrawView& view) override;

private:
    // Corners cached while transform, sprite and flips stay the same.
    mutable std::array<Vector3, 4> corners_{};
    mutable uint64_t cachedVersion_ = ~0ull;
    mutable const Sprite* cachedSprite_ = nullptr;
    mutable bool cachedFlipX_ = false, cachedFlipY_ = false;
    mutable SpriteDrawMode cachedMode_ = SpriteDrawMode::Simple;
    mutable Vector2 cachedSize_{};
};

}  // namespace engine
