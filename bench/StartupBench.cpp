// Start to the first frame of the "Init" scene, headless: engine, content registration, the scene
// load and its first drawn frame (goal: under 150 ms).
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "bench/RunDataFolder.h"
#include "engine/storage/DataFolder.h"

namespace {

void BM_StartToFirstInitFrame(benchmark::State& state) {
    engine::DataFolder::SetPath(bench::RunDataFolder::Path());
    for (auto _ : state) {
        engine::Engine e;
        engine::Graphics::Get();
        content::RegisterAll();
        auto op = engine::SceneManager::LoadSceneAsync("Init");
        while (!op.isDone()) e.Step(1.0 / 60);
        e.Step(1.0 / 60);
        benchmark::DoNotOptimize(engine::Graphics::Get().ReadScreen());
    }
}
BENCHMARK(BM_StartToFirstInitFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
