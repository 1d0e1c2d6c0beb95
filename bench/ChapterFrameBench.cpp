// One steady frame of the game screen in a chapter's dress-up stage (character, book open, the
// overlay), headless at 1080 x 1920: the frame's logic without drawing (goal: under 0.2 ms median,
// no heap allocation once steady), the frame with drawing (goal: under 16.7 ms on one core), and
// the draw's ratio to bare SDL drawing the same sprites (goal: 1.2 or less). Also the peak memory
// of a whole chapter played through its states (goal: under 150 MB).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/RunDataFolder.h"
#include "content/Content.h"
#include "content/chapters/ChapterFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/DataFolder.h"
#include "game/chapters/ChapterBase.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/screens/DailyRewardController.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kChapter = 1;

// A chapter story that ends at once, for the catalog that lacks its own chapters.
struct BenchStory : StoryStateController {
    void Start() override { EventManager::TriggerEvent(GameEvents::OnReward); }
};

void RunFor(engine::Engine& e, double seconds) {
    for (int i = 0; i < static_cast<int>(std::ceil(seconds / kFrame)); ++i) e.Step(kFrame);
}
template <class F>
bool RunUntil(engine::Engine& e, F&& done, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && !done(); ++i) e.Step(kFrame);
    return done();
}

// The game screen on chapter 1, the daily reward closed, the cover passed and the book up.
struct DressUpStage {
    std::unique_ptr<engine::Engine> engine;

    DressUpStage() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::DataFolder::SetPath(bench::RunDataFolder::Path());
        engine::EngineConfig cfg;
        cfg.width = 1080;
        cfg.height = 1920;
        engine = std::make_unique<engine::Engine>(cfg);
        engine::Graphics::Get();
        // The chapters' own content, when it is not part of this build, is stood in by bare frames.
        for (int n = 0; n <= kChapter; ++n)
            if (!engine::Resources::Has(content::chapters::ChapterTemplateName(n)))
                content::chapters::RegisterChapterTemplate(n, [](content::chapters::ChapterFrame& f) { f.AddStory<BenchStory>(); });
        content::RegisterAll();
        Okv::BinaryData::DataManager::Instance().LocalData().UserData().CurrentChapter = kChapter;
        auto op = engine::SceneManager::LoadSceneAsync(SceneConst::GamePlayScene);
        while (!op.isDone()) engine->Step(kFrame);
        RunUntil(*engine, [] { return SceneManagerWrapper::IsSceneLoaded(SceneConst::DailyRewardScene); });
        RunFor(*engine, 0.2);
        if (auto* daily = engine::FindObjectOfType<DailyRewardController>(true)) daily->Close().Forget();
        RunUntil(*engine, [] { return !SceneManagerWrapper::IsSceneLoaded(SceneConst::DailyRewardScene); });
        RunFor(*engine, 1.2);  // the cover's Next
        EventManager::TriggerEvent(GameEvents::NextStep);
        RunFor(*engine, 3);  // flash, dress-up entrance, book up, tweens done
        for (int i = 0; i < 30; ++i) engine->Step(kFrame);  // caches and lists grown
    }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void DressUpFrameLogic(benchmark::State& state) {
    DressUpStage stage;
    engine::Graphics::Get().drawEveryFrame = false;
    long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        stage.engine->Step(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / std::max(1LL, frames);
}

void DressUpFrameDrawn(benchmark::State& state) {
    DressUpStage stage;
    auto& g = engine::Graphics::Get();
    g.drawEveryFrame = true;
    stage.engine->Step(kFrame);
    long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        stage.engine->Step(kFrame);
        SDL_RenderFlush(g.renderer());
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / std::max(1LL, frames);
}

// The engine's drawing of the frame against bare SDL copying the same sprites' textures to where
// the main camera shows them, frame about.
void DressUpDrawOverBare(benchmark::State& state) {
    DressUpStage stage;
    auto& g = engine::Graphics::Get();
    SDL_Renderer* r = g.renderer();
    auto* camera = engine::Camera::main();
    struct Draw {
        SDL_Texture* tex;
        SDL_Rect src;
        SDL_FRect dst;
    };
    std::vector<Draw> draws;
    for (auto* sr : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
        if (!sr->sprite || !sr->sprite->texture() || !camera) continue;
        auto b = sr->bounds();
        auto lo = camera->WorldToScreenPoint(b.min()), hi = camera->WorldToScreenPoint(b.max());
        auto rect = sr->sprite->rect();
        draws.push_back({sr->sprite->texture()->Native(),
                         SDL_Rect{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                                  static_cast<int>(rect.height)},
                         SDL_FRect{lo.x, 1920 - hi.y, hi.x - lo.x, hi.y - lo.y}});
    }
    using clock = std::chrono::steady_clock;
    auto timed = [](auto&& f) {
        auto t0 = clock::now();
        f();
        return std::chrono::duration<double, std::micro>(clock::now() - t0).count();
    };
    auto eng = [&] {
        g.RenderFrame();
        SDL_RenderFlush(r);
    };
    auto bare = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& d : draws) SDL_RenderCopyF(r, d.tex, &d.src, &d.dst);
        SDL_RenderFlush(r);
    };
    std::vector<double> engineTimes, bareTimes;
    bool engineFirst = false;
    for (auto _ : state) {
        if (engineFirst) {
            engineTimes.push_back(timed(eng));
            bareTimes.push_back(timed(bare));
        } else {
            bareTimes.push_back(timed(bare));
            engineTimes.push_back(timed(eng));
        }
        engineFirst = !engineFirst;
    }
    double e = Median(engineTimes), b = Median(bareTimes);
    state.counters["sprites"] = static_cast<double>(draws.size());
    state.counters["engine_us"] = e;
    state.counters["bare_us"] = b;
    state.counters["ratio"] = b > 0 ? e / b : 0;
}

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// From the dress-up stage through make-up, story, reward and finish to the next chapter.
void WholeChapterPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        DressUpStage stage;
        auto& e = *stage.engine;
        EventManager::TriggerEvent(GameEvents::MakeUp);
        RunFor(e, 1.5);
        EventManager::TriggerEvent(GameEvents::Story);
        RunFor(e, 2);
        EventManager::TriggerEvent(GameEvents::OffReward);
        EventManager::TriggerEvent(GameEvents::FinishChapter);
        RunFor(e, 16);
        EventManager::TriggerEvent(GameEvents::NextStep);
        RunFor(e, 2.5);
    }
    state.counters["peak_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}

}  // namespace

BENCHMARK(DressUpFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(DressUpFrameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(DressUpDrawOverBare)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(WholeChapterPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
