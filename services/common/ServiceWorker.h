#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "services/common/ServicesConfig.h"

namespace services {

// The thread the stand-ins' SDK callbacks come from. Jobs fall due on the engine's real clock
// (the virtual clock under a stepped engine, never the wall clock); at the start of every frame,
// before the main-thread dispatcher drains, the frame hands the due jobs to the worker and waits
// for it, so whatever they post to the main thread runs in that same frame. Jobs run in the
// order they fall due, ties in the order they were scheduled. Jobs for the main thread run there
// at the same point, in the same order. A job scheduled while the due ones run waits for the next
// frame. The queue and the worker go with the engine (joined at its shutdown).
class ServiceWorker {
public:
    using Job = std::function<void()>;

    // Runs `job` once `seconds` of real time have passed (zero or less: at the next frame).
    static uint64_t After(double seconds, CallbackThread thread, Job job);
    // Runs `job` once the real clock reads `realTime` or more.
    static uint64_t At(double realTime, CallbackThread thread, Job job);
    // Takes a job out before it runs; false when it has run or is unknown.
    static bool Cancel(uint64_t id);
    static size_t Pending();
    // True on the worker thread, while it runs jobs.
    static bool IsWorkerThread();
};

}  // namespace services
