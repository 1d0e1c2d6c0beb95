#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/tasks/Waits.h"

namespace engine {

class Behaviour;
struct RoutineRecord;

// A routine: a coroutine stepped by the engine on a host component. Its first step runs when it
// is started; it ends when it returns, is stopped, or its host is deactivated or destroyed.
class Routine {
public:
    struct promise_type : detail::AwaitTransforms<promise_type> {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> parent;  // the routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // A routine is resumed only by its scheduler: what it awaits is checked once a frame.
        static constexpr bool kAwaitsDirectly = false;
        struct WaitAwaiter {
            promise_type* p;
            WaitSpec spec;
            bool await_ready() const noexcept;
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        WaitAwaiter MakeAwaiter(WaitSpec spec) { return {this, std::move(spec)}; }

        using detail::AwaitTransforms<promise_type>::await_transform;
        WaitAwaiter await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
        struct NestedAwaiter;
        NestedAwaiter await_transform(Routine&& r);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    friend class Behaviour;
    friend struct promise_type::NestedAwaiter;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// Awaiting a routine runs it nested, on the same host; the outer one goes on when it ends.
struct Routine::promise_type::NestedAwaiter {
    promise_type* p;
    Routine child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
inline Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& r) {
    return NestedAwaiter{this, std::move(r)};
}

// Names one running routine; stale once it has ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
