#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {
// A number no other lambda binding of the process has.
inline std::uint64_t NextBindingId() {
    static std::atomic<std::uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace detail

template <class Sig>
class Delegate;

// One handler type for the whole code base. Identity is (target, method): two delegates bound to
// the same object and member function are equal. For a lambda the object is the closure, so each
// binding of a lambda is a handler of its own: its copies compare equal to it, and another binding
// of the same lambda expression (whatever it captured) does not. A delegate whose owner object has
// been destroyed is never called.
template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class C, class CR = C>
    Delegate(C* obj, R (CR::*method)(A...)) : target_(obj), method_(&typeid(method)) {
        static_assert(sizeof(method) <= sizeof(bytes_));
        std::memcpy(bytes_, &method, sizeof(method));
        fn_ = [obj, method](A... a) -> R { return (obj->*method)(std::forward<A>(a)...); };
        Own(obj);
    }
    template <class C, class CR = C>
    Delegate(const C* obj, R (CR::*method)(A...) const) : target_(obj), method_(&typeid(method)) {
        std::memcpy(bytes_, &method, sizeof(method));
        fn_ = [obj, method](A... a) -> R { return (obj->*method)(std::forward<A>(a)...); };
        Own(obj);
    }
    Delegate(R (*fn)(A...)) : method_(&typeid(fn)) {
        std::memcpy(bytes_, &fn, sizeof(fn));
        fn_ = fn;
    }
    // A lambda or other callable with an explicit owner key; the owner may be any pointer. Keep
    // the delegate to unsubscribe it later: a new binding is another handler.
    template <class K, class F,
              class = std::enable_if_t<!std::is_member_function_pointer_v<std::decay_t<F>> &&
                                       std::is_invocable_r_v<R, F&, A...>>>
    Delegate(K* owner, F&& f) : target_(owner), method_(&typeid(std::decay_t<F>)), fn_(std::forward<F>(f)) {
        const std::uint64_t binding = detail::NextBindingId();
        static_assert(sizeof(binding) <= sizeof(bytes_));
        std::memcpy(bytes_, &binding, sizeof(binding));
        Own(owner);
    }

    // Raw call: exceptions pass to the caller. A delegate with a destroyed owner does nothing.
    R operator()(A... a) const {
        if (!IsCallable()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return fn_(std::forward<A>(a)...);
    }
    // Callback-boundary call: a throw is logged and swallowed. Returns false when it threw.
    bool SafeInvoke(A... a) const {
        return Guard("a callback", OwnerObject(), [&] { (*this)(std::forward<A>(a)...); });
    }

    bool IsBound() const { return static_cast<bool>(fn_); }
    explicit operator bool() const { return IsBound(); }
    // Bound and not owned by a destroyed object.
    bool IsCallable() const { return fn_ && !(ownerToken_ && !ownerToken_->alive); }
    bool IsOwnerDestroyed() const { return ownerToken_ && !ownerToken_->alive; }
    const void* Target() const { return target_; }
    const Object* OwnerObject() const { return ownerToken_ && ownerToken_->alive ? owner_ : nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a.fn_ || !b.fn_) return !a.fn_ && !b.fn_;
        return a.target_ == b.target_ && a.method_ && b.method_ && *a.method_ == *b.method_ &&
               std::memcmp(a.bytes_, b.bytes_, sizeof(a.bytes_)) == 0;
    }

private:
    template <class K>
    void Own(K* owner) {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<K>>) {
            if (owner) {
                owner_ = owner;
                ownerToken_ = static_cast<const Object*>(owner)->Token();
            }
        }
    }

    const void* target_ = nullptr;
    const std::type_info* method_ = nullptr;
    alignas(void*) unsigned char bytes_[16] = {};
    std::function<R(A...)> fn_;
    const Object* owner_ = nullptr;
    std::shared_ptr<LifeToken> ownerToken_;
};

template <class C, class CR, class R, class... A>
Delegate(C*, R (CR::*)(A...)) -> Delegate<R(A...)>;
template <class C, class CR, class R, class... A>
Delegate(const C*, R (CR::*)(A...) const) -> Delegate<R(A...)>;
template <class R, class... A>
Delegate(R (*)(A...)) -> Delegate<R(A...)>;

using Action = Delegate<void()>;

// A multicast list: add and remove by identity, raised over a snapshot of the list as it stood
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
    // Adds only when the handler is not in the list yet.
    bool AddUnique(const Handler& h) {
        if (!h || Contains(h)) return false;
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

    std::shared_ptr<const std::vector<Handler>> Snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Handler>> list_;
};

}  // namespace engine
