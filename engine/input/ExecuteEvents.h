#pragma once
#include <exception>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"

namespace engine::ExecuteEvents {

// A component gets events while it is enabled on an active object.
inline bool ShouldSendTo(const Component* c) {
    if (!c || c->IsDestroyed()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject().activeInHierarchy();
}

template <class H>
bool CanHandle(const GameObject* go) {
    if (!go || go->IsDestroyed()) return false;
    for (auto* c : go->components())
        if (dynamic_cast<H*>(c) && ShouldSendTo(c)) return true;
    return false;
}

// Calls `fn` on every enabled H of `go`, in component order; a throwing handler is logged and the
// others still run. Returns whether `go` had a handler.
template <class H>
bool Execute(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    if (!go || go->IsDestroyed()) return false;
    // Snapshot: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    for (auto* c : go->components())
        if (dynamic_cast<H*>(c) && ShouldSendTo(c)) targets.emplace_back(c);
    for (auto& t : targets) {
        Component* c = t.get();
        if (!ShouldSendTo(c)) continue;
        Guard("a pointer handler", c, [&] { (dynamic_cast<H*>(c)->*fn)(data); });
    }
    return !targets.empty();
}

// The first object from `root` up through its parents that has an enabled H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go && !go->IsDestroyed();) {
        if (CanHandle<H>(go)) return go;
        Transform* p = go->transform().parent();
        go = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

// Sends to the first object from `root` up that handles the event; returns that object.
template <class H>
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    GameObject* target = GetEventHandler<H>(root);
    if (target) Execute<H>(target, data, fn);
    return target;
}

}  // namespace engine::ExecuteEvents
