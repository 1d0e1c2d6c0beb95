// Cost of a template whose Awake instantiates the next link under itself, by chain length, and of
// destroying the chain again (goal: linear in the length).
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/storage/DataFolder.h"

namespace {

struct Link : engine::Behaviour {
    static inline int made = 0, links = 0;
    void Awake() override {
        if (++made < links) engine::Instantiate("Link", &transform());
    }
};

void BM_NestedInstantiate(benchmark::State& state) {
    engine::DataFolder::SetPath("/tmp/tamsel-bench");
    engine::Engine e;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // the depth-cap warning, once a chain
    engine::Resources::RegisterTemplate("Link", [](engine::Transform* parent) -> engine::GameObject& {
        auto& go = engine::GameObject::Create("Link", parent);
        go.AddComponent<Link>();
        return go;
    });
    Link::links = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Link::made = 0;
        engine::GameObject* root = engine::Instantiate("Link");
        engine::Object::DestroyImmediate(root);
        e.Step(1.0 / 60);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NestedInstantiate)->RangeMultiplier(2)->Range(500, 16000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
