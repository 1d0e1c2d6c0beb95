#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {
// A number no other lambda binding of the process has.
inline std::uint64_t NextBindingId() {
    static std::atomic<std::uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}
// One address per type: a mutable variable, so no linker folds two of them into one.
template <class T>
struct TypeTag {
    static inline int id = 0;
};
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
}  // namespace detail

template <class Sig>
class Delegate;

// One handler type for the whole code base. Identity is (target, method): two delegates bound to
// the same object and member function are equal. For a lambda the object is the closure, so each
// binding of a lambda is a handler of its own: its copies compare equal to it, and another binding
// of the same lambda expression (whatever it captured) does not. A delegate whose owner object has
// been destroyed is never called.
//
// A call goes through a small table that knows the bound kind and type. An (object, method) pair,
// a function and a small lambda whose captures are plain values (a pointer or two) sit inside the
// delegate, so binding them allocates nothing; only a lambda whose captures own memory, or that is
// larger or mutable, lives on the heap, one closure per copy as with std::function.
template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class C, class CR = C>
    Delegate(C* obj, R (CR::*method)(A...)) {
        BindMethod(obj, method);
    }
    template <class C, class CR = C>
    Delegate(const C* obj, R (CR::*method)(A...) const) {
        BindMethod(obj, method);
    }
    Delegate(R (*fn)(A...)) {
        if (!fn) return;
        StoreBits(fn);
        ident_ = Tag<R (*)(A...)>();
        ops_ = FunctionOps();
    }
    // A lambda or other callable with an explicit owner key; the owner may be any pointer. Keep
    // the delegate to unsubscribe it later: a new binding is another handler.
    template <class K, class F,
              class = std::enable_if_t<!std::is_member_function_pointer_v<std::decay_t<F>> &&
                                       std::is_invocable_r_v<R, F&, A...>>>
    Delegate(K* owner, F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || detail::IsStdFunction<Fn>::value) {
            if (!f) return;  // an empty callable binds nothing
        }
        if constexpr (kFitsInline<Fn>) {
            ::new (static_cast<void*>(bits_)) Fn(std::forward<F>(f));
            ops_ = InlineOps<Fn>();
        } else {
            StoreBits(static_cast<void*>(new Fn(std::forward<F>(f))));
            ops_ = HeapOps<Fn>();
        }
        // Low bit set: a binding number, never a tag's address.
        ident_ = (detail::NextBindingId() << 1) | 1;
        target_ = owner;
        Own(owner);
    }

    Delegate(const Delegate& o) { CopyFrom(o); }
    Delegate(Delegate&& o) noexcept { MoveFrom(o); }
    Delegate& operator=(const Delegate& o) {
        if (this != &o) {
            Delegate copy(o);  // a throwing closure copy leaves this one as it was
            Reset();
            MoveFrom(copy);
        }
        return *this;
    }
    Delegate& operator=(Delegate&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    ~Delegate() { Reset(); }

    // Raw call: exceptions pass to the caller. A delegate with a destroyed owner does nothing.
    R operator()(A... a) const {
        if (!IsCallable()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return ops_->call(*this, std::forward<A>(a)...);
    }
    // Callback-boundary call: a throw is logged and swallowed. Returns false when it threw.
    bool SafeInvoke(A... a) const {
        return Guard("a callback", OwnerObject(), [&] { (*this)(std::forward<A>(a)...); });
    }

    bool IsBound() const { return ops_ != nullptr; }
    explicit operator bool() const { return IsBound(); }
    // Bound and not owned by a destroyed object.
    bool IsCallable() const { return ops_ && !IsOwnerDestroyed(); }
    bool IsOwnerDestroyed() const { return ownerToken_ && !ownerToken_->alive; }
    const void* Target() const { return target_; }
    const Object* OwnerObject() const { return ownerToken_ && ownerToken_->alive ? owner_ : nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a.ops_ || !b.ops_) return !a.ops_ && !b.ops_;
        if (a.target_ != b.target_ || a.ident_ != b.ident_) return false;
        // A binding number is the whole identity of a lambda; a method or function is its bits.
        return a.IsLambda() || std::memcmp(a.bits_, b.bits_, sizeof(a.bits_)) == 0;
    }

private:
    struct Ops {
        R (*call)(const Delegate&, A...);
        void* (*clone)(const void*);      // heap closures only
        void (*destroy)(void*) noexcept;  // heap closures only
    };
    static constexpr std::size_t kInlineSize = 16;

    template <class Fn>
    static constexpr bool kFitsInline = sizeof(Fn) <= kInlineSize && alignof(Fn) <= alignof(void*) &&
                                        std::is_trivially_copyable_v<Fn> &&
                                        std::is_invocable_r_v<R, const Fn&, A...>;

    template <class T>
    static std::uintptr_t Tag() {
        return reinterpret_cast<std::uintptr_t>(&detail::TypeTag<T>::id);
    }

    template <class C, class M>
    void BindMethod(C* obj, M method) {
        if (!method) return;
        StoreBits(method);
        ident_ = Tag<M>();
        target_ = obj;
        ops_ = MethodOps<C, M>();
        Own(obj);
    }
    template <class T>
    void StoreBits(const T& v) {
        static_assert(sizeof(T) <= kInlineSize && std::is_trivially_copyable_v<T>);
        std::memcpy(bits_, &v, sizeof(T));
    }
    template <class T>
    T LoadBits() const {
        T v;
        std::memcpy(&v, bits_, sizeof(T));
        return v;
    }

    // The call thunks, one per kind and bound type.
    template <class C, class M>
    static R CallMethod(const Delegate& d, A... a) {
        C* obj = static_cast<C*>(const_cast<void*>(d.target_));
        return (obj->*d.LoadBits<M>())(std::forward<A>(a)...);
    }
    static R CallFunction(const Delegate& d, A... a) { return d.LoadBits<R (*)(A...)>()(std::forward<A>(a)...); }
    template <class Fn>
    static R CallInline(const Delegate& d, A... a) {
        return Call(*std::launder(reinterpret_cast<const Fn*>(d.bits_)), std::forward<A>(a)...);
    }
    template <class Fn>
    static R CallHeap(const Delegate& d, A... a) {
        return Call(*static_cast<Fn*>(d.LoadBits<void*>()), std::forward<A>(a)...);
    }
    template <class Fn>
    static R Call(Fn& f, A... a) {
        if constexpr (std::is_void_v<R>) std::invoke(f, std::forward<A>(a)...);
        else return std::invoke(f, std::forward<A>(a)...);
    }
    template <class Fn>
    static void* Clone(const void* p) {
        return new Fn(*static_cast<const Fn*>(p));
    }
    template <class Fn>
    static void Destroy(void* p) noexcept {
        delete static_cast<Fn*>(p);
    }

    template <class C, class M>
    static const Ops* MethodOps() {
        static constexpr Ops ops{&CallMethod<C, M>, nullptr, nullptr};
        return &ops;
    }
    static const Ops* FunctionOps() {
        static constexpr Ops ops{&CallFunction, nullptr, nullptr};
        return &ops;
    }
    template <class Fn>
    static const Ops* InlineOps() {
        static constexpr Ops ops{&CallInline<Fn>, nullptr, nullptr};
        return &ops;
    }
    template <class Fn>
    static const Ops* HeapOps() {
        static constexpr Ops ops{&CallHeap<Fn>, &Clone<Fn>, &Destroy<Fn>};
        return &ops;
    }

    bool IsLambda() const { return (ident_ & 1) != 0; }

    template <class K>
    void Own(K* owner) {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<K>>) {
            if (owner) {
                owner_ = owner;
                ownerToken_ = static_cast<const Object*>(owner)->Token();
            }
        }
    }

    void CopyFrom(const Delegate& o) {
        if (o.ops_ && o.ops_->clone) StoreBits(o.ops_->clone(o.LoadBits<void*>()));
        else std::memcpy(bits_, o.bits_, sizeof(bits_));
        ops_ = o.ops_;
        target_ = o.target_;
        ident_ = o.ident_;
        owner_ = o.owner_;
        ownerToken_ = o.ownerToken_;
    }
    // Takes the source's closure over and leaves the source unbound, as a moved-from std::function.
    void MoveFrom(Delegate& o) noexcept {
        std::memcpy(bits_, o.bits_, sizeof(bits_));
        ops_ = o.ops_;
        target_ = o.target_;
        ident_ = o.ident_;
        owner_ = o.owner_;
        ownerToken_ = std::move(o.ownerToken_);
        o.Forget();
    }
    void Reset() noexcept {
        if (ops_ && ops_->destroy) ops_->destroy(LoadBits<void*>());
        Forget();
    }
    void Forget() noexcept {
        std::memset(bits_, 0, sizeof(bits_));
        ops_ = nullptr;
        target_ = nullptr;
        ident_ = 0;
        owner_ = nullptr;
        ownerToken_.reset();
    }

    const Ops* ops_ = nullptr;
    const void* target_ = nullptr;
    std::uintptr_t ident_ = 0;                      // a type tag's address, or a lambda's binding number
    alignas(void*) unsigned char bits_[kInlineSize] = {};  // method or function bits, a small closure, or a heap closure's address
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

}  // namespace engine
