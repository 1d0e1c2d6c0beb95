#include "engine/fx/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SkeletonAnimation::MakeBoneVisual(GameObject& bone) {
    auto& r = bone.AddComponent<SpriteRenderer>();
    r.sortingLayerName(sortingLayer_);
    r.sortingOrder = sortingOrder_;
}

void SkeletonAnimation::SetBoneSprite(GameObject& bone, const std::string& sprite) {
    if (auto* r = bone.GetComponent<SpriteRenderer>()) r->sprite = sprite.empty() ? nullptr : Sprite::Load(sprite);
}

void SkeletonAnimation::SetSorting(const std::string& layerName, int order) {
    sortingLayer_ = layerName;
    sortingOrder_ = order;
    for (auto* r : GetComponentsInChildren<SpriteRenderer>(true)) {
        r->sortingLayerName(layerName);
        r->sortingOrder = order;
    }
}

}  // namespace engine
