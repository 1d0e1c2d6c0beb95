#pragma once
#include <array>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A mask shape from a sprite's pixels with alpha above the cutoff. Sprites with a mask
// interaction show only inside (or only outside) the union of the masks that apply to them:
// every mask, or with a custom range the masks whose range (back, front] holds their sorting.
// Masks themselves are not drawn.
class SpriteMask : public Renderer {
public:
    SpritePtr sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingLayerID = 0;
    int frontSortingOrder = 0;
    int backSortingLayerID = 0;
    int backSortingOrder = 0;

    Bounds bounds() const override;

protected:
    void Submit(DrawList& list, const DrawView& view) override;

private:
    TexturePtr maskTexture_;  // white where the sprite's alpha passes the cutoff
    const Texture* maskSource_ = nullptr;
    uint64_t maskSourceVersion_ = 0;
    float maskCutoff_ = -1;
};

}  // namespace engine
