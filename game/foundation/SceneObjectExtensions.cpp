#include "game/foundation/SceneObjectExtensions.h"

#include "engine/core/Scene.h"

void SceneObjectExtensions::Require(const engine::GameObject* o, const char* parameter) {
    if (engine::IsNull(o)) throw std::invalid_argument(std::string("Value cannot be null. (Parameter '") + parameter + "')");
}

bool SceneObjectExtensions::IsObjectTemplate(const engine::GameObject* sceneObject) {
    Require(sceneObject, "sceneObject");
    const engine::Scene* scene = sceneObject->scene();
    bool sceneValid = scene != nullptr;
    bool sceneLoaded = scene && scene->isLoaded();
    return !sceneValid && !sceneLoaded && sceneObject->GetInstanceID() >= 0 &&
           (sceneObject->hideFlags & kHideInHierarchy) == 0;
}

engine::GameObject* SceneObjectExtensions::GetLowestChild(engine::GameObject* sceneObject) {
    Require(sceneObject, "sceneObject");
    engine::GameObject* node = sceneObject;
    for (;;) {
        const auto& children = node->transform().children();
        engine::GameObject* next = nullptr;
        for (size_t i = children.size(); i-- > 0;) {
            if (children[i]->gameObject().activeInHierarchy()) {
                next = &children[i]->gameObject();
                break;
            }
        }
        if (!next) return node;
        node = next;
    }
}
