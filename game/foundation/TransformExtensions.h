#pragma once
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tolvo::Utils {

// A parent's direct children, read one at a time as the walk goes (lazy, in order).
class ChildSequence {
public:
    explicit ChildSequence(engine::Transform& parent) : parent_(&parent) {}
    class iterator {
    public:
        using value_type = engine::Transform*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(engine::Transform* parent, int index) : parent_(parent), index_(index) {}
        engine::Transform* operator*() const { return parent_->GetChild(index_); }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        void operator++(int) { ++index_; }
        bool operator==(std::default_sentinel_t) const { return !parent_ || index_ >= parent_->childCount(); }

    private:
        engine::Transform* parent_ = nullptr;
        int index_ = 0;
    };
    iterator begin() const { return iterator(parent_, 0); }
    std::default_sentinel_t end() const { return {}; }

private:
    engine::Transform* parent_;
};

class TransformExtensions {
public:
    static ChildSequence Children(engine::Transform& parent) { return ChildSequence(parent); }

    // Calls `action` on each direct child from the last to the first, so the action may destroy
    // the child it is given.
    template <class F>
    static void ForEveryChild(engine::Transform& parent, F&& action) {
        for (int i = parent.childCount() - 1; i >= 0; --i) {
            if (i >= parent.childCount()) continue;  // the action removed more than its own child
            action(parent.GetChild(i));
        }
    }
    template <class F>
    static void PerformActionOnChildren(engine::Transform& parent, F&& action) {
        ForEveryChild(parent, std::forward<F>(action));
    }

    // Destroys every direct child's object at the end of the frame.
    static void DestroyChildren(engine::Transform& parent);
    // Destroys every direct child's object at once.
    static void DestroyChildrenImmediate(engine::Transform& parent);
    static void EnableChildren(engine::Transform& parent);
    static void DisableChildren(engine::Transform& parent);
    // World position zero, no local rotation, local scale one.
    static void Reset(engine::Transform& transform);
};

}  // namespace Tolvo::Utils
