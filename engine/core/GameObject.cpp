#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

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
        t->parent_ = parent;
        parent->children_.push_back(t);
        scene_ = parent->gameObject().scene_;
    } else {
        scene_ = e.SceneForNewObject(nullptr);
        e.AddRoot(*this);
    }
    if (e.building()) e.NoteBuilt(*this);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this;;) {
        if (!go->activeSelf_) return false;
        Transform* p = go->transform_->parent();
        if (!p) return true;
        go = &p->gameObject();
    }
}

void GameObject::SetActive(bool value) {
    if (Refused("SetActive")) return;
    if (activeSelf_ == value) return;
    bool was = activeInHierarchy();
    activeSelf_ = value;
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
    Engine& e = Engine::Get();
    if (building_ || !activeInHierarchy()) return;
    e.AwakeComponent(b);
    if (!b->IsDestroyed() && !IsDestroyed() && b->enabled && activeInHierarchy()) e.EnableBehaviour(b);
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
