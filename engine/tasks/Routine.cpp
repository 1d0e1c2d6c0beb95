#include "engine/tasks/Routine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"

namespace engine {

namespace detail {

WaitSpec MakeSpec(WaitForSeconds w) {
    WaitSpec s;
    if (w.seconds <= 0) {
        s.kind = WaitSpec::Kind::Frames;
        s.frame = Time::frameCount() + 1;
        return s;
    }
    s.kind = WaitSpec::Kind::Time;
    s.mode = w.mode;
    s.until = (w.mode == TimeMode::Game ? Time::timeAsDouble() : Time::unscaledTimeAsDouble()) + w.seconds;
    return s;
}

WaitSpec MakeSpec(NextFrame w) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Frames;
    s.frame = Time::frameCount() + std::max(1, w.count);
    return s;
}

WaitSpec MakeSpec(WaitForEndOfFrame) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::EndOfFrame;
    s.frame = Time::frameCount();
    return s;
}

WaitSpec MakeSpec(WaitUntil w) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Condition;
    s.condition = std::move(w.condition);
    return s;
}

WaitSpec MakeSpec(WaitWhile w) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Condition;
    s.condition = std::move(w.condition);
    s.negate = true;
    return s;
}

// Clock comparisons allow for the rounding of summed frame times.
constexpr double kTimeSlack = 1e-6;

bool SpecReady(const WaitSpec& s) {
    switch (s.kind) {
        case WaitSpec::Kind::None: return true;
        case WaitSpec::Kind::Frames: return Time::frameCount() >= s.frame;
        case WaitSpec::Kind::Time: {
            double now = s.mode == TimeMode::Game ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
            return now + kTimeSlack >= s.until;
        }
        case WaitSpec::Kind::Condition: {
            if (!s.condition) return true;
            bool v = s.condition();
            return s.negate ? !v : v;
        }
        case WaitSpec::Kind::EndOfFrame: return true;
    }
    return true;
}

void ScheduleTaskWait(WaitSpec spec, std::coroutine_handle<> h, const std::string* owner) {
    Engine::Get().ScheduleTaskWait(std::move(spec), h, owner);
}

void ReportTaskFailure(const TaskStateBase& state) {
    LogBoundaryException("an async task", nullptr, state.owner, state.error);
}

}  // namespace detail

// ---- routine promise ----

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.parent && p.record && !p.record->faulted && !p.record->stopRequested) {
        p.record->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A routine runs only while its host lives, so the host names it.
    LogBoundaryException("a routine", record ? record->host : nullptr, {}, std::current_exception());
    if (record) record->faulted = true;
}

bool Routine::promise_type::WaitAwaiter::await_ready() const noexcept {
    // A condition that already holds goes on at once; one that throws ends the routine, as it
    // does when it throws on a later frame.
    if (spec.kind != WaitSpec::Kind::Condition) return false;
    bool ready = false;
    if (!Guard("a routine's wait condition", p->record ? p->record->host : nullptr, [&] { ready = detail::SpecReady(spec); })) {
        if (p->record) p->record->stopRequested = true;
        return false;
    }
    return ready;
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    if (p->record) p->record->wait = std::move(spec);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) { return {this, detail::MakeSpec(w)}; }
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame w) { return {this, detail::MakeSpec(w)}; }
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame w) {
    return {this, detail::MakeSpec(w)};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    return {this, detail::MakeSpec(std::move(w))};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    return {this, detail::MakeSpec(std::move(w))};
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& cp = child.handle_.promise();
    cp.record = p->record;
    cp.parent = h;
    if (p->record) p->record->leaf = child.handle_;
    return child.handle_;
}

// ---- engine side ----

