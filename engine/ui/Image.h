#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour when it has none) over its rect.
// - Simple: the sprite stretched over the rect (or fitted, keeping its aspect).
// - Sliced: nine slices by the sprite's border; the corners keep their size.
// - Filled: part of the sprite, `fillAmount` of it, cut horizontally, vertically or as a sector
//   swept about a corner (Radial90), an edge's middle (Radial180) or the centre (Radial360).
//   `fillOrigin` picks where the fill starts (the matching Origin enum's value) and
//   `fillClockwise` the sweep's direction.
// With `alphaHitTestMinimumThreshold` above 0, pointer hits on pixels more transparent than that
// pass through (the sprite's texture must be readable).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    SpritePtr sprite;
    SpritePtr overrideSprite;  // drawn instead of `sprite` while set
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float alphaHitTestMinimumThreshold = 0;
    float pixelsPerUnitMultiplier = 1;

    const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    bool hasBorder() const;
    // Sprite pixels per rect unit: the sprite's pixels per unit over the canvas's reference.
    float pixelsPerUnit() const;
    // Size delta = the sprite's size in rect units, anchors kept together.
    void SetNativeSize() override;

    Texture* mainTexture() const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void PopulateMesh(UIMesh& mesh) const override;

private:
    Rect DrawingRect() const;
};

}  // namespace engine
