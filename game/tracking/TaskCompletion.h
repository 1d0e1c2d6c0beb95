#pragma once
#include <coroutine>
#include <exception>
#include <string>
#include <type_traits>

#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

namespace Tolvo::CustomFirebase {

// A wait for a service's task, checked once a frame. The waiting frame stays in the engine's own
// queue, so a task still running when the engine shuts down takes nothing with it; awaiting the
// task itself would leave the waiter parked on the task, never resumed nor freed. The no-op
// continuation tells the task that its outcome is taken care of: the waiter reads it.
template <class T>
engine::WaitUntil Completion(engine::Task<T>& task) {
    if (!task.IsCompleted()) task.await_suspend(std::noop_coroutine());
    return engine::WaitUntil(task.AwaitCondition());
}

// Why a finished task did not complete; empty when it did.
template <class T>
std::string FailureText(const engine::Task<T>& task) {
    if (task.IsCompletedSuccessfully()) return {};
    try {
        if constexpr (std::is_void_v<T>) task.Wait();
        else (void)task.Result();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown failure";
}

}  // namespace Tolvo::CustomFirebase
