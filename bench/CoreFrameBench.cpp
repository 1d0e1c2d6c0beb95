// Cost of one frame with 1,000 active objects that each have an empty Update, and the heap
// allocations a steady frame makes (goal: none).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/RunDataFolder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"

namespace {

struct Empty : engine::Behaviour {
    int n = 0;
    void Update() override { ++n; }
};

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    engine::DataFolder::SetPath(bench::RunDataFolder::Path());
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("o").AddComponent<Empty>();
    for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);  // warm up: starts, list growth
    long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        e.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
