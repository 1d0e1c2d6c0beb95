#include "game/foundation/TransformExtensions.h"

namespace Tolvo::Utils {

void TransformExtensions::DestroyChildren(engine::Transform& parent) {
    ForEveryChild(parent, [](engine::Transform* child) { engine::Object::Destroy(&child->gameObject()); });
}

void TransformExtensions::DestroyChildrenImmediate(engine::Transform& parent) {
    ForEveryChild(parent, [](engine::Transform* child) { engine::Object::DestroyImmediate(&child->gameObject()); });
}

void TransformExtensions::EnableChildren(engine::Transform& parent) {
    ForEveryChild(parent, [](engine::Transform* child) { child->gameObject().SetActive(true); });
}

void TransformExtensions::DisableChildren(engine::Transform& parent) {
    ForEveryChild(parent, [](engine::Transform* child) { child->gameObject().SetActive(false); });
}

void TransformExtensions::Reset(engine::Transform& transform) {
    transform.position(engine::Vector3::zero());
    transform.localRotation(engine::Quaternion::identity());
    transform.localScale(engine::Vector3::one());
}

}  // namespace Tolvo::Utils
