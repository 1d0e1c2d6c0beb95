#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/Waits.h"

namespace engine {

class AsyncOperation;

enum class TaskStatus { Running, Completed, Faulted, Canceled };

// Thrown inside a task to end it as cancelled.
struct OperationCanceled : std::runtime_error {
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

namespace detail {

struct TaskStateBase {
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> continuations;
    std::string owner;  // for the log line of an unobserved failure
    bool observed = false;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// The engine's queue of task waits, resumed in the frame's routine phase.
void ScheduleTaskWait(WaitSpec spec, std::coroutine_handle<> h);
void ReportTaskFailure(const TaskStateBase& state);
// Fills in the clock or frame to reach.
WaitSpec MakeSpec(WaitForSeconds w);
WaitSpec MakeSpec(NextFrame w);
WaitSpec MakeSpec(WaitForEndOfFrame w);
WaitSpec MakeSpec(WaitUntil w);
WaitSpec MakeSpec(WaitWhile w);
bool SpecReady(const WaitSpec& s);

struct PinHolder {
    Object* pinned = nullptr;
    ~PinHolder() {
        if (pinned) pinned->Unpin();
    }
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    PinHolder pin;

    TaskPromiseBase() = default;
    ~TaskPromiseBase() {
        // A frame destroyed before its end (engine shutdown) ends as cancelled, and so do the
        // tasks awaiting it: they can never resume, and nothing else would free their frames.
        if (state->status != TaskStatus::Running) return;
        state->status = TaskStatus::Canceled;
        auto waiting = std::move(state->continuations);
        state->continuations.clear();
        for (auto h : waiting) h.destroy();
    }
    // A member coroutine gets its object first: keep that object's memory while the task runs.
    template <class Self, class... Rest>
    TaskPromiseBase(Self& self, Rest&...) {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<Self>>) {
            auto* o = const_cast<Object*>(static_cast<const Object*>(&self));
            o->Pin();
            pin.pinned = o;
            state->owner = o->GetName();
        }
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto state = h.promise().state;  // keep it past the frame
            h.destroy();
            auto conts = std::move(state->continuations);
            state->continuations.clear();
            if (conts.empty()) {
                if (state->status == TaskStatus::Faulted && !state->observed) ReportTaskFailure(*state);
                return std::noop_coroutine();
            }
            for (size_t i = 1; i < conts.size(); ++i) conts[i].resume();
            return conts[0];
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        try {
            throw;
        } catch (const OperationCanceled&) {
            state->status = TaskStatus::Canceled;
        } catch (...) {
            state->status = TaskStatus::Faulted;
            state->error = std::current_exception();
        }
    }

    struct WaitAwaiter {
        WaitSpec spec;
        bool await_ready() const { return spec.kind != WaitSpec::Kind::Frames && spec.kind != WaitSpec::Kind::EndOfFrame &&
                                           SpecReady(spec); }
        void await_suspend(std::coroutine_handle<> h) { ScheduleTaskWait(std::move(spec), h); }
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds w) { return {MakeSpec(w)}; }
    WaitAwaiter await_transform(NextFrame w) { return {MakeSpec(w)}; }
    WaitAwaiter await_transform(WaitForEndOfFrame w) { return {MakeSpec(w)}; }
    WaitAwaiter await_transform(WaitUntil w) { return {MakeSpec(std::move(w))}; }
    WaitAwaiter await_transform(WaitWhile w) { return {MakeSpec(std::move(w))}; }
    template <class A>
        requires(requires(A& a) { a.AwaitCondition(); } && !requires(A& a) { a.await_ready(); })
    WaitAwaiter await_transform(A&& a) { return {MakeSpec(WaitUntil(a.AwaitCondition()))}; }
    // Tasks and other true awaitables pass through.
    template <class A>
        requires requires(A& a) { a.await_ready(); }
    A&& await_transform(A&& a) { return std::forward<A>(a); }
};

}  // namespace detail

// An asynchronous operation on the main thread. It starts at once, returns to its caller at its
// first wait, and runs to its end even when nobody keeps the Task; its failure is then logged.
template <class T = void>
class Task {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        using detail::TaskPromiseBase<T>::TaskPromiseBase;
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
            this->state->status = TaskStatus::Completed;
        }
    };

    Task() = default;
    bool valid() const { return state_ != nullptr; }
    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Canceled; }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The value; throws when the task failed or has not finished.
    const T& Result() const {
        Check();
        return *state_->value;
    }
    // Lets it run on its own; a failure is logged.
    void Forget() {}
    std::function<bool()> AwaitCondition() const {
        auto s = state_;
        return [s] { return !s || s->status != TaskStatus::Running; };
    }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) { state_->continuations.push_back(h); }
    T await_resume() const {
        Check();
        return *state_->value;
    }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}
    void Check() const {
        if (!state_) throw std::logic_error("Task has no operation.");
        state_->observed = true;
        if (state_->status == TaskStatus::Faulted) std::rethrow_exception(state_->error);
        if (state_->status == TaskStatus::Canceled) throw OperationCanceled();
        if (state_->status == TaskStatus::Running) throw std::logic_error("Task has not finished.");
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class Task<void> {
public:
    struct promise_type : detail::TaskPromiseBase<void> {
        using detail::TaskPromiseBase<void>::TaskPromiseBase;
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->status = TaskStatus::Completed; }
    };

    Task() = default;
    bool valid() const { return state_ != nullptr; }
    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Canceled; }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    void Forget() {}
    std::function<bool()> AwaitCondition() const {
        auto s = state_;
        return [s] { return !s || s->status != TaskStatus::Running; };
    }
    // A task that is already complete.
    static Task CompletedTask() {
        auto s = std::make_shared<detail::TaskState<void>>();
        s->status = TaskStatus::Completed;
        return Task(s);
    }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) { state_->continuations.push_back(h); }
    void await_resume() const { Check(); }
    void Wait() const { Check(); }

private:
    explicit Task(std::shared_ptr<detail::TaskState<void>> s) : state_(std::move(s)) {}
    void Check() const {
        if (!state_) return;
        state_->observed = true;
        if (state_->status == TaskStatus::Faulted) std::rethrow_exception(state_->error);
        if (state_->status == TaskStatus::Canceled) throw OperationCanceled();
    }
    std::shared_ptr<detail::TaskState<void>> state_;
};

}  // namespace engine
