#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale in a parent-child hierarchy. Local Euler angles read back exactly as
// they were set; world values are derived from the parent chain.
class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Find(std::string_view childName) const;  // a direct child by name, inactive included
    void DetachChildren();

    Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void localEulerAngles(Vector3 e);
    Quaternion localRotation() const { return Quaternion::Euler(localEuler_); }
    void localRotation(Quaternion q) { localEulerAngles(q.eulerAngles()); }
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 s);

    Vector3 position() const;
    void position(Vector3 p);
    Quaternion rotation() const;
    void rotation(Quaternion q);
    Vector3 eulerAngles() const;
    void eulerAngles(Vector3 e);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 dir) const { return rotation() * dir; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    void Translate(Vector3 d) { position(position() + d); }
    void Rotate(Vector3 euler) { localEulerAngles(localEuler_ + euler); }

    // Bumped on every change of this transform or any ancestor; lets caches notice a move.
    uint64_t version() const;

protected:
    // A transform's own change; subclasses (layout) hook in here.
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    void Touch();
    // Point and vector mapping of this transform alone (not its parents).
    Vector3 LocalToParent(Vector3 p) const;
    Vector3 ParentToLocal(Vector3 p) const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
};

}  // namespace engine
