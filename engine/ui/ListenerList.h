#pragma once
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// The listener list of a UI event (a button's click, a toggle's change, an event-trigger entry):
// listeners run in the order they were added, the same listener may be added more than once,
// removal takes out every entry equal to the given one, and a raise runs over the list as it
// stood when the raise began. A throwing listener is logged and the raise goes on.
template <class... A>
class ListenerList {
public:
    using Listener = Delegate<void(A...)>;

    void AddListener(const Listener& l) {
        if (!l) return;
        auto next = std::make_shared<std::vector<Listener>>(list_ ? *list_ : std::vector<Listener>{});
        next->push_back(l);
        list_ = std::move(next);
    }
    // Removes every entry equal to `l`; returns how many went.
    int RemoveListener(const Listener& l) {
        if (!list_) return 0;
        auto next = std::make_shared<std::vector<Listener>>();
        next->reserve(list_->size());
        int removed = 0;
        for (auto& x : *list_) {
            if (x == l) ++removed;
            else next->push_back(x);
        }
        if (removed) list_ = next->empty() ? nullptr : std::move(next);
        return removed;
    }
    void RemoveAllListeners() { list_.reset(); }

    int Count() const { return list_ ? static_cast<int>(list_->size()) : 0; }
    bool HasAny() const { return Count() > 0; }
    bool Contains(const Listener& l) const {
        if (!list_) return false;
        for (auto& x : *list_)
            if (x == l) return true;
        return false;
    }

    // The list as it stands now; it never changes afterwards.
    std::shared_ptr<const std::vector<Listener>> Snapshot() const { return list_; }

    void Invoke(A... a) const {
        auto snapshot = list_;  // the raise keeps its list even if a listener changes ours
        if (!snapshot) return;
        for (auto& l : *snapshot) l.SafeInvoke(a...);
    }

private:
    std::shared_ptr<const std::vector<Listener>> list_;
};

}  // namespace engine
