#pragma once
// The routine scheduler: steps routines and resumes suspended tasks, once a frame.
//
// Lifetime model.
// - A routine's frames belong to its record here, from Start until it ends; nobody else
//   destroys them. Its host is only named: the caller checks that the host is alive and active
//   before Start, and calls StopAllOf when the host is deactivated or destroyed.
// - A routine's first step runs inside Start. Later steps run in RunRoutines (a frame or time
//   wait, or a condition checked once a frame) or in RunEndOfFrameRoutines (an end-of-frame
//   wait); its host is pinned for the length of each step.
// - A routine ends when its root returns, when a step or a wait condition throws (logged), or
//   when it is stopped. A stop asked during the routine's own step takes effect when the step
//   returns. An ended record is dropped at the end of the phase.
// - A task owns its own frame; the scheduler only holds the handle of one suspended on a wait
//   and resumes it once in the frame the wait is met. DestroyTaskFrames, at shutdown, destroys
//   the frames still waiting, which ends them as cancelled.
// The scheduler knows nothing of the engine: its owner gives it the clocks and the pinning of a
// host, and one scheduler exists at a time (the one tasks' waits go to).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace engine {

class Behaviour;

// What the scheduler's owner lends it: the clock values waits are measured on, and the pinning
// that keeps a host's memory for the length of a step.
struct SchedulerHost {
    const long long* frame = nullptr;
    const double* gameTime = nullptr;
    const double* realTime = nullptr;
    void (*pin)(Behaviour* host) = nullptr;
    void (*unpin)(Behaviour* host) = nullptr;
};

struct RoutineRecord {
    uint64_t id = 0;
    Behaviour* host = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;  // innermost running routine
    WaitSpec wait;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool faulted = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(SchedulerHost host);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler that tasks' waits go to; null when none exists.
    static RoutineScheduler* Current();

    long long frame() const { return *host_.frame; }
    double Now(TimeMode mode) const { return mode == TimeMode::Game ? *host_.gameTime : *host_.realTime; }

    // Starts a routine on a host the caller found alive and active, and runs its first step.
    RoutineHandle Start(Behaviour* host, Routine routine);
    void Stop(uint64_t id);
    void StopAllOf(Behaviour* host);
    bool IsRunning(uint64_t id) const { return byId_.count(id) > 0; }

    // `owner` names the task in a log line; it lives in the task's state, as long as the frame.
    void ScheduleTaskWait(WaitSpec spec, std::coroutine_handle<> h, const std::string* owner = nullptr);

    // The frame's phases.
    void RunRoutines();
    void RunEndOfFrameRoutines();
    void RunTaskWaits(bool endOfFrame);

    // Shutdown: destroys the task frames still waiting, in up to `maxRounds` rounds (destroying
    // one may schedule another); whether there were any.
    bool DestroyTaskFrames(int maxRounds);
    // Shutdown: drops every routine, destroying its frames.
    void Clear();

private:
    struct TaskWaiter {
        WaitSpec spec;
        std::coroutine_handle<> h;
        const std::string* owner = nullptr;
    };

    void Resume(RoutineRecord& r);
    void Compact();

    SchedulerHost host_;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    std::unordered_map<uint64_t, RoutineRecord*> byId_;
    uint64_t nextId_ = 1;
    bool holes_ = false;

    std::vector<TaskWaiter> taskWaits_;
    std::vector<TaskWaiter> taskScratch_;
};

namespace detail {

// Logs what a routine, a task or a wait condition threw; `host` or `owner` names it. The engine
// installs the log line; until then it goes to the standard error.
using FaultReporter = void (*)(const char* what, const Behaviour* host, std::string_view owner, std::exception_ptr error);
void SetFaultReporter(FaultReporter reporter);
void ReportFault(const char* what, const Behaviour* host, std::string_view owner, std::exception_ptr error);

// Runs `f`; what it throws is reported and goes no further. Returns false when it threw.
template <class F>
bool Contain(const char* what, const Behaviour* host, std::string_view owner, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ReportFault(what, host, owner, std::current_exception());
    }
    return false;
}

}  // namespace detail

}  // namespace engine
