// The tween library under load: 10,000 position tweens running at once (cost and heap allocations
// per frame; goal: none once warm), and creating then completing 10,000 short tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/RunDataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/tween/Tweens.h"


namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60;

std::vector<engine::Transform*> MakeObjects(int n) {
    std::vector<engine::Transform*> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(&engine::GameObject::Create("o").transform());
    return out;
}

// One benchmark iteration is one frame; run for 1,000 frames.
void BM_ConcurrentPositionTweens(benchmark::State& state) {
    engine::DataFolder::SetPath(bench::RunDataFolder::Path());
    engine::Engine e;
    auto objects = MakeObjects(kTweens);
    for (auto* t : objects)  // long enough to stay running for the whole measurement
        engine::Tweens::Move(t, {10, 5, 0}, 1000.f).SetEase(engine::Ease::InOutSine);
    for (int i = 0; i < 10; ++i) e.Step(kFrame);  // warm up: starts, first updates
    long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        e.Step(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
    state.counters["tweens"] = engine::Tweens::TotalActiveTweens();
}
BENCHMARK(BM_ConcurrentPositionTweens)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The same frames with the engine's own frame cost taken out: the tween phase alone.
void BM_TweenPhaseOnly(benchmark::State& state) {
    engine::DataFolder::SetPath(bench::RunDataFolder::Path());
    engine::Engine e;
    auto objects = MakeObjects(kTweens);
    for (auto* t : objects) engine::Tweens::Move(t, {10, 5, 0}, 1000.f);
    for (int i = 0; i < 10; ++i) e.Step(kFrame);
    long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine::Tweens::Update();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenPhaseOnly)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// One iteration: create 10,000 one-frame moves, then the frame that completes them all.
void BM_CreateAndCompleteShortTweens(benchmark::State& state) {
    engine::DataFolder::SetPath(bench::RunDataFolder::Path());
    engine::Engine e;
    auto objects = MakeObjects(kTweens);
    engine::Tweens::SetCapacity(kTweens, 0);
    auto round = [&] {
        for (auto* t : objects) engine::Tweens::Move(t, {1, 1, 0}, 0.f);
        e.Step(kFrame);
    };
    round();  // warm up: the pool grows once
    long long before = bench::allocations.load();
    long long rounds = 0;
    for (auto _ : state) {
        round();
        ++rounds;
    }
    double perRound = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(rounds);
    state.counters["allocs_per_tween"] = perRound / kTweens;
    state.counters["tweens_per_second"] =
        benchmark::Counter(static_cast<double>(kTweens), benchmark::Counter::kIsIterationInvariantRate);
    if (engine::Tweens::TotalActiveTweens() != 0) state.SkipWithError("tweens were left running");
}
BENCHMARK(BM_CreateAndCompleteShortTweens)->Unit(benchmark::kMillisecond);

// The same with a completion callback on each, as game code mostly writes them.
void BM_CreateAndCompleteWithCallbacks(benchmark::State& state) {
    engine::DataFolder::SetPath(bench::RunDataFolder::Path());
    engine::Engine e;
    auto objects = MakeObjects(kTweens);
    engine::Tweens::SetCapacity(kTweens, 0);
    long long completed = 0;
    auto round = [&] {
        for (auto* t : objects)
            engine::Tweens::Move(t, {1, 1, 0}, 0.05f).SetEase(engine::Ease::OutQuad).OnComplete([&completed] { ++completed; });
        for (int i = 0; i < 4; ++i) e.Step(kFrame);
    };
    round();
    long long before = bench::allocations.load();
    long long rounds = 0;
    for (auto _ : state) {
        round();
        ++rounds;
    }
    state.counters["allocs_per_tween"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(rounds) / kTweens;
    if (completed != static_cast<long long>(kTweens) * (rounds + 1)) state.SkipWithError("not every tween completed");
}
BENCHMARK(BM_CreateAndCompleteWithCallbacks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
