#pragma once
#include <coroutine>
#include <exception>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

namespace Tolvo::CustomFirebase {

// A wait for a service's task that ends on any outcome without rethrowing a fault, checked once a
// frame: the caller reads the outcome itself. The no-op continuation tells the task that its
// outcome is taken care of, so a fault is not also logged as unobserved.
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

// The outcome line both remote-configuration managers write when a fetch ends.
template <class T>
void LogFetchOutcome(const engine::Task<T>& fetchTask) {
    if (fetchTask.IsCanceled()) engine::Log::Info("Fetch canceled.");
    else if (fetchTask.IsFaulted()) engine::Log::Info("Fetch encountered an error.");
    else if (fetchTask.IsCompleted()) engine::Log::Info("Fetch completed successfully!");
}

}  // namespace Tolvo::CustomFirebase