RoutineHandle Engine::StartRoutine(Behaviour* host, Routine routine) {
    if (IsNull(host)) {
        Log::Error("A routine could not be started: its host has been destroyed.");
        return {};
    }
    if (!routine.Valid()) return {};
    if (host->destroying_ || host->gameObject().dying_) {
        // A routine stops with its host; one started now would outlive it.
        Log::ErrorF("Coroutine couldn't be started because '{}' is being destroyed.", host->GetName());
        return {};
    }
    if (!host->gameObject().activeInHierarchy()) {
        Log::ErrorF("Coroutine couldn't be started because the game object '{}' is inactive!", host->GetName());
        return {};
    }
    auto rec = std::make_unique<RoutineRecord>();
    RoutineRecord* r = rec.get();
    r->id = nextRoutineId_++;
    r->host = host;
    r->root = std::move(routine);
    r->root.handle_.promise().record = r;
    r->leaf = r->root.handle_;
    routines_.push_back(std::move(rec));
    routineById_[r->id] = r;
    RoutineHandle handle{r->id};
    ResumeRoutine(*r);
    return handle;
}

void Engine::ResumeRoutine(RoutineRecord& r) {
    if (r.finished) return;
    r.wait = {};
    r.running = true;
    r.host->Pin();
    r.leaf.resume();
    r.running = false;
    Behaviour* host = r.host;
    if (r.root.handle_.done() || r.faulted || r.stopRequested) {
        r.finished = true;
        routineById_.erase(r.id);
        r.root.Reset();
        routineHoles_ = true;
    }
    host->Unpin();
}

void Engine::StopRoutine(uint64_t id) {
    auto it = routineById_.find(id);
    if (it == routineById_.end()) return;
    RoutineRecord* r = it->second;
    if (r->running) {
        r->stopRequested = true;  // ends once its current step returns
        return;
    }
    r->finished = true;
    routineById_.erase(it);
    r->root.Reset();
    routineHoles_ = true;
}

void Engine::StopRoutinesOf(Behaviour* host) {
    if (routineById_.empty()) return;
    // By index: ending a frame runs its locals' destructors, which may start other routines.
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->host == host && !routines_[i]->finished) StopRoutine(routines_[i]->id);
}

bool Engine::IsRoutineRunning(uint64_t id) const { return routineById_.count(id) > 0; }

void Engine::RunRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.finished || r.running || r.wait.kind == WaitSpec::Kind::EndOfFrame) continue;
        bool ready = false;
        if (!Guard("a routine's wait condition", r.host, [&] { ready = detail::SpecReady(r.wait); })) {
            StopRoutine(r.id);
            continue;
        }
        if (ready) ResumeRoutine(r);
    }
    CompactRoutines();
}

void Engine::RunEndOfFrameRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.finished || r.running || r.wait.kind != WaitSpec::Kind::EndOfFrame) continue;
        ResumeRoutine(r);
    }
    CompactRoutines();
}

void Engine::CompactRoutines() {
    if (!routineHoles_) return;
    routineHoles_ = false;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->finished; }),
                    routines_.end());
}

void Engine::ScheduleTaskWait(WaitSpec spec, std::coroutine_handle<> h, const std::string* owner) {
    taskWaits_.push_back({std::move(spec), h, owner});
}

void Engine::RunTaskWaits(bool endOfFrame) {
    if (taskWaits_.empty()) return;
    taskScratch_.clear();
    taskScratch_.swap(taskWaits_);
    for (size_t i = 0; i < taskScratch_.size(); ++i) {
        auto& w = taskScratch_[i];
        bool isEnd = w.spec.kind == WaitSpec::Kind::EndOfFrame;
        bool ready = false;
        if (isEnd == endOfFrame) {
            std::string_view owner = w.owner ? std::string_view(*w.owner) : std::string_view();
            if (!Guard("an async task's wait condition", owner, [&] { ready = detail::SpecReady(w.spec); }))
                ready = true;  // let the task go on rather than hang
        }
        if (!ready) {
            taskWaits_.push_back(std::move(w));
            continue;
        }
        auto h = w.h;
        w.h = {};
        h.resume();
    }
    taskScratch_.clear();
}

}  // namespace engine
