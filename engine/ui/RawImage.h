#pragma once
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture (any, render textures included) over its rect; `uvRect` picks the part shown.
class RawImage : public Graphic {
public:
    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};

    Texture* mainTexture() const override { return texture.get(); }
    void PopulateMesh(UIMesh& mesh) const override;
    // Size delta = the texture's size in pixels times the uv rect.
    void SetNativeSize() override;
};

}  // namespace engine
