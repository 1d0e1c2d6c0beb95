#include "engine/tasks/Routine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/tasks/RoutineScheduler.h"
#include "engine/tasks/Task.h"

namespace engine {

namespace detail {
namespace {

// The clocks of the running scheduler; before one exists, time and frames stand at zero.
long long FrameNow() {
    auto* s = RoutineScheduler::Current();
    return s ? s->frame() : 0;
}
double TimeNow(TimeMode mode) {
    auto* s = RoutineScheduler::Current();
    return s ? s->Now(mode) : 0;
}

}  // namespace

WaitSpec MakeSpec(WaitForSeconds w) {
    WaitSpec s;
    if (w.seconds <= 0) {
        s.kind = WaitSpec::Kind::Frames;
        s.frame = FrameNow() + 1;
        return s;
    }
    s.kind = WaitSpec::Kind::Time;
    s.mode = w.mode;
    s.until = TimeNow(w.mode) + w.seconds;
    return s;
}

WaitSpec MakeSpec(NextFrame w) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Frames;
    s.frame = FrameNow() + std::max(1, w.count);
    return s;
}

WaitSpec MakeSpec(WaitForEndOfFrame) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::EndOfFrame;
    s.frame = FrameNow();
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
        case WaitSpec::Kind::Frames: return FrameNow() >= s.frame;
        case WaitSpec::Kind::Time: {
            double now = TimeNow(s.mode);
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
    auto* s = RoutineScheduler::Current();
    if (!s) throw std::logic_error("No Engine exists.");
    s->ScheduleTaskWait(std::move(spec), h, owner);
}

void ReportTaskFailure(const TaskStateBase& state) { ReportFault("an async task", nullptr, state.owner, state.error); }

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
    detail::ReportFault("a routine", record ? record->host : nullptr, {}, std::current_exception());
    if (record) record->faulted = true;
}

bool Routine::promise_type::WaitAwaiter::await_ready() const noexcept {
    // A condition that already holds goes on at once; one that throws ends the routine, as it
    // does when it throws on a later frame.
    if (spec.kind != WaitSpec::Kind::Condition) return false;
    bool ready = false;
    if (!detail::Contain("a routine's wait condition", p->record ? p->record->host : nullptr, {},
                         [&] { ready = detail::SpecReady(spec); })) {
        if (p->record) p->record->stopRequested = true;
        return false;
    }
    return ready;
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    if (p->record) p->record->wait = std::move(spec);
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& cp = child.handle_.promise();
    cp.record = p->record;
    cp.parent = h;
    if (p->record) p->record->leaf = child.handle_;
    return child.handle_;
}

}  // namespace engine
