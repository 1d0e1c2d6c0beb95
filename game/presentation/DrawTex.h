#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace Okv::Draw {

// A brush: its shapes (one picked at random per stamp when there are several), the paint's
// opacity, and the spacing rules of a stroke, in texture pixels.
class BrushStats {
public:
    BrushStats() = default;
    BrushStats(std::vector<engine::TexturePtr> brushTex_, float alpha_, float minDis_, float maxDis_, float spawnDistance_)
        : brushTex(std::move(brushTex_)), alpha(alpha_), minDis(minDis_), maxDis(maxDis_), spawnDistance(spawnDistance_) {}

    std::vector<engine::TexturePtr> brushTex;
    float alpha = 1;
    float minDis = 0;        // movement before a new stamp is made
    float maxDis = 0;        // movement from which the gap is filled with extra stamps
    float spawnDistance = 0; // spacing of the extra stamps; 0 or less adds none

    // Pixel width of the first brush shape.
    float Diameter() const { return brushTex.empty() || !brushTex[0] ? 0.f : static_cast<float>(brushTex[0]->width()); }
};

// Finger painting on a UI raw image: each sampled touch point stamps the brush into a render
// texture through the "TintedBrush" blit; fast strokes get extra stamps in between. The image's
// pivot is taken to be its bottom-left corner, as the sampling measures from there.
class DrawTex {
public:
    DrawTex() = default;
    ~DrawTex();
    DrawTex(const DrawTex&) = delete;
    DrawTex& operator=(const DrawTex&) = delete;

    std::shared_ptr<engine::Material> blitMaterial;
    engine::Ref<engine::RawImage> drawImage;
    float dimensity = 3;  // screen units per texture pixel
    engine::TexturePtr initialTexture;
    engine::RenderTexturePtr renderTexture;
    engine::RenderTexturePtr bufferTexture;  // temporary
    std::shared_ptr<BrushStats> brushStats;
    engine::Vector2 lastMPos;
    engine::Color currentColor{0, 0, 0, 1};
    float diameterRatio = 1;

    const std::shared_ptr<engine::Material>& BlitMaterial() const { return blitMaterial; }
    void BlitMaterial(std::shared_ptr<engine::Material> m) { blitMaterial = std::move(m); }
    engine::RawImage* DrawImage() const { return drawImage.get(); }
    void DrawImage(engine::RawImage* image) { drawImage = image; }
    float Dimensity() const { return dimensity; }
    void Dimensity(float d) { dimensity = d; }
    const engine::RenderTexturePtr& CurrentTex() const { return renderTexture; }
    engine::Vector2 TextureDimensions() const;

    void Setup(engine::Vector2 imageSize, std::shared_ptr<BrushStats> brush);
    // Also shows the brush's first shape, so a brush of one shape paints with it.
    void SetBrush(std::shared_ptr<BrushStats> stats);
    void SetColor(engine::Color color);
    void SetBrushSize(float size);
    void StartDrawSession();
    void UpdateDraw();
    void ResetImage();
    // A screen point in texture pixels; (0, 0) when the point cannot be placed on the image.
    bool GetPixelByMousePosition(engine::Vector2 mPos, engine::Vector2& texturePos) const;
    void Stamp(engine::Vector2 p);
    void UpdateTexture();

private:
    engine::Vector2 SamplePointer() const;
    void ReleaseTextures();
};

}  // namespace Okv::Draw
