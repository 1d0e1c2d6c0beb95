#pragma once
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/tasks/Waits.h"

namespace engine {

class AsyncOperation;

enum class TaskStatus { Running, Completed, Faulted, Canceled };

// Thrown inside a task to end it as cancelled.
struct OperationCanceled : std::runtime_error {
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

template <class T>
class Task;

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

// The engine's queue of task waits, resumed in the frame's routine phase; `owner` names the task.
void ScheduleTaskWait(WaitSpec spec, std::coroutine_handle<> h, const std::string* owner);
void ReportTaskFailure(const TaskStateBase& state);

// An engine object (anything that pins its memory and has a name).
template <class T>
concept PinnableOwner = requires(T& t) {
    t.Pin();
    t.Unpin();
    { t.GetName() } -> std::convertible_to<std::string>;
};

struct PinHolder {
    void* pinned = nullptr;
    void (*unpin)(void*) = nullptr;
    ~PinHolder() {
        if (pinned) unpin(pinned);
    }
};

template <class T>
struct TaskPromiseBase : AwaitTransforms<TaskPromiseBase<T>> {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    PinHolder pin;

    TaskPromiseBase() = default;
    ~TaskPromiseBase() {
        // A frame destroyed before its end (engine shutdown) ends as cancelled, and so do the tasks
        // awaiting it: they can never resume, and their frames and pins would stay for ever.
        if (state->status != TaskStatus::Running) return;
        state->status = TaskStatus::Canceled;
        auto waiting = std::move(state->continuations);
        state->continuations.clear();
        for (auto h : waiting) h.destroy();
    }
    // A member coroutine gets its object first: keep that object's memory while the task runs.
    template <class Self, class... Rest>
    TaskPromiseBase(Self& self, Rest&...) {
        using Owner = std::remove_cv_t<Self>;
        if constexpr (PinnableOwner<Owner>) {
            auto* o = const_cast<Owner*>(&self);
            o->Pin();
            pin.pinned = o;
            pin.unpin = [](void* p) { static_cast<Owner*>(p)->Unpin(); };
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

    // A task resumes from the end of what it awaits, so a task or operation is awaited directly.
    static constexpr bool kAwaitsDirectly = true;
    struct WaitAwaiter {
        WaitSpec spec;
        const std::string* owner = nullptr;
        bool await_ready() const { return spec.kind != WaitSpec::Kind::Frames && spec.kind != WaitSpec::Kind::EndOfFrame &&
                                           SpecReady(spec); }
        void await_suspend(std::coroutine_handle<> h) { ScheduleTaskWait(std::move(spec), h, owner); }
        void await_resume() const noexcept {}
    };
    WaitAwaiter MakeAwaiter(WaitSpec spec) { return {std::move(spec), &state->owner}; }
};

// Only the end of the body differs for a task without a value.
template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    using TaskPromiseBase<T>::TaskPromiseBase;
    Task<T> get_return_object() { return Task<T>(this->state); }
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
        this->state->status = TaskStatus::Completed;
    }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    using TaskPromiseBase<void>::TaskPromiseBase;
    Task<void> get_return_object();
    void return_void() { this->state->status = TaskStatus::Completed; }
};

}  // namespace detail

// An asynchronous operation on the main thread. It starts at once, returns to its caller at its
// first wait, and runs to its end even when nobody keeps the Task; its failure is then logged.
template <class T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    bool valid() const { return state_ != nullptr; }
    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Canceled; }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The value; throws when the task failed or has not finished.
    const auto& Result() const
        requires(!std::is_void_v<T>)
    {
        Check();
        return *state_->value;
    }
    // Throws what the task failed with; for a task without a value.
    void Wait() const
        requires std::is_void_v<T>
    {
        Check();
    }
    // A task that is already complete.
    static Task CompletedTask()
        requires std::is_void_v<T>
    {
        auto s = std::make_shared<detail::TaskState<void>>();
        s->status = TaskStatus::Completed;
        return Task(s);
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
        if constexpr (!std::is_void_v<T>) return *state_->value;
    }

private:
    friend struct detail::TaskPromise<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}
    void Check() const {
        // Awaiting an empty task without a value goes straight on; one with a value has none to give.
        if (!state_) {
            if constexpr (std::is_void_v<T>) return;
            else throw std::logic_error("Task has no operation.");
        }
        state_->observed = true;
        if (state_->status == TaskStatus::Faulted) std::rethrow_exception(state_->error);
        if (state_->status == TaskStatus::Canceled) throw OperationCanceled();
        if (state_->status == TaskStatus::Running) throw std::logic_error("Task has not finished.");
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

inline Task<void> detail::TaskPromise<void>::get_return_object() { return Task<void>(state); }

}  // namespace engine
