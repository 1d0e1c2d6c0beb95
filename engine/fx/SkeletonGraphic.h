#pragma once
#include <string>

#include "engine/fx/Skeleton.h"

namespace engine {

// The UI skeleton renderer: one image per bone inside the canvas, so the skeleton sorts and
// scales with the canvas it is in. Skeleton units map to `pixelsPerUnit` canvas units.
class SkeletonGraphic : public SkeletonRendererBase {
public:
    float pixelsPerUnit = 100;
    bool raycastTarget = false;
    // Poses the images at once (after a skin change, say), instead of at the next frame.
    void UpdateMesh() { Refresh(); }

protected:
    GameObject& CreateBone(const std::string& name, Transform* parent) override;
    void MakeBoneVisual(GameObject& bone) override;
    void SetBoneSprite(GameObject& bone, const std::string& sprite) override;
    void PlaceBone(GameObject& bone, Vector2 position, float rotation, Vector2 scale) override;
};

}  // namespace engine
