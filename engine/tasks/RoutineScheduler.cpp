#include "engine/tasks/RoutineScheduler.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/tasks/Task.h"

namespace engine {

namespace {

RoutineScheduler* current = nullptr;

void ReportToStandardError(const char* what, const Behaviour*, std::string_view owner, std::exception_ptr error) {
    std::string message = "unknown exception";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "Exception in %s of '%.*s': %s\n", what, static_cast<int>(owner.size()), owner.data(),
                 message.c_str());
}

detail::FaultReporter reporter = &ReportToStandardError;

}  // namespace

namespace detail {

void SetFaultReporter(FaultReporter r) { reporter = r ? r : &ReportToStandardError; }

void ReportFault(const char* what, const Behaviour* host, std::string_view owner, std::exception_ptr error) {
    reporter(what, host, owner, std::move(error));
}

}  // namespace detail

RoutineScheduler::RoutineScheduler(SchedulerHost host) : host_(host) {
    if (!current) current = this;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
    if (current == this) current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return current; }

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    if (!routine.Valid()) return {};
    auto rec = std::make_unique<RoutineRecord>();
    RoutineRecord* r = rec.get();
    r->id = nextId_++;
    r->host = host;
    r->root = std::move(routine);
    r->root.handle_.promise().record = r;
    r->leaf = r->root.handle_;
    routines_.push_back(std::move(rec));
    byId_[r->id] = r;
    RoutineHandle handle{r->id};
    Resume(*r);
    return handle;
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    if (r.finished) return;
    r.wait = {};
    r.running = true;
    Behaviour* host = r.host;
    host_.pin(host);
    r.leaf.resume();
    r.running = false;
    if (r.root.handle_.done() || r.faulted || r.stopRequested) {
        r.finished = true;
        byId_.erase(r.id);
        r.root.Reset();
        holes_ = true;
    }
    host_.unpin(host);
}

void RoutineScheduler::Stop(uint64_t id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    RoutineRecord* r = it->second;
    if (r->running) {
        r->stopRequested = true;  // ends once its current step returns
        return;
    }
    r->finished = true;
    byId_.erase(it);
    r->root.Reset();
    holes_ = true;
}

void RoutineScheduler::StopAllOf(Behaviour* host) {
    if (byId_.empty()) return;
    // By index: ending a frame runs its locals' destructors, which may start other routines.
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->host == host && !routines_[i]->finished) Stop(routines_[i]->id);
}

void RoutineScheduler::RunRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.finished || r.running || r.wait.kind == WaitSpec::Kind::EndOfFrame) continue;
        bool ready = false;
        if (!detail::Contain("a routine's wait condition", r.host, {}, [&] { ready = detail::SpecReady(r.wait); })) {
            Stop(r.id);
            continue;
        }
        if (ready) Resume(r);
    }
    Compact();
}

void RoutineScheduler::RunEndOfFrameRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.finished || r.running || r.wait.kind != WaitSpec::Kind::EndOfFrame) continue;
        Resume(r);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!holes_) return;
    holes_ = false;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->finished; }),
                    routines_.end());
}

void RoutineScheduler::ScheduleTaskWait(WaitSpec spec, std::coroutine_handle<> h, const std::string* owner) {
    taskWaits_.push_back({std::move(spec), h, owner});
}

void RoutineScheduler::RunTaskWaits(bool endOfFrame) {
    if (taskWaits_.empty()) return;
    taskScratch_.clear();
    taskScratch_.swap(taskWaits_);
    for (size_t i = 0; i < taskScratch_.size(); ++i) {
        auto& w = taskScratch_[i];
        bool isEnd = w.spec.kind == WaitSpec::Kind::EndOfFrame;
        bool ready = false;
        if (isEnd == endOfFrame) {
            std::string_view owner = w.owner ? std::string_view(*w.owner) : std::string_view();
            if (!detail::Contain("an async task's wait condition", nullptr, owner, [&] { ready = detail::SpecReady(w.spec); }))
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

bool RoutineScheduler::DestroyTaskFrames(int maxRounds) {
    bool any = false;
    for (int round = 0; round < maxRounds && !taskWaits_.empty(); ++round) {
        auto waits = std::move(taskWaits_);
        taskWaits_.clear();
        for (auto& w : waits)
            if (w.h) {
                any = true;
                w.h.destroy();
            }
    }
    return any;
}

void RoutineScheduler::Clear() {
    routines_.clear();
    byId_.clear();
}

}  // namespace engine
