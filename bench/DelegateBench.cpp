// The handler type: its size, the heap allocations one binding makes (goal for an (object, method)
// pair, a function or a small lambda: none), the cost of a call, and an event raise over 16
// handlers (goal: no allocation).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "bench/RunDataFolder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/ListenerList.h"

namespace {

struct Plain {
    int n = 0;
    void Hit() { ++n; }
};
struct Owned : engine::Behaviour {
    int n = 0;
    void Hit() { ++n; }
};
int calls = 0;
void Free() { ++calls; }

template <class Bind>
void MeasureBinding(benchmark::State& state, Bind bind) {
    long long before = bench::allocations.load();
    long long binds = 0;
    for (auto _ : state) {
        engine::Action a = bind();
        benchmark::DoNotOptimize(a);
        ++binds;
    }
    state.counters["allocs_per_bind"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(binds);
    state.counters["sizeof_delegate"] = sizeof(engine::Action);
    state.counters["sizeof_event"] = sizeof(engine::Event<>);
    state.counters["sizeof_listener_list"] = sizeof(engine::ListenerList<>);
}

void BM_BindPlainMethod(benchmark::State& state) {
    Plain p;
    MeasureBinding(state, [&] { return engine::Action(&p, &Plain::Hit); });
}
BENCHMARK(BM_BindPlainMethod);

void BM_BindObjectMethod(benchmark::State& state) {
    engine::DataFolder::SetPath(bench::RunDataFolder::Path());
    engine::Engine e;
    auto& o = engine::GameObject::Create("o").AddComponent<Owned>();
    MeasureBinding(state, [&] { return engine::Action(&o, &Owned::Hit); });
}
BENCHMARK(BM_BindObjectMethod);

void BM_BindFunction(benchmark::State& state) {
    MeasureBinding(state, [] { return engine::Action(&Free); });
}
BENCHMARK(BM_BindFunction);

void BM_BindPointerLambda(benchmark::State& state) {
    Plain p;
    MeasureBinding(state, [&] { return engine::Action(&p, [q = &p] { q->Hit(); }); });
}
BENCHMARK(BM_BindPointerLambda);

void BM_BindOwningLambda(benchmark::State& state) {
    Plain p;
    std::string text(64, 'x');
    MeasureBinding(state, [&] { return engine::Action(&p, [q = &p, text] { q->n += static_cast<int>(text.size()); }); });
}
BENCHMARK(BM_BindOwningLambda);

void BM_CallMethod(benchmark::State& state) {
    Plain p;
    engine::Action a(&p, &Plain::Hit);
    for (auto _ : state) {
        a();
        benchmark::DoNotOptimize(p.n);
    }
}
BENCHMARK(BM_CallMethod);

void BM_RaiseEvent16(benchmark::State& state) {
    Plain p[16];
    engine::Event<> ev;
    for (auto& x : p) ev.Add(engine::Action(&x, &Plain::Hit));
    long long before = bench::allocations.load();
    long long raises = 0;
    for (auto _ : state) {
        ev.Invoke();
        ++raises;
    }
    state.counters["allocs_per_raise"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(raises);
}
BENCHMARK(BM_RaiseEvent16);

}  // namespace

BENCHMARK_MAIN();
