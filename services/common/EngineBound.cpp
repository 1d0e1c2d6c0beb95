#include "services/common/EngineBound.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"

namespace services {

namespace {
std::atomic<uint64_t> generation{0};
std::atomic<bool> shuttingDown{false};

void MarkShutdown() { shuttingDown.store(true); }
}  // namespace

bool BindToEngine() {
    if (!engine::Engine::Exists()) return !shuttingDown.load();
    auto& shutdown = engine::Engine::Get().onShutdown;
    engine::Delegate<void()> marker(&MarkShutdown);
    // The marker goes into a new engine's shutdown list before any reset of ours, so every reset
    // sees the shutdown under way.
    if (!shutdown.Contains(marker)) {
        shutdown.Add(marker);
        generation.fetch_add(1);
        shuttingDown.store(false);
    }
    return !shuttingDown.load();
}

void ResetWithEngine(void (*reset)()) {
    BindToEngine();
    if (engine::Engine::Exists()) engine::Engine::Get().onShutdown.AddUnique(engine::Delegate<void()>(reset));
}

uint64_t EngineGeneration() { return generation.load(); }

bool EngineShuttingDown() { return shuttingDown.load(); }

void RunOnMainThread(std::function<void()> work) {
    if (!work) return;
    if (engine::MainThread::IsMainThread()) {
        work();
        return;
    }
    uint64_t gen = EngineGeneration();
    engine::MainThread::Post([gen, work = std::move(work)] {
        if (gen == EngineGeneration() && !EngineShuttingDown()) work();
    });
}

}  // namespace services
