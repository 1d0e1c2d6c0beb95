#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// The one handler list: add and remove by identity, raised over a snapshot of the list as it stood
// when the raise began. Safe to change from any thread; a raise takes no heap allocation.
template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    Event() = default;
    Event(const Event& o) : list_(o.Snapshot()) {}
    Event& operator=(const Event& o) {
        auto s = o.Snapshot();
        std::lock_guard lock(mutex_);
        list_ = std::move(s);
        return *this;
    }

    void Add(const Handler& h) {
        if (!h) return;
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<std::vector<Handler>>(list_ ? *list_ : std::vector<Handler>{});
        next->push_back(h);
        list_ = std::move(next);
    }
    // Adds only when the handler is not in the list yet. Handlers of destroyed owners go first: a
    // new owner that took a destroyed one's place in memory is not its duplicate.
    bool AddUnique(const Handler& h) {
        if (!h) return false;
        RemoveDestroyed();
        if (Contains(h)) return false;
        Add(h);
        return true;
    }
    // Removes the last matching entry, as multicast delegates do.
    bool Remove(const Handler& h) {
        std::lock_guard lock(mutex_);
        if (!list_) return false;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == h) {
                auto next = std::make_shared<std::vector<Handler>>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return true;
            }
        }
        return false;
    }
    // Removes every matching entry; returns how many went.
    int RemoveAll(const Handler& h) {
        std::lock_guard lock(mutex_);
        if (!list_) return 0;
        auto next = std::make_shared<std::vector<Handler>>();
        next->reserve(list_->size());
        int removed = 0;
        for (auto& x : *list_) {
            if (x == h) ++removed;
            else next->push_back(x);
        }
        if (removed) list_ = next->empty() ? nullptr : std::move(next);
        return removed;
    }
    // Drops the handlers whose owner object has been destroyed; returns how many went.
    int RemoveDestroyed() {
        std::lock_guard lock(mutex_);
        if (!list_) return 0;
        auto next = std::make_shared<std::vector<Handler>>();
        next->reserve(list_->size());
        for (auto& x : *list_)
            if (!x.IsOwnerDestroyed()) next->push_back(x);
        int removed = static_cast<int>(list_->size() - next->size());
        if (removed) list_ = next->empty() ? nullptr : std::move(next);
        return removed;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        list_.reset();
    }
    bool Contains(const Handler& h) const {
        auto s = Snapshot();
        if (!s) return false;
        for (auto& x : *s)
            if (x == h) return true;
        return false;
    }
    size_t Count() const {
        auto s = Snapshot();
        return s ? s->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

    // Calls every handler in order; a throwing handler is logged and the raise goes on.
    void Invoke(A... a) const {
        auto s = Snapshot();
        if (!s) return;
        for (auto& h : *s) h.SafeInvoke(a...);
    }
    // Calls every handler in order; the first throw ends the raise and reaches the caller.
    void InvokeRaw(A... a) const {
        auto s = Snapshot();
        if (!s) return;
        for (auto& h : *s) h(a...);
    }
    // Calls from last to first, with throws passed to the caller.
    void InvokeReverseRaw(A... a) const {
        auto s = Snapshot();
        if (!s) return;
        for (size_t i = s->size(); i-- > 0;) (*s)[i](a...);
    }

    Event& operator+=(const Handler& h) { Add(h); return *this; }
    Event& operator-=(const Handler& h) { Remove(h); return *this; }

    // The list as it stands now; it never changes afterwards.
    std::shared_ptr<const std::vector<Handler>> Snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Handler>> list_;
};

}  // namespace engine
