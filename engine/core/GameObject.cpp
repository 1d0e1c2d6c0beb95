#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

// The object owns its components' memory: a task that pins it keeps every component and the
// transform readable, as destroyed, until it lets go. The transform goes last.
GameObject::~GameObject() {
    for (size_t i = components_.size(); i-- > 0;) delete components_[i];
}

void GameObject::Init(Transform* t, Transform* parent) {
    Engine& e = Engine::Get();
    transform_ = t;
    t->gameObject_ = this;
    components_.push_back(t);
    if (parent && parent->gameObject().IsDestroyed()) {
        parent->gameObject().Refused("create a child");
        parent = nullptr;
    }
    if (parent) {
        // Under a parent whose tree is being destroyed, the new object goes with that tree.
        t->parent_ = parent;
        parent->children_.push_back(t);
        scene_ = parent->gameObject().scene_;
        activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        scene_ = e.SceneForNewObject(nullptr);
        e.AddRoot(*this);
    }
    if (e.building()) e.NoteBuilt(*this);
}

void GameObject::RefreshActiveInHierarchy() {
    // Only the subtree whose flag changes is walked: below an unchanged object nothing changes.
    Scratch<GameObject*> stack;
    stack->push_back(this);
    while (!stack->empty()) {
        GameObject* g = stack->back();
        stack->pop_back();
        Transform* p = g->transform_->parent_;
        bool now = g->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        if (now == g->activeInHierarchy_) continue;
        g->activeInHierarchy_ = now;
        for (auto* c : g->transform_->children_) stack->push_back(&c->gameObject());
    }
}

void GameObject::SetActive(bool value) {
    if (Refused("SetActive")) return;
    if (activeSelf_ == value) return;
    bool was = activeInHierarchy();
    activeSelf_ = value;
    RefreshActiveInHierarchy();
    if (building_) return;
    bool now = activeInHierarchy();
    Engine& e = Engine::Get();
    if (was && !now) e.DeactivateTree(*this);
    else if (!was && now) e.ActivateTree(*this);
}

void GameObject::Attach(Component* c) {
    c->gameObject_ = this;
    components_.push_back(c);
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    // On an object being destroyed a new component never wakes: it goes with the object.
    if (building_ || dying_ || !activeInHierarchy()) return;
    Engine::Get().WakeComponent(b);
}

GameObject* GameObject::Find(std::string_view n) {
    GameObject* found = nullptr;
    Engine::Get().ForEachObject(
        [&](GameObject& go) {
            if (!found && go.name == n) found = &go;
        },
        false);
    return found;
}

bool GameObject::Refused(const char* operation) const {
    if (!IsDestroyed()) return false;
    Log::ErrorF("{} refused: the object '{}' has been destroyed.", operation, name);
    return true;
}

}  // namespace engine
