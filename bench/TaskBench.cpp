// Cost of the routine and task machinery: a frame in which 1,000 routines each wait one frame,
// a frame in which 1,000 tasks each wait one frame, and a task that awaits a chain of tasks.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/RunDataFolder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

namespace {

struct Host : engine::Behaviour {
    long long steps = 0;
    engine::Routine EveryFrame() {
        for (;;) {
            ++steps;
            co_await engine::NextFrame{};
        }
    }
};

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::DataFolder::SetPath(bench::RunDataFolder::Path());
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i) {
        auto& h = engine::GameObject::Create("h").AddComponent<Host>();
        h.StartCoroutine(h.EveryFrame());
    }
    for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);
    long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        e.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

engine::Task<> EveryFrameTask(long long& steps, const bool& stop) {
    while (!stop) {
        ++steps;
        co_await engine::NextFrame{};
    }
}

void BM_FrameWithWaitingTasks(benchmark::State& state) {
    engine::DataFolder::SetPath(bench::RunDataFolder::Path());
    bool stop = false;
    long long steps = 0;
    {
        engine::Engine e;
        for (int i = 0; i < state.range(0); ++i) EveryFrameTask(steps, stop).Forget();
        for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);
        long long before = bench::allocations.load();
        long long frames = 0;
        for (auto _ : state) {
            e.Step(1.0 / 60);
            ++frames;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
        stop = true;
        e.Step(1.0 / 60);
    }
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_FrameWithWaitingTasks)->Arg(1000)->Unit(benchmark::kMicrosecond);

engine::Task<int> Chain(int depth) {
    if (depth == 0) co_return 1;
    int below = co_await Chain(depth - 1);
    co_return below + 1;
}

// Tasks that complete without waiting: the cost of a frame, its state and an await, and the heap
// allocations a chain makes.
void BM_AwaitCompletedTaskChain(benchmark::State& state) {
    engine::DataFolder::SetPath(bench::RunDataFolder::Path());
    engine::Engine e;
    long long before = bench::allocations.load();
    long long chains = 0;
    for (auto _ : state) {
        auto t = Chain(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(t.Result());
        ++chains;
    }
    state.counters["allocs_per_chain"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(chains);
}
BENCHMARK(BM_AwaitCompletedTaskChain)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
