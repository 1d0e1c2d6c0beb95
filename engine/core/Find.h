#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Every T in the loaded scenes (objects kept across loads included), in hierarchy order; inactive
// objects only when asked.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine::Get().ForEachObject(
        [&](GameObject& go) {
            for (auto* c : go.components())
                if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) {
                    if (!includeInactive) {
                        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled) continue;
                    }
                    out.push_back(t);
                }
        },
        includeInactive);
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Engine::Get().ForEachObject(
        [&](GameObject& go) {
            if (found) return;
            for (auto* c : go.components())
                if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) {
                    if (!includeInactive)
                        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled) continue;
                    found = t;
                    return;
                }
        },
        includeInactive);
    return found;
}

// Every T under the active scene's root objects, inactive ones included.
template <class T>
std::vector<T*> FindInActiveSceneRoots() {
    std::vector<T*> out;
    Scene* s = Engine::Get().activeScene();
    if (!s) return out;
    for (auto* root : s->GetRootGameObjects()) {
        auto found = root->GetComponentsInChildren<T>(true);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

}  // namespace engine
