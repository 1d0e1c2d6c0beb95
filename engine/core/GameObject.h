#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scratch.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An object in a scene: a name, a transform, components in order, an active flag.
class GameObject final : public Object {
public:
    // Creates an object under `parent` (or at the root of the scene being built, else of the
    // active scene). `TTransform` lets UI objects carry a rect transform.
    template <class TTransform = Transform>
    static GameObject& Create(std::string name = "New Game Object", Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        auto* go = new GameObject(std::move(name));
        go->Init(new TTransform(), parent);
        return *go;
    }
    // The first active object with that name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);

    std::string name;
    int layer = 0;
    int hideFlags = 0;  // kept for content; has no effect
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    // Kept up to date on every activation and move, so asking costs nothing however deep the tree.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
        if (Refused("AddComponent")) throw std::logic_error("AddComponent on a destroyed object");
        T* c = new T(std::forward<Args>(args)...);
        Attach(c);
        return *c;
    }
    template <class T> T* GetComponent() const {
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T> bool TryGetComponent(T*& out) const { out = GetComponent<T>(); return out != nullptr; }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        WalkTree(includeInactive, [&](const GameObject& g) { return (found = g.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (includeInactive || t->gameObject().activeInHierarchy())
                if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = transform_; t; t = t->parent())
            if (includeInactive || t->gameObject().activeInHierarchy()) t->gameObject().CollectOwn(out);
        return out;
    }
    const std::vector<Component*>& components() const { return components_; }

    std::string GetName() const override { return name; }

    // True, with an error logged, when this object is gone: engine operations refuse it.
    bool Refused(const char* operation) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string n);
    ~GameObject() override;
    void Init(Transform* t, Transform* parent);
    void Attach(Component* c);

    template <class T> void CollectOwn(std::vector<T*>& out) const {
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) out.push_back(t);
    }
    template <class T> void CollectChildren(std::vector<T*>& out, bool includeInactive) const {
        WalkTree(includeInactive, [&](const GameObject& g) {
            g.CollectOwn(out);
            return false;
        });
    }
    // Visits this object and its descendants in hierarchy order (inactive ones only when asked)
    // until `visit` returns true; an explicit stack, so depth costs no call stack.
    template <class F> void WalkTree(bool includeInactive, F&& visit) const {
        Scratch<const GameObject*> stack;
        stack->push_back(this);
        while (!stack->empty()) {
            const GameObject* g = stack->back();
            stack->pop_back();
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (visit(*g)) return;
            const auto& kids = g->transform_->children();
            for (size_t i = kids.size(); i-- > 0;) stack->push_back(&kids[i]->gameObject());
        }
    }
    void RefreshActiveInHierarchy();

    Transform* transform_ = nullptr;
    std::vector<Component*> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dying_ = false;  // its tree is being destroyed: OnDisable and OnDestroy are running
    bool building_ = false;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool i) const { return gameObject_->GetComponentInChildren<T>(i); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool i) const {
    return gameObject_->GetComponentsInChildren<T>(i);
}
template <class T> T* Component::GetComponentInParent(bool i) const { return gameObject_->GetComponentInParent<T>(i); }
template <class T> std::vector<T*> Component::GetComponentsInParent(bool i) const {
    return gameObject_->GetComponentsInParent<T>(i);
}

}  // namespace engine
