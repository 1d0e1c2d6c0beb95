#pragma once
#include <string>

#include "engine/fx/Skeleton.h"

namespace engine {

// The world skeleton renderer: one sprite renderer per bone, all sorted together.
class SkeletonAnimation : public SkeletonRendererBase {
public:
    std::string sortingLayerName() const { return sortingLayer_; }
    int sortingOrder() const { return sortingOrder_; }
    // Sorting of every bone's renderer (the skeleton's mesh renderer).
    void SetSorting(const std::string& layerName, int order);
    void SetSorting(const std::string& layerName) { SetSorting(layerName, sortingOrder_); }

protected:
    void MakeBoneVisual(GameObject& bone) override;
    void SetBoneSprite(GameObject& bone, const std::string& sprite) override;

private:
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
};

}  // namespace engine
