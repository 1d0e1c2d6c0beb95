#include "engine/fx/SkeletonGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject& SkeletonGraphic::CreateBone(const std::string& name, Transform* parent) {
    return GameObject::Create<RectTransform>(name, parent);
}

void SkeletonGraphic::MakeBoneVisual(GameObject&) {}

void SkeletonGraphic::SetBoneSprite(GameObject& bone, const std::string& sprite) {
    auto* image = bone.GetComponent<Image>();
    if (sprite.empty()) {
        if (image) image->enabled = false;
        return;
    }
    if (!image) {
        image = &bone.AddComponent<Image>();
        image->raycastTarget = raycastTarget;
    }
    image->sprite = Sprite::Load(sprite);
    image->enabled = true;
    image->SetNativeSize();
}

void SkeletonGraphic::PlaceBone(GameObject& bone, Vector2 position, float rotation, Vector2 scale) {
    SkeletonRendererBase::PlaceBone(bone, position * pixelsPerUnit, rotation, scale);
}

}  // namespace engine
