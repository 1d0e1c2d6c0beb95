// One steady frame of the game screen in a chapter's dress-up stage (character, book open, the
// overlay), headless at 1080 x 1920: the frame's logic without drawing (goal: under 0.2 ms median,
// no heap allocation once steady), the frame with drawing (goal: under 16.7 ms on one core), and
// the draw's ratio to bare SDL drawing the same sprites, UI images and texts the engine draws in
// that frame (goal: 1.15 or less). Also the peak memory of a whole chapter played through its
// states (goal: under 150 MB).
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

struct BareDraw {
    SDL_Texture* tex;  // null: a fill
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color color;
    int flip;
    bool clipped;
    SDL_Rect clip;
};

// A sprite renderer's texture over its bounds, as the camera shows them.
BareDraw SpriteDraw(const engine::SpriteRenderer& sr, const engine::Camera& camera) {
    auto b = sr.bounds();
    auto lo = camera.WorldToScreenPoint(b.min()), hi = camera.WorldToScreenPoint(b.max());
    auto rect = sr.sprite->rect();
    return {sr.sprite->texture()->Native(),
            SDL_Rect{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                     static_cast<int>(rect.height)},
            SDL_FRect{lo.x, 1920 - hi.y, hi.x - lo.x, hi.y - lo.y}, SDL_Color{255, 255, 255, 255}, 0, false, SDL_Rect{}};
}

// The engine's drawing of the frame against bare SDL drawing the same items: every copy and fill
// the engine's draw log of that frame shows, each one plain SDL call with the same texels, target
// rect, modulation, blend and clip. Also against the old baseline of the sprite renderers' textures
// alone (`ratio_sprites`), which leaves out the UI and text.
void DressUpDrawOverBare(benchmark::State& state) {
    DressUpStage stage;
    auto& g = engine::Graphics::Get();
    SDL_Renderer* r = g.renderer();
    auto* camera = engine::Camera::main();
    auto bareDraw = [r](const BareDraw& d) {
        SDL_RenderSetClipRect(r, d.clipped ? &d.clip : nullptr);
        if (!d.tex) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderFillRectF(r, &d.dst);
            return;
        }
        SDL_SetTextureBlendMode(d.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(d.tex, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(d.tex, d.color.a);
        if (d.flip)
            SDL_RenderCopyExF(r, d.tex, &d.src, &d.dst, 0, nullptr, static_cast<SDL_RendererFlip>(d.flip));
        else
            SDL_RenderCopyF(r, d.tex, &d.src, &d.dst);
    };

    // The engine's own items of the frame, from its draw log.
    g.RenderFrame();
    std::vector<BareDraw> draws;
    int notCopies = 0;
    for (const auto& rec : g.drawLog()) {
        if (rec.camera && rec.camera->targetTexture) continue;  // drawn into a texture, not the screen
        if (!rec.copied) {
            // Not drawn as one copy (the engine sent it as triangles): a sprite renderer's is
            // drawn bare as its texture over its bounds, as the main camera shows them.
            auto* sr = dynamic_cast<engine::SpriteRenderer*>(static_cast<engine::DrawSource*>(const_cast<void*>(rec.source)));
            if (!sr || !sr->sprite || sr->sprite->texture().get() != rec.texture || !camera) {
                ++notCopies;
                continue;
            }
            draws.push_back(SpriteDraw(*sr, *camera));
            continue;
        }
        if (rec.texture && !rec.texture->Native()) continue;  // the engine left it out too
        auto whole = [](const engine::Rect& q) {
            return SDL_Rect{static_cast<int>(q.x), static_cast<int>(q.y), static_cast<int>(q.width), static_cast<int>(q.height)};
        };
        draws.push_back({rec.texture ? rec.texture->Native() : nullptr, whole(rec.texels),
                         SDL_FRect{rec.target.x, rec.target.y, rec.target.width, rec.target.height},
                         SDL_Color{rec.rgba[0], rec.rgba[1], rec.rgba[2], rec.rgba[3]},
                         (rec.flipX ? SDL_FLIP_HORIZONTAL : 0) | (rec.flipY ? SDL_FLIP_VERTICAL : 0), rec.clipped,
                         whole(rec.clip)});
    }
    if (notCopies > 0) {
        state.SkipWithError("the frame has items that are not one copy each; the bare baseline would leave them out");
        return;
    }

    // The old baseline: the sprite renderers' textures to where the main camera shows them.
    std::vector<BareDraw> sprites;
    for (auto* sr : engine::FindObjectsOfType<engine::SpriteRenderer>())
        if (sr->sprite && sr->sprite->texture() && camera) sprites.push_back(SpriteDraw(*sr, *camera));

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
    // The screen cleared to the main camera's background, as the engine's frame begins.
    SDL_Color clear{0, 0, 0, 255};
    if (camera && (camera->clearFlags == engine::CameraClearFlags::SolidColor ||
                   camera->clearFlags == engine::CameraClearFlags::Skybox)) {
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        auto c = camera->backgroundColor;
        clear = SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    auto bareOf = [&](const std::vector<BareDraw>& list) {
        return [&list, &bareDraw, r, clear] {
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderClear(r);
            for (const auto& d : list) bareDraw(d);
            SDL_RenderSetClipRect(r, nullptr);
            SDL_RenderFlush(r);
        };
    };
    auto bare = bareOf(draws);
    auto bareSprites = bareOf(sprites);
    // The bare drawing must come out as the engine's frame does, pixel for pixel.
    auto screen = [r] {
        std::vector<Uint8> pixels(static_cast<size_t>(1080) * 1920 * 4);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 1080 * 4);
        return pixels;
    };
    eng();
    auto engineScreen = screen();
    bare();
    auto bareScreen = screen();
    long differing = 0;
    for (size_t p = 0; p < engineScreen.size(); p += 4)
        differing += std::equal(engineScreen.begin() + static_cast<std::ptrdiff_t>(p),
                                engineScreen.begin() + static_cast<std::ptrdiff_t>(p + 4),
                                bareScreen.begin() + static_cast<std::ptrdiff_t>(p))
                         ? 0
                         : 1;

    std::vector<double> engineTimes, bareTimes, spriteTimes;
    int turn = 0;
    for (auto _ : state) {
        // Each in turn goes first, so that none gains from what another left in the caches.
        for (int k = 0; k < 3; ++k) {
            switch ((turn + k) % 3) {
                case 0: engineTimes.push_back(timed(eng)); break;
                case 1: bareTimes.push_back(timed(bare)); break;
                default: spriteTimes.push_back(timed(bareSprites)); break;
            }
        }
        ++turn;
    }
    double e = Median(engineTimes), b = Median(bareTimes), s = Median(spriteTimes);
    state.counters["items"] = static_cast<double>(draws.size());
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["engine_us"] = e;
    state.counters["bare_us"] = b;
    state.counters["bare_sprites_us"] = s;
    state.counters["pixels_differing"] = static_cast<double>(differing);
    state.counters["ratio"] = b > 0 ? e / b : 0;
    state.counters["ratio_sprites"] = s > 0 ? e / s : 0;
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
