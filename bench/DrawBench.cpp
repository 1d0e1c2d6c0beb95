// Goal: drawing N sprites through the engine costs within 1.2x of bare SDL drawing the same
// textures at the same places (N = 100, 1,000, 10,000), on the off-screen software renderer.
// Also counts heap allocations per engine frame once steady (goal: none).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "bench/AllocationCounter.h"
#include "bench/RunDataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/DataFolder.h"


namespace {

constexpr int kTextures = 8;

// One scene of N sprites, with the same places kept for the bare SDL run.
struct Stage {
    explicit Stage(int n) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::DataFolder::SetPath(bench::RunDataFolder::Path());
        engine::EngineConfig cfg;
        cfg.width = 540;
        cfg.height = 960;
        engine = std::make_unique<engine::Engine>(cfg);
        auto& camObj = engine::GameObject::Create("Main Camera");
        camObj.transform().position({0, 0, -10});
        camObj.AddComponent<engine::Camera>().backgroundColor = engine::Color::black();
        for (int t = 0; t < kTextures; ++t) {
            auto tex = engine::Texture::Create(64, 64, engine::Color(0.2f + 0.1f * t, 0.5f, 1.f - 0.1f * t, 1));
            for (int y = 0; y < 64; ++y)  // a transparent corner, so blending is exercised
                for (int x = 0; x < 64 - y; x += 8) tex->SetPixel(x, y, engine::Color::clear());
            tex->Apply();
            sprites.push_back(engine::Sprite::Create(tex, engine::Rect(0, 0, 64, 64)));
        }
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-5.2f, 5.2f), y(-9.4f, 9.4f);
        for (int i = 0; i < n; ++i) {
            auto& go = engine::GameObject::Create("s");
            go.transform().position({x(rng), y(rng), 0});
            auto& sr = go.AddComponent<engine::SpriteRenderer>();
            sr.sprite = sprites[static_cast<size_t>(i % kTextures)];
            renderers.push_back(&sr);
        }
        engine::Graphics::Get().drawEveryFrame = true;  // off-screen frames are drawn only when looked at
        engine->Step(1.0 / 60);  // wake, upload textures, fill caches
    }
    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::SpritePtr> sprites;
    std::vector<engine::SpriteRenderer*> renderers;
};

void EngineDraw(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    auto& g = engine::Graphics::Get();
    g.RenderFrame();
    SDL_RenderFlush(g.renderer());
    long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        g.RenderFrame();
        SDL_RenderFlush(g.renderer());  // the software renderer draws queued work here
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / std::max(1LL, frames);
    state.counters["backend_calls"] = g.stats().backendCalls;
}

void BareSdlDraw(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    auto& g = engine::Graphics::Get();
    SDL_Renderer* r = g.renderer();
    // The same textures at the same places, as the engine's camera puts them.
    struct Draw { SDL_Texture* tex; SDL_FRect dst; };
    std::vector<Draw> draws;
    float ppu = 960 / (2 * 9.6f);
    for (auto* sr : stage.renderers) {
        engine::Vector3 p = sr->transform().position();
        float w = 64 / 100.f * ppu, h = w;
        draws.push_back({sr->sprite->texture()->Native(),
                         SDL_FRect{270 + p.x * ppu - w / 2, 480 - p.y * ppu - h / 2, w, h}});
    }
    SDL_Rect src{0, 0, 64, 64};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& d : draws) SDL_RenderCopyF(r, d.tex, &src, &d.dst);
        SDL_RenderFlush(r);
    }
}

// Both in one loop, frame about, so that load on the machine hits them alike; reports the ratio.
void EngineOverBare(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    auto& g = engine::Graphics::Get();
    SDL_Renderer* r = g.renderer();
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> draws;
    float ppu = 960 / (2 * 9.6f);
    for (auto* sr : stage.renderers) {
        engine::Vector3 p = sr->transform().position();
        float w = 64 / 100.f * ppu;
        draws.push_back({sr->sprite->texture()->Native(), SDL_FRect{270 + p.x * ppu - w / 2, 480 - p.y * ppu - w / 2, w, w}});
    }
    SDL_Rect src{0, 0, 64, 64};
    using clock = std::chrono::steady_clock;
    std::vector<double> engineTimes, bareTimes;
    auto bare = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& d : draws) SDL_RenderCopyF(r, d.first, &src, &d.second);
        SDL_RenderFlush(r);
    };
    auto eng = [&] {
        g.RenderFrame();
        SDL_RenderFlush(r);
    };
    auto timed = [](auto&& f) {
        auto t0 = clock::now();
        f();
        return std::chrono::duration<double, std::micro>(clock::now() - t0).count();
    };
    bool engineFirst = false;
    for (auto _ : state) {
        // Which goes first alternates, so warm caches favour neither.
        if (engineFirst) {
            engineTimes.push_back(timed(eng));
            bareTimes.push_back(timed(bare));
        } else {
            bareTimes.push_back(timed(bare));
            engineTimes.push_back(timed(eng));
        }
        engineFirst = !engineFirst;
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double e = median(engineTimes), b = median(bareTimes);
    state.counters["engine_us"] = e;
    state.counters["bare_us"] = b;
    state.counters["ratio"] = b > 0 ? e / b : 0;
}

// A whole engine frame that draws: Step with every phase, including the drawing of all N sprites
// (drawEveryFrame, as with a window) and its flush. Less EngineDraw at the same N, it is the
// frame's logic around drawing.
void EngineStepAndDraw(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    SDL_Renderer* r = engine::Graphics::Get().renderer();
    for (auto _ : state) {
        stage.engine->Step(1.0 / 60);
        SDL_RenderFlush(r);
    }
}

}  // namespace

BENCHMARK(BareSdlDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineOverBare)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineStepAndDraw)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
