#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
uint64_t versionCounter = 0;

// 1/s, or 0 when an axis is flattened, so mapping back never produces NaN.
float SafeInverse(float s) { return std::fabs(s) < 1e-12f ? 0.f : 1.f / s; }

bool HasNoRotation(const Transform* t) {
    for (; t; t = t->parent())
        if (t->localEulerAngles() != Vector3{}) return false;
    return true;
}
}  // namespace

void Transform::Touch() {
    version_ = ++versionCounter;
    OnTransformChanged();
}

uint64_t Transform::version() const {
    uint64_t v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->version_;
    return v;
}

void Transform::localPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::localEulerAngles(Vector3 e) {
    localEuler_ = e;
    Touch();
}

void Transform::localScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::LocalToParent(Vector3 p) const {
    Vector3 scaled = Vector3::Scale(p, localScale_);
    Vector3 rotated = localEuler_ == Vector3{} ? scaled : localRotation() * scaled;
    return rotated + localPosition_;
}

Vector3 Transform::ParentToLocal(Vector3 p) const {
    Vector3 d = p - localPosition_;
    Vector3 unrotated = localEuler_ == Vector3{} ? d : localRotation().Inverse() * d;
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_) p = t->LocalToParent(p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Walk from the root down to this transform.
    const Transform* chain[64];
    int n = 0;
    std::vector<const Transform*> deep;
    for (const Transform* t = this; t; t = t->parent_) {
        if (n < 64) chain[n++] = t;
        else deep.push_back(t);
    }
    Vector3 p = world;
    for (auto it = deep.rbegin(); it != deep.rend(); ++it) p = (*it)->ParentToLocal(p);
    for (int i = n - 1; i >= 0; --i) p = chain[i]->ParentToLocal(p);
    return p;
}

Vector3 Transform::TransformVector(Vector3 v) const {
    return TransformPoint(v) - TransformPoint(Vector3{});
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return InverseTransformPoint(v) - InverseTransformPoint(Vector3{});
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::position(Vector3 p) { localPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
    Quaternion q = localRotation();
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation() * q;
    return q;
}

void Transform::rotation(Quaternion q) {
    if (parent_) q = parent_->rotation().Inverse() * q;
    localEulerAngles(q.eulerAngles());
}

Vector3 Transform::eulerAngles() const {
    if (HasNoRotation(parent_)) return localEuler_;
    return rotation().eulerAngles();
}

void Transform::eulerAngles(Vector3 e) {
    if (HasNoRotation(parent_)) localEulerAngles(e);
    else rotation(Quaternion::Euler(e));
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::ErrorF("Transform child out of bounds: {} has {} children, asked for {}.", GetName(), childCount(), index);
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    for (auto* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        auto it = std::find(list.begin(), list.end(), this);
        return static_cast<int>(it - list.begin());
    }
    if (auto* s = gameObject().scene()) {
        const auto& roots = s->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find(list.begin(), list.end(), this);
        if (it == list.end()) return;
        list.erase(it);
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
        parent_->Touch();
        return;
    }
    if (Scene* s = gameObject().scene()) {
        auto& roots = const_cast<std::vector<GameObject*>&>(s->GetRootGameObjects());
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        if (it == roots.end()) return;
        roots.erase(it);
        index = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + index, &gameObject());
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject& go = gameObject();
    if (go.IsDestroyed()) {
        go.Refused("SetParent");
        return;
    }
    if (go.dying_) {
        // Taken out of its dying tree it would outlive the memory it is freed with.
        Log::ErrorF("SetParent refused: the object '{}' is being destroyed.", go.name);
        return;
    }
    if (newParent && newParent->IsChildOf(this)) {
        Log::ErrorF("Cannot make {} a child of its own descendant {}.", go.name, newParent->GetName());
        return;
    }
    if (newParent && newParent->gameObject().IsDestroyed()) {
        newParent->gameObject().Refused("SetParent");
        return;
    }
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Quaternion worldRot = rotation();
    bool keepEulerExact = HasNoRotation(parent_) && HasNoRotation(newParent);
    Vector3 worldScale = lossyScale();
    bool wasActive = go.activeInHierarchy();

    Engine& e = Engine::Get();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_->Touch();
    } else {
        e.RemoveRoot(go);
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        newParent->Touch();
        if (newParent->gameObject().scene() != go.scene()) e.MoveToScene(go, newParent->gameObject().scene());
    } else {
        e.AddRoot(go);
    }
    go.RefreshActiveInHierarchy();

    if (worldPositionStays) {
        position(worldPos);
        if (keepEulerExact) localEulerAngles(worldEuler);
        else rotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        localScale({worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y), worldScale.z * SafeInverse(ps.z)});
    }
    Touch();

    bool isActive = go.activeInHierarchy();
    if (wasActive && !isActive) e.DeactivateTree(go);
    else if (!wasActive && isActive) e.ActivateTree(go);
}

}  // namespace engine
