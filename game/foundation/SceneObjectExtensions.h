#pragma once
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"

// Scene-object helpers of the small utility library. Each throws std::invalid_argument naming
// its parameter when the object is absent (null or destroyed).
class SceneObjectExtensions {
public:
    // The hide flag that keeps an object out of the hierarchy view.
    static constexpr int kHideInHierarchy = 1;

    // True for an object template rather than a scene object: no scene (so none loaded), a
    // non-negative instance id, and not hidden in the hierarchy.
    static bool IsObjectTemplate(const engine::GameObject* sceneObject);
    // Walks down through the last active child of each level to a node without children (or
    // without active ones) and returns it; the object itself when it has no children.
    static engine::GameObject* GetLowestChild(engine::GameObject* sceneObject);
    // The first T on the object, then on its parent and so on up to the root.
    template <class T>
    static bool TryGetComponentAllParent(const engine::GameObject* sceneObject, T*& component) {
        Require(sceneObject, "sceneObject");
        for (const engine::Transform* t = &sceneObject->transform(); t; t = t->parent()) {
            if (auto* c = t->gameObject().GetComponent<T>()) {
                component = c;
                return true;
            }
        }
        component = nullptr;
        return false;
    }

private:
    static void Require(const engine::GameObject* o, const char* parameter);
};
