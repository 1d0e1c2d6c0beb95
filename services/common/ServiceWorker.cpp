#include "services/common/ServiceWorker.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/common/EngineBound.h"

namespace services {

namespace {

struct Entry {
    double due = 0;
    uint64_t id = 0;
    CallbackThread thread = CallbackThread::Worker;
    ServiceWorker::Job job;
};

struct State {
    std::mutex queueMutex;
    std::vector<Entry> queue;
    uint64_t nextId = 1;
    uint64_t hookedGeneration = 0;  // the engine whose frame runs the jobs
    int hookKey = 0;

    // The hand-over to the worker: the frame fills `batch`, the worker empties it.
    std::mutex batchMutex;
    std::condition_variable cv;
    std::vector<Entry> batch;
    bool batchReady = false;
    bool stop = false;
    std::thread worker;
    std::thread::id workerId;
};

State& TheState() {
    static State s;
    return s;
}

void RunJob(Entry& e) {
    try {
        e.job();
    } catch (const std::exception& ex) {
        engine::Log::ErrorF("Exception in a service callback: {}", ex.what());
    } catch (...) {
        engine::Log::Error("Exception in a service callback: unknown exception");
    }
}

void WorkerLoop() {
    auto& s = TheState();
    for (;;) {
        std::vector<Entry> jobs;
        {
            std::unique_lock lock(s.batchMutex);
            s.cv.wait(lock, [&] { return s.batchReady || s.stop; });
            if (!s.batchReady) return;
            jobs.swap(s.batch);
        }
        for (auto& e : jobs) RunJob(e);
        {
            std::lock_guard lock(s.batchMutex);
            s.batchReady = false;
        }
        s.cv.notify_all();
    }
}

// Runs `jobs` on the worker and waits until it has.
void RunOnWorker(std::vector<Entry>& jobs) {
    auto& s = TheState();
    std::unique_lock lock(s.batchMutex);
    if (!s.worker.joinable()) {
        s.stop = false;
        s.worker = std::thread(WorkerLoop);
        s.workerId = s.worker.get_id();
    }
    s.batch.swap(jobs);
    s.batchReady = true;
    s.cv.notify_all();
    s.cv.wait(lock, [&] { return !s.batchReady; });
}

void RunDue() {
    auto& s = TheState();
    double now = engine::Time::unscaledTimeAsDouble() + 1e-9;
    std::vector<Entry> due;
    {
        std::lock_guard lock(s.queueMutex);
        auto split = std::stable_partition(s.queue.begin(), s.queue.end(), [&](const Entry& e) { return e.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(s.queue.end()));
        s.queue.erase(split, s.queue.end());
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.id < b.id;
    });
    // Runs of worker jobs go over together; main-thread jobs run between them, keeping the order.
    std::vector<Entry> run;
    for (size_t i = 0; i < due.size();) {
        if (due[i].thread == CallbackThread::Main) {
            RunJob(due[i]);
            ++i;
            continue;
        }
        run.clear();
        while (i < due.size() && due[i].thread == CallbackThread::Worker) run.push_back(std::move(due[i++]));
        RunOnWorker(run);
    }
}

void Shutdown() {
    auto& s = TheState();
    {
        std::lock_guard lock(s.queueMutex);
        s.queue.clear();
        s.hookedGeneration = 0;
    }
    {
        std::lock_guard lock(s.batchMutex);
        s.stop = true;
    }
    s.cv.notify_all();
    if (s.worker.joinable()) s.worker.join();
    std::lock_guard lock(s.batchMutex);
    s.stop = false;
    s.batch.clear();
    s.batchReady = false;
    s.workerId = {};
}

void HookIntoEngine(State& s) {
    if (!engine::Engine::Exists() || s.hookedGeneration == EngineGeneration()) return;
    s.hookedGeneration = EngineGeneration();
    engine::Engine::Get().onPollEvents.Add(engine::Delegate<void()>(&s.hookKey, [] { RunDue(); }));
    ResetWithEngine(&Shutdown);
}

}  // namespace

uint64_t ServiceWorker::After(double seconds, CallbackThread thread, Job job) {
    return At(engine::Time::unscaledTimeAsDouble() + std::max(0.0, seconds), thread, std::move(job));
}

uint64_t ServiceWorker::At(double realTime, CallbackThread thread, Job job) {
    // Work asked for while the engine tears its objects down has no frame left to run in.
    if (!BindToEngine()) return 0;
    auto& s = TheState();
    std::lock_guard lock(s.queueMutex);
    HookIntoEngine(s);
    uint64_t id = s.nextId++;
    s.queue.push_back({realTime, id, thread, std::move(job)});
    return id;
}

bool ServiceWorker::Cancel(uint64_t id) {
    if (id == 0) return false;
    auto& s = TheState();
    std::lock_guard lock(s.queueMutex);
    auto it = std::find_if(s.queue.begin(), s.queue.end(), [&](const Entry& e) { return e.id == id; });
    if (it == s.queue.end()) return false;
    s.queue.erase(it);
    return true;
}

size_t ServiceWorker::Pending() {
    auto& s = TheState();
    std::lock_guard lock(s.queueMutex);
    return s.queue.size();
}

bool ServiceWorker::IsWorkerThread() {
    auto& s = TheState();
    return s.workerId != std::thread::id{} && std::this_thread::get_id() == s.workerId;
}

}  // namespace services
