// Cost of one frame with 1,000 active objects that each have an empty Update, and the heap
// allocations a steady frame makes (goal: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Empty : engine::Behaviour {
    int n = 0;
    void Update() override { ++n; }
};

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    engine::DataFolder::SetPath("/tmp/tamsel-bench");
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("o").AddComponent<Empty>();
    for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);  // warm up: starts, list growth
    long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        e.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
