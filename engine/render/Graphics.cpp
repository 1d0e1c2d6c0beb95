#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Platform.h"
#include "engine/render/SortingLayers.h"

namespace engine {

// ---- backend state shared with textures ----
namespace {
Graphics* instance = nullptr;
bool shuttingDown = false;
SDL_Renderer* liveRenderer = nullptr;
uint64_t liveGeneration = 0;
uint64_t generationCounter = 0;
SDL_Rect screenViewport{0, 0, 0, 0};
bool imageStarted = false, fontStarted = false;

constexpr int kReferenceWidth = 1080;
constexpr int kReferenceHeight = 1920;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace

namespace render_detail {
SDL_Renderer* LiveRenderer() {
    if (!liveRenderer && !shuttingDown && Engine::Exists()) Graphics::Get();
    return liveRenderer;
}
uint64_t LiveGeneration() { return liveGeneration; }
void SetLive(SDL_Renderer* r, uint64_t generation) {
    liveRenderer = r;
    liveGeneration = generation;
}
void SetRenderTarget(SDL_Texture* target) {
    if (!liveRenderer) return;
    SDL_SetRenderTarget(liveRenderer, target);
    if (!target) SDL_RenderSetViewport(liveRenderer, &screenViewport);
}
void EnsureImageLibrary() {
    if (imageStarted) return;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    imageStarted = true;
    std::atexit([] { IMG_Quit(); });
}
void EnsureFontLibrary() {
    if (fontStarted) return;
    if (TTF_Init() != 0) Log::ErrorF("Could not start SDL_ttf: {}", TTF_GetError());
    fontStarted = true;
    // Fonts may be opened without a drawing module (placeholders in tests); close them at exit.
    std::atexit([] {
        Fonts::CloseAll();
        TTF_Quit();
    });
}
void EnsureScreenDrawn() {
    if (instance) instance->EnsureScreenDrawn();
}
}  // namespace render_detail

// ---- DrawList ----

int64_t DrawList::PackSorting(int sortingLayerID, int sortingOrder) {
    int64_t value = SortingLayers::GetLayerValueFromID(sortingLayerID);
    return (value << 32) + (static_cast<int64_t>(sortingOrder) + 2147483648LL);
}

void DrawList::Reset(const DrawView& view) {
    view_ = view;
    items_.clear();
    vertices_.clear();
    indices_.clear();
    masks_.clear();
    clips_.clear();
    sequence_ = 0;
    BeginSource(nullptr);
}

void DrawList::BeginSource(const void* source) {
    source_ = source;
    sorting_ = PackSorting(0, 0);
    clip_ = -1;
    mask_ = SpriteMaskInteraction::None;
}

void DrawList::SetSorting(int sortingLayerID, int sortingOrder) { sorting_ = PackSorting(sortingLayerID, sortingOrder); }

void DrawList::SetClipRect(const Rect* rect) {
    if (!rect) {
        clip_ = -1;
        return;
    }
    clips_.push_back(*rect);
    clip_ = static_cast<int>(clips_.size()) - 1;
}

DrawList::Item& DrawList::NewItem(Texture* texture, uint32_t vertexCount, uint32_t indexCount) {
    items_.push_back(Item{texture, static_cast<uint32_t>(vertices_.size()), vertexCount,
                          static_cast<uint32_t>(indices_.size()), indexCount, sorting_, sequence_++, clip_, mask_,
                          source_});
    return items_.back();
}

void DrawList::AddQuad(Texture* texture, const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs,
                       Color color) {
    if (color.a <= 0) return;
    NewItem(texture, 4, 0);
    for (int i = 0; i < 4; ++i) vertices_.push_back(DrawVertex{corners[i], uvs[i], color});
}

void DrawList::AddQuad(Texture* texture, Rect r, Rect uv, Color color, float z) {
    AddQuad(texture,
            {Vector3{r.x, r.y, z}, Vector3{r.x, r.yMax(), z}, Vector3{r.xMax(), r.yMax(), z}, Vector3{r.xMax(), r.y, z}},
            {Vector2{uv.x, uv.y}, Vector2{uv.x, uv.yMax()}, Vector2{uv.xMax(), uv.yMax()}, Vector2{uv.xMax(), uv.y}},
            color);
}

void DrawList::AddMesh(Texture* texture, std::span<const DrawVertex> vertices, std::span<const uint32_t> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    NewItem(texture, static_cast<uint32_t>(vertices.size()), static_cast<uint32_t>(indices.size() / 3 * 3));
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(indices.size() / 3 * 3));
}

void DrawList::AddSprite(const Sprite& sprite, const std::array<Vector3, 4>& c, Color color, bool sliced,
                         Vector2 borderScale, bool flipX, bool flipY) {
    Texture* tex = sprite.texture().get();
    if (!tex || tex->width() <= 0 || tex->height() <= 0 || color.a <= 0) return;
    Rect r = sprite.rect();
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    float u0 = r.x / tw, u1 = r.xMax() / tw, v0 = r.y / th, v1 = r.yMax() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Vector4 b = sprite.border();
    if (!sliced || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0)) {
        AddQuad(tex, c, {Vector2{u0, v0}, Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}}, color);
        return;
    }
    // Nine slices: border widths keep their size, the middle stretches.
    float width = (c[3] - c[0]).magnitude(), height = (c[1] - c[0]).magnitude();
    float left = b.x * borderScale.x, right = b.z * borderScale.x, bottom = b.y * borderScale.y, top = b.w * borderScale.y;
    if (left + right > width && left + right > 0) {
        float k = width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > height && bottom + top > 0) {
        float k = height / (bottom + top);
        bottom *= k, top *= k;
    }
    float fx[4] = {0, width > 0 ? left / width : 0, width > 0 ? 1 - right / width : 1, 1};
    float fy[4] = {0, height > 0 ? bottom / height : 0, height > 0 ? 1 - top / height : 1, 1};
    float ux[4] = {r.x / tw, (r.x + b.x) / tw, (r.xMax() - b.z) / tw, r.xMax() / tw};
    float vy[4] = {r.y / th, (r.y + b.y) / th, (r.yMax() - b.w) / th, r.yMax() / th};
    if (flipX) for (auto& u : ux) u = (r.x / tw + r.xMax() / tw) - u;
    if (flipY) for (auto& v : vy) v = (r.y / th + r.yMax() / th) - v;
    std::array<DrawVertex, 16> verts;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            Vector3 bottomEdge = c[0] + (c[3] - c[0]) * fx[i];
            Vector3 topEdge = c[1] + (c[2] - c[1]) * fx[i];
            verts[static_cast<size_t>(j * 4 + i)] = DrawVertex{bottomEdge + (topEdge - bottomEdge) * fy[j], {ux[i], vy[j]}, color};
        }
    std::array<uint32_t, 54> idx;
    size_t k = 0;
    for (uint32_t j = 0; j < 3; ++j)
        for (uint32_t i = 0; i < 3; ++i) {
            uint32_t a = j * 4 + i, bb = a + 1, cc = a + 5, d = a + 4;
            idx[k++] = a, idx[k++] = d, idx[k++] = cc, idx[k++] = a, idx[k++] = cc, idx[k++] = bb;
        }
    AddMesh(tex, verts, idx);
}

void DrawList::AddMask(Texture* texture, const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs,
                       bool customRange, int64_t rangeBack, int64_t rangeFront) {
    if (!texture) return;
    masks_.push_back(Mask{texture, static_cast<uint32_t>(vertices_.size()), customRange, rangeBack, rangeFront});
    for (int i = 0; i < 4; ++i) vertices_.push_back(DrawVertex{corners[i], uvs[i], Color::white()});
}

// ---- Graphics ----

struct Graphics::Backend {
    // Projection of the view being drawn.
    bool overlay = false;
    float ppu = 1, camX = 0, camY = 0, centreX = 0, centreY = 0, targetH = 0;
    int targetW = 0, targetHi = 0;
    SDL_Rect base{0, 0, 0, 0};
    bool hasBase = false;
    int clip = -2;
    // Geometry batch.
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    SDL_Texture* batchTexture = nullptr;
    // Mask compositing scratch.
    SDL_Texture* maskTarget = nullptr;
    SDL_Texture* groupTarget = nullptr;
    SDL_Texture* composite = nullptr;
    int scratchW = 0, scratchH = 0;
    uint64_t scratchGeneration = 0;
    bool maskValid = false;
    uint64_t maskSet = 0;
    std::vector<uint8_t> groupPixels, maskPixels;
    std::vector<SDL_FPoint> projected;

    SDL_FPoint Project(const Vector3& p) const {
        if (overlay) return {p.x, targetH - p.y};
        return {centreX + (p.x - camX) * ppu, centreY - (p.y - camY) * ppu};
    }
};

Graphics* Graphics::Find() { return instance; }

Graphics& Graphics::Get() {
    if (!instance) {
        if (!Engine::Exists()) throw std::logic_error("Graphics needs a running Engine.");
        if (shuttingDown) throw std::logic_error("Graphics is shutting down.");
        instance = new Graphics();
    }
    return *instance;
}

uint64_t Graphics::LiveGeneration() { return liveGeneration; }

Graphics::Graphics() : backend_(std::make_unique<Backend>()) {
    Engine& eng = Engine::Get();
    const EngineConfig& cfg = eng.config();
    int w = std::max(1, cfg.width), h = std::max(1, cfg.height);
    if (!cfg.headless) {
        const char* driver = nullptr;
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
            Log::Info("No display available (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless.");
        } else if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::InfoF("No display available ({}); running headless.", SDL_GetError());
        } else if (driver = SDL_GetCurrentVideoDriver(),
                   driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
            // These drivers show nothing; drawing off-screen is the same and cheaper.
            Log::InfoF("No display available (video driver '{}'); running headless.", driver);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        } else {
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            window_ = SDL_CreateWindow(Application::productName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) {
                Log::InfoF("No display available ({}); running headless.", SDL_GetError());
                SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            } else {
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
                if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
                if (!renderer_) {
                    Log::InfoF("No renderer for the window ({}); running headless.", SDL_GetError());
                    SDL_DestroyWindow(window_);
                    window_ = nullptr;
                    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
                } else {
                    SDL_RendererInfo info{};
                    SDL_GetRendererInfo(renderer_, &info);
                    Log::InfoF("Window of {}x{} open (video '{}', renderer '{}').", w, h, driver ? driver : "?",
                               info.name ? info.name : "?");
                }
            }
        }
    }
    if (!window_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) throw std::runtime_error(std::string("Could not make the off-screen renderer: ") + SDL_GetError());
    }
    generation_ = ++generationCounter;
    render_detail::SetLive(renderer_, generation_);
    ComputeGameArea();

    pollHook_ = Delegate<void()>(this, [this] { OnPollEvents(); });
    renderHook_ = Delegate<void()>(this, [this] { OnRenderPhase(); });
    afterHook_ = Delegate<void()>(this, [this] { OnAfterFrame(); });
    shutdownHook_ = Delegate<void()>(this, [] { delete instance; });
    eng.onPollEvents.Add(pollHook_);
    eng.onRenderPhase.Add(renderHook_);
    eng.onAfterFrame.Add(afterHook_);
    eng.onShutdown.Add(shutdownHook_);
}

Graphics::~Graphics() {
    shuttingDown = true;
    if (Engine::Exists()) {
        Engine& eng = Engine::Get();
        eng.onPollEvents.Remove(pollHook_);
        eng.onRenderPhase.Remove(renderHook_);
        eng.onAfterFrame.Remove(afterHook_);
        eng.onShutdown.Remove(shutdownHook_);
    }
    RenderTexture::active.reset();
    RenderTexture::ClearTemporaryPool();
    Fonts::CloseAll();
    render_detail::SetLive(nullptr, 0);
    if (renderer_) SDL_DestroyRenderer(renderer_);  // frees every texture made on it
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (instance == this) instance = nullptr;
    shuttingDown = false;
}

void Graphics::ComputeGameArea() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    gameArea_ = window_ ? LetterboxArea(ow, oh) : Rect(0, 0, static_cast<float>(ow), static_cast<float>(oh));
    screenW_ = static_cast<int>(gameArea_.width);
    screenH_ = static_cast<int>(gameArea_.height);
    screenViewport = SDL_Rect{static_cast<int>(gameArea_.x), static_cast<int>(gameArea_.y), screenW_, screenH_};
}

Rect Graphics::LetterboxArea(int ow, int oh) {
    // The game keeps the reference aspect; the rest of the window is bars.
    int gw = std::min(ow, static_cast<int>(std::lround(oh * static_cast<double>(kReferenceWidth) / kReferenceHeight)));
    int gh = std::min(oh, static_cast<int>(std::lround(ow * static_cast<double>(kReferenceHeight) / kReferenceWidth)));
    gw = std::max(gw, 1), gh = std::max(gh, 1);
    return Rect(static_cast<float>((ow - gw) / 2), static_cast<float>((oh - gh) / 2), static_cast<float>(gw),
                static_cast<float>(gh));
}

void Graphics::OnWindowResized() { ComputeGameArea(); }

// ---- sources and cameras ----

void Graphics::AddSource(GameObject& owner, DrawSource& source) {
    if (sources_.count(&source)) return;
    auto& entry = byOwner_[&owner];
    if (entry.owner && !entry.owner->alive) {
        // A dead object's address came back for a new one: forget what the old one left.
        for (auto* old : entry.sources) sources_.erase(old);
        entry.sources.clear();
    }
    entry.owner = owner.Token();
    sources_[&source] = &owner;
    entry.sources.push_back(&source);
}

void Graphics::RemoveSource(DrawSource& source) {
    auto it = sources_.find(&source);
    if (it == sources_.end()) return;
    auto own = byOwner_.find(it->second);
    if (own != byOwner_.end()) {
        auto& v = own->second.sources;
        v.erase(std::remove(v.begin(), v.end(), &source), v.end());
        if (v.empty()) byOwner_.erase(own);
    }
    sources_.erase(it);
    if (inRender_)
        for (auto& s : ordered_)
            if (s == &source) s = nullptr;
}

void Graphics::AddCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void Graphics::RemoveCamera(Camera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

// Hierarchy order: scenes in load order, then the objects that survive loads, each depth first.
void Graphics::OrderSources() {
    ordered_.clear();
    if (byOwner_.empty()) return;
    Engine& eng = Engine::Get();
    auto visit = [&](const Scene& scene) {
        const auto& roots = scene.GetRootGameObjects();
        dfsStack_.clear();
        for (size_t i = roots.size(); i-- > 0;) dfsStack_.push_back(&roots[i]->transform());
        while (!dfsStack_.empty()) {
            const Transform* t = dfsStack_.back();
            dfsStack_.pop_back();
            const GameObject& go = t->gameObject();
            if (!go.activeSelf() || go.IsDestroyed()) continue;
            if (auto it = byOwner_.find(&go); it != byOwner_.end() && it->second.owner->alive)
                for (auto* s : it->second.sources) ordered_.push_back(s);
            const auto& kids = t->children();
            for (size_t i = kids.size(); i-- > 0;) dfsStack_.push_back(kids[i]);
        }
    };
    for (auto& s : eng.scenes())
        if (s->isLoaded()) visit(*s);
    if (eng.dontDestroyScene()) visit(*eng.dontDestroyScene());
}

// ---- frame ----

void Graphics::OnRenderPhase() {
    bool screenshotDue = !screenshotDone_ && screenshotFrame_ >= 0 && Time::frameCount() >= screenshotFrame_;
    if (window_ || drawEveryFrame || screenshotDue) {
        RenderFrame();
        return;
    }
    drawLog_.clear();
    stats_ = {};
    RenderCameras(true, false);
    screenPending_ = true;
}

void Graphics::RenderFrame() {
    drawLog_.clear();
    stats_ = {};
    screenPending_ = false;
    RenderCameras(true, true);
}

void Graphics::EnsureScreenDrawn() {
    if (!screenPending_) return;
    screenPending_ = false;
    RenderCameras(false, true);
}

const std::vector<DrawRecord>& Graphics::drawLog() {
    EnsureScreenDrawn();
    return drawLog_;
}

const DrawStats& Graphics::stats() {
    EnsureScreenDrawn();
    return stats_;
}

void Graphics::RenderCameras(bool withTargets, bool toScreen) {
    if (!toScreen) {
        bool any = false;
        for (Camera* cam : cameras_) any = any || (cam->targetTexture && cam->isActiveAndEnabled());
        if (!any) return;
    }
    inRender_ = true;
    OrderSources();

    // Lowest depth first; equal depths keep their enabling order (insertion sort: a few cameras,
    // and no allocation).
    cameraScratch_ = cameras_;
    for (size_t i = 1; i < cameraScratch_.size(); ++i)
        for (size_t j = i; j > 0 && cameraScratch_[j]->depth < cameraScratch_[j - 1]->depth; --j)
            std::swap(cameraScratch_[j], cameraScratch_[j - 1]);

    if (toScreen) {
        // Bars and an empty game area; off-screen, a camera that clears the whole screen makes
        // this redundant (a full-screen fill is most of a software frame's fixed cost).
        bool screenCleared = false;
        for (Camera* cam : cameraScratch_) {
            if (cam->targetTexture || !cam->isActiveAndEnabled()) continue;
            screenCleared = (cam->clearFlags == CameraClearFlags::SolidColor ||
                             cam->clearFlags == CameraClearFlags::Skybox) &&
                            cam->rect == Rect(0, 0, 1, 1);
            break;
        }
        if (window_ || !screenCleared) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        render_detail::SetRenderTarget(nullptr);
    }

    for (Camera* cam : cameraScratch_) {
        if (!cam || cam->IsDestroyed() || !cam->isActiveAndEnabled()) continue;
        if (cam->targetTexture ? withTargets : toScreen) RenderCamera(*cam);
    }

    if (toScreen) {
        DrawView overlay;
        overlay.overlay = true;
        overlay.targetWidth = screenW_;
        overlay.targetHeight = screenH_;
        RenderView(overlay, nullptr, Rect(0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)), false, {});
    }
    render_detail::SetRenderTarget(nullptr);
    inRender_ = false;
}

void Graphics::RenderCamera(Camera& cam) {
    bool outer = !inRender_;
    if (outer) {
        inRender_ = true;
        OrderSources();
    }
    RenderTexture* rt = cam.targetTexture.get();
    SDL_Texture* target = rt ? rt->Native() : nullptr;
    if (rt && !target) {
        if (outer) inRender_ = false;
        return;
    }
    DrawView view;
    view.camera = &cam;
    view.cullingMask = cam.cullingMask;
    view.targetWidth = rt ? rt->width() : screenW_;
    view.targetHeight = rt ? rt->height() : screenH_;
    view.pixelsPerUnit = cam.pixelsPerUnit();
    bool clear = cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox;
    RenderView(view, target, cam.pixelRect(), clear, cam.backgroundColor);
    render_detail::SetRenderTarget(nullptr);
    if (outer) inRender_ = false;
}

void Graphics::RenderView(const DrawView& view, SDL_Texture* target, Rect pixelRect, bool clear, Color clearColor) {
    ++stats_.views;
    render_detail::SetRenderTarget(target);
    Backend& b = *backend_;
    b.overlay = view.overlay;
    b.targetW = view.targetWidth;
    b.targetHi = view.targetHeight;
    b.targetH = static_cast<float>(view.targetHeight);
    b.maskValid = false;
    b.clip = -2;
    b.base = SDL_Rect{static_cast<int>(std::lround(pixelRect.x)),
                      view.targetHeight - static_cast<int>(std::lround(pixelRect.y + pixelRect.height)),
                      static_cast<int>(std::lround(pixelRect.width)), static_cast<int>(std::lround(pixelRect.height))};
    b.hasBase = b.base.x > 0 || b.base.y > 0 || b.base.w < view.targetWidth || b.base.h < view.targetHeight;
    if (view.camera) {
        Vector3 p = view.camera->transform().position();
        b.camX = p.x;
        b.camY = p.y;
        b.ppu = view.pixelsPerUnit;
        b.centreX = pixelRect.x + pixelRect.width * 0.5f;
        b.centreY = view.targetHeight - (pixelRect.y + pixelRect.height * 0.5f);
    }
    SDL_RenderSetClipRect(renderer_, b.hasBase ? &b.base : nullptr);
    if (clear) {
        SDL_Color c = ToSdl(clearColor);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &b.base);
        ++stats_.backendCalls;
    }
    CollectView(view);
    SortList();
    DrawSorted(target);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Graphics::CollectView(const DrawView& view) {
    list_.Reset(view);
    for (DrawSource* s : ordered_) {
        if (!s) continue;
        list_.BeginSource(s);
        try {
            s->Collect(list_, view);
        } catch (const std::exception& e) {
            Log::ErrorF("Exception while collecting drawing: {}", e.what());
        }
    }
}

void Graphics::SortList() {
    const auto& items = list_.items_;
    order_.resize(items.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    auto less = [&items](uint32_t a, uint32_t b) {
        const auto& x = items[a];
        const auto& y = items[b];
        return x.sorting != y.sorting ? x.sorting < y.sorting : x.sequence < y.sequence;
    };
    // Items arrive in hierarchy order; most frames need no reordering at all.
    if (!std::is_sorted(order_.begin(), order_.end(), less)) std::sort(order_.begin(), order_.end(), less);
}

void Graphics::DrawSorted(SDL_Texture* target) {
    const auto& items = list_.items_;
    const auto& masks = list_.masks_;
    size_t n = order_.size();
    size_t i = 0;
    while (i < n) {
        const auto& it = items[order_[i]];
        if (it.mask == SpriteMaskInteraction::None) {
            size_t j = i + 1;
            while (j < n && items[order_[j]].mask == SpriteMaskInteraction::None) ++j;
            DrawRange(i, j, true);
            i = j;
            continue;
        }
        auto maskSetOf = [&](const DrawList::Item& item) {
            uint64_t set = 0;
            for (size_t m = 0; m < masks.size() && m < 64; ++m)
                if (!masks[m].customRange || (masks[m].back < item.sorting && item.sorting <= masks[m].front))
                    set |= uint64_t{1} << m;
            return set;
        };
        uint64_t set = maskSetOf(it);
        size_t j = i + 1;
        while (j < n && items[order_[j]].mask == it.mask && maskSetOf(items[order_[j]]) == set) ++j;
        if (set == 0) {
            // No mask applies: outside-only items show whole, inside-only ones not at all.
            if (it.mask == SpriteMaskInteraction::VisibleOutsideMask) DrawRange(i, j, true);
        } else {
            DrawMaskedRun(target, i, j, set);
        }
        i = j;
    }
    FlushBatch();
}

void Graphics::FlushBatch() {
    Backend& b = *backend_;
    if (b.idx.empty()) return;
    SDL_RenderGeometry(renderer_, b.batchTexture, b.verts.data(), static_cast<int>(b.verts.size()), b.idx.data(),
                       static_cast<int>(b.idx.size()));
    ++stats_.backendCalls;
    b.verts.clear();
    b.idx.clear();
    b.batchTexture = nullptr;
}

namespace {
// Colour and alpha modulation, set only when they change (most sprites are untinted).
void SetMods(SDL_Texture* t, SDL_Color c) {
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    if (r != c.r || g != c.g || b != c.b) SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_GetTextureAlphaMod(t, &a);
    if (a != c.a) SDL_SetTextureAlphaMod(t, c.a);
}
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool Integral(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }
// A four-vertex item that covers an axis-aligned screen rectangle with a texture region that is
// not rotated (mirrors allowed) and one colour: drawn as a copy, which software drawing does far
// faster than triangles.
struct ScreenRect {
    SDL_FRect dst;
    float uLeft, uRight, vTop, vBottom;
};
// The two triangles cover the rectangle once when each leaves out one corner and the two
// left-out corners are opposite (both triangles then lie on one diagonal).
bool TrianglesCoverQuad(const SDL_FPoint (&p)[4], const uint32_t* ix) {
    int leftOut[2];
    for (int t = 0; t < 2; ++t) {
        uint32_t a = ix[t * 3], b2 = ix[t * 3 + 1], c = ix[t * 3 + 2];
        if (a > 3 || b2 > 3 || c > 3 || a == b2 || b2 == c || a == c) return false;
        leftOut[t] = static_cast<int>(6 - a - b2 - c);
    }
    const SDL_FPoint& m = p[leftOut[0]];
    const SDL_FPoint& n = p[leftOut[1]];
    return !Near(m.x, n.x) && !Near(m.y, n.y);
}

bool AsScreenRect(const SDL_FPoint (&p)[4], const DrawVertex* v, const uint32_t* ix, ScreenRect& out) {
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return false;
    int seen = 0;
    float uL = 0, uR = 0, vT = 0, vB = 0;
    bool hasL = false, hasR = false, hasT = false, hasB = false;
    for (int i = 0; i < 4; ++i) {
        bool left = Near(p[i].x, x0), right = Near(p[i].x, x1), top = Near(p[i].y, y0), bottom = Near(p[i].y, y1);
        if (left == right || top == bottom) return false;
        seen |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
        if (!(v[i].color == v[0].color)) return false;
        float& u = left ? uL : uR;
        bool& hu = left ? hasL : hasR;
        if (hu && !Near(u, v[i].uv.x)) return false;
        u = v[i].uv.x, hu = true;
        float& vv = top ? vT : vB;
        bool& hv = top ? hasT : hasB;
        if (hv && !Near(vv, v[i].uv.y)) return false;
        vv = v[i].uv.y, hv = true;
    }
    if (seen != 15) return false;
    if (!TrianglesCoverQuad(p, ix)) return false;
    out = ScreenRect{SDL_FRect{x0, y0, x1 - x0, y1 - y0}, uL, uR, vT, vB};
    return true;
}
bool IsAxisAlignedRect(const SDL_FPoint (&p)[4]) {
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    int seen = 0;
    for (const auto& q : p) {
        bool left = Near(q.x, x0), right = Near(q.x, x1), top = Near(q.y, y0), bottom = Near(q.y, y1);
        if (left == right || top == bottom) return false;
        seen |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
    }
    return seen == 15;
}

// The same for a quad in its submitted corner order (bl, tl, tr, br): the common case, checked
// quickly.
bool AsScreenRectQuad(const SDL_FPoint (&p)[4], const DrawVertex* v, ScreenRect& out) {
    if (!Near(p[0].x, p[1].x) || !Near(p[2].x, p[3].x) || !Near(p[0].y, p[3].y) || !Near(p[1].y, p[2].y)) return false;
    if (!Near(v[0].uv.x, v[1].uv.x) || !Near(v[2].uv.x, v[3].uv.x) || !Near(v[0].uv.y, v[3].uv.y) ||
        !Near(v[1].uv.y, v[2].uv.y))
        return false;
    bool mirrorX = p[3].x < p[0].x, mirrorY = p[1].y > p[0].y;
    float x0 = mirrorX ? p[3].x : p[0].x, x1 = mirrorX ? p[0].x : p[3].x;
    float y0 = mirrorY ? p[0].y : p[1].y, y1 = mirrorY ? p[1].y : p[0].y;
    if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return false;
    out.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    out.uLeft = mirrorX ? v[3].uv.x : v[0].uv.x;
    out.uRight = mirrorX ? v[0].uv.x : v[3].uv.x;
    out.vTop = mirrorY ? v[0].uv.y : v[1].uv.y;
    out.vBottom = mirrorY ? v[1].uv.y : v[0].uv.y;
    return true;
}
}  // namespace

void Graphics::DrawRange(size_t from, size_t to, bool log) {
    Backend& b = *backend_;
    const auto& items = list_.items_;
    const auto& verts = list_.vertices_;
    const auto& idxs = list_.indices_;
    const auto& clips = list_.clips_;
    for (size_t k = from; k < to; ++k) {
        const auto& it = items[order_[k]];
        Texture* tex = it.texture;
        SDL_Texture* nt = tex ? tex->Native() : nullptr;
        if (tex && !nt) continue;
        if (it.clip != b.clip) {
            FlushBatch();
            b.clip = it.clip;
            if (it.clip < 0) {
                SDL_RenderSetClipRect(renderer_, b.hasBase ? &b.base : nullptr);
            } else {
                const Rect& r = clips[static_cast<size_t>(it.clip)];
                SDL_FPoint p0 = b.Project({r.x, r.y, 0}), p1 = b.Project({r.xMax(), r.yMax(), 0});
                int x0 = static_cast<int>(std::floor(std::min(p0.x, p1.x))), x1 = static_cast<int>(std::ceil(std::max(p0.x, p1.x)));
                int y0 = static_cast<int>(std::floor(std::min(p0.y, p1.y))), y1 = static_cast<int>(std::ceil(std::max(p0.y, p1.y)));
                SDL_Rect cr{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                if (b.hasBase) SDL_IntersectRect(&cr, &b.base, &cr);
                if (cr.w <= 0 || cr.h <= 0) cr = SDL_Rect{-1, -1, 1, 1};
                SDL_RenderSetClipRect(renderer_, &cr);
            }
        }
        ++stats_.items;
        if (log) drawLog_.push_back(DrawRecord{list_.view_.camera, it.source, tex, it.sorting});
        const DrawVertex* v = verts.data() + it.firstVertex;
        static const uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
        const uint32_t* ix = it.indexCount == 0 ? kQuadIndices : idxs.data() + it.firstIndex;
        uint32_t ni = it.indexCount == 0 ? 6 : it.indexCount;
        if (it.vertexCount == 4 && ni == 6) {
            SDL_FPoint p[4] = {b.Project(v[0].position), b.Project(v[1].position), b.Project(v[2].position),
                               b.Project(v[3].position)};
            ScreenRect rect;
            if (it.indexCount == 0 ? AsScreenRectQuad(p, v, rect) : AsScreenRect(p, v, ix, rect)) {
                SDL_Color c = ToSdl(v[0].color);
                if (!nt) {
                    FlushBatch();
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRectF(renderer_, &rect.dst);
                    ++stats_.backendCalls;
                    continue;
                }
                float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
                float ua = std::min(rect.uLeft, rect.uRight) * tw, ub = std::max(rect.uLeft, rect.uRight) * tw;
                float va = (1 - std::max(rect.vTop, rect.vBottom)) * th, vb = (1 - std::min(rect.vTop, rect.vBottom)) * th;
                if (Integral(ua) && Integral(ub) && Integral(va) && Integral(vb) && ub - ua >= 1 && vb - va >= 1) {
                    FlushBatch();
                    SDL_Rect src{static_cast<int>(std::lround(ua)), static_cast<int>(std::lround(va)),
                                 static_cast<int>(std::lround(ub - ua)), static_cast<int>(std::lround(vb - va))};
                    bool fx = rect.uRight < rect.uLeft, fy = rect.vTop < rect.vBottom;
                    SetMods(nt, c);
                    if (!fx && !fy) {
                        SDL_RenderCopyF(renderer_, nt, &src, &rect.dst);
                    } else {
                        int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
                        SDL_RenderCopyExF(renderer_, nt, &src, &rect.dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
                    }
                    ++stats_.backendCalls;
                    continue;
                }
            } else if (IsAxisAlignedRect(p) && (it.indexCount == 0 || TrianglesCoverQuad(p, ix))) {
                // A quarter-turned image: software drawing takes two triangles that make an
                // upright rectangle for a plain copy and loses the turn, so draw four triangles
                // around the centre instead.
                if (b.batchTexture != nt && !b.idx.empty()) FlushBatch();
                if (nt) SetMods(nt, SDL_Color{255, 255, 255, 255});
                b.batchTexture = nt;
                int base = static_cast<int>(b.verts.size());
                SDL_FPoint centre{(p[0].x + p[1].x + p[2].x + p[3].x) / 4, (p[0].y + p[1].y + p[2].y + p[3].y) / 4};
                Vector2 uvc = (v[0].uv + v[1].uv + v[2].uv + v[3].uv) * 0.25f;
                Color cc = (v[0].color + v[1].color + v[2].color + v[3].color) * 0.25f;
                for (int q = 0; q < 4; ++q)
                    b.verts.push_back(SDL_Vertex{p[q], ToSdl(v[q].color), SDL_FPoint{v[q].uv.x, 1 - v[q].uv.y}});
                b.verts.push_back(SDL_Vertex{centre, ToSdl(cc), SDL_FPoint{uvc.x, 1 - uvc.y}});
                // The quad's outline order, whatever order the triangles listed the corners in.
                int ring[4] = {0, 1, 2, 3};
                std::sort(ring, ring + 4, [&](int a, int c) {
                    return std::atan2(p[a].y - centre.y, p[a].x - centre.x) < std::atan2(p[c].y - centre.y, p[c].x - centre.x);
                });
                for (int q = 0; q < 4; ++q) {
                    b.idx.push_back(base + 4);
                    b.idx.push_back(base + ring[q]);
                    b.idx.push_back(base + ring[(q + 1) % 4]);
                }
                continue;
            }
        }
        if (b.batchTexture != nt && !b.idx.empty()) FlushBatch();
        if (nt) SetMods(nt, SDL_Color{255, 255, 255, 255});
        b.batchTexture = nt;
        int base = static_cast<int>(b.verts.size());
        for (uint32_t q = 0; q < it.vertexCount; ++q)
            b.verts.push_back(SDL_Vertex{b.Project(v[q].position), ToSdl(v[q].color), SDL_FPoint{v[q].uv.x, 1 - v[q].uv.y}});
        // A triangle with an index past its mesh's vertices is dropped, not drawn broken.
        for (uint32_t q = 0; q + 2 < ni; q += 3)
            if (ix[q] < it.vertexCount && ix[q + 1] < it.vertexCount && ix[q + 2] < it.vertexCount)
                for (int k = 0; k < 3; ++k) b.idx.push_back(base + static_cast<int>(ix[q + static_cast<uint32_t>(k)]));
    }
}

// Masked items: drawn alone into a scratch target, their pixels kept where the masks cover (or
// do not), then laid over the view. Plain SDL blending cannot scale destination alpha, so the
// masking is done on the read-back pixels of the covered box only.
void Graphics::DrawMaskedRun(SDL_Texture* target, size_t from, size_t to, uint64_t maskSet) {
    FlushBatch();
    Backend& b = *backend_;
    const auto& items = list_.items_;
    const auto& verts = list_.vertices_;
    const auto& masks = list_.masks_;
    bool inside = items[order_[from]].mask == SpriteMaskInteraction::VisibleInsideMask;
    int W = b.targetW, H = b.targetHi;
    if (W <= 0 || H <= 0) return;
    if (b.scratchGeneration != generation_ || b.scratchW != W || b.scratchH != H) {
        if (b.scratchGeneration == generation_) {
            if (b.maskTarget) SDL_DestroyTexture(b.maskTarget);
            if (b.groupTarget) SDL_DestroyTexture(b.groupTarget);
            if (b.composite) SDL_DestroyTexture(b.composite);
        }
        b.maskTarget = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
        b.groupTarget = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
        b.composite = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, W, H);
        SDL_SetTextureBlendMode(b.composite, SDL_BLENDMODE_BLEND);
        b.scratchW = W, b.scratchH = H, b.scratchGeneration = generation_;
        b.maskValid = false;
    }
    if (!b.maskTarget || !b.groupTarget || !b.composite) return;

    // Box covered by the items.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (size_t k = from; k < to; ++k) {
        const auto& it = items[order_[k]];
        for (uint32_t q = 0; q < it.vertexCount; ++q) {
            SDL_FPoint p = b.Project(verts[it.firstVertex + q].position);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    SDL_Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.w = static_cast<int>(std::ceil(maxX)) - box.x;
    box.h = static_cast<int>(std::ceil(maxY)) - box.y;
    SDL_Rect full{0, 0, W, H};
    if (!SDL_IntersectRect(&box, b.hasBase ? &b.base : &full, &box)) {
        for (size_t k = from; k < to; ++k) {
            const auto& it = items[order_[k]];
            drawLog_.push_back(DrawRecord{list_.view_.camera, it.source, it.texture, it.sorting});
        }
        return;
    }

    if (!b.maskValid || b.maskSet != maskSet) {
        SDL_SetRenderTarget(renderer_, b.maskTarget);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        for (size_t m = 0; m < masks.size() && m < 64; ++m) {
            if (!(maskSet & (uint64_t{1} << m))) continue;
            SDL_Texture* mt = masks[m].texture->Native();
            if (!mt) continue;
            SDL_SetTextureColorMod(mt, 255, 255, 255);
            SDL_SetTextureAlphaMod(mt, 255);
            SDL_Vertex mv[4];
            for (int q = 0; q < 4; ++q) {
                const DrawVertex& dv = verts[masks[m].firstVertex + static_cast<uint32_t>(q)];
                mv[q] = SDL_Vertex{b.Project(dv.position), SDL_Color{255, 255, 255, 255}, SDL_FPoint{dv.uv.x, 1 - dv.uv.y}};
            }
            const int tri[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, mt, mv, 4, tri, 6);
            ++stats_.backendCalls;
        }
        b.maskValid = true;
        b.maskSet = maskSet;
    }

    SDL_SetRenderTarget(renderer_, b.groupTarget);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    b.clip = -2;
    DrawRange(from, to, true);
    FlushBatch();

    size_t bytes = static_cast<size_t>(box.w) * box.h * 4;
    b.groupPixels.resize(bytes);
    b.maskPixels.resize(bytes);
    SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_RGBA32, b.groupPixels.data(), box.w * 4);
    SDL_SetRenderTarget(renderer_, b.maskTarget);
    SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_RGBA32, b.maskPixels.data(), box.w * 4);
    uint8_t* g = b.groupPixels.data();
    const uint8_t* m = b.maskPixels.data();
    for (size_t p = 0; p < bytes; p += 4) {
        int a = g[p + 3];
        int cover = inside ? m[p + 3] : 255 - m[p + 3];
        if (a == 0 || cover == 0) {
            g[p] = g[p + 1] = g[p + 2] = g[p + 3] = 0;
            continue;
        }
        // The scratch holds colour already weighted by alpha; back to plain colour.
        for (int c = 0; c < 3; ++c) g[p + c] = static_cast<uint8_t>(std::min(255, (g[p + c] * 255 + a / 2) / a));
        g[p + 3] = static_cast<uint8_t>((a * cover + 127) / 255);
    }
    SDL_UpdateTexture(b.composite, &box, g, box.w * 4);
    render_detail::SetRenderTarget(target);
    SDL_RenderSetClipRect(renderer_, b.hasBase ? &b.base : nullptr);
    b.clip = -2;
    SDL_RenderCopy(renderer_, b.composite, &box, &box);
    ++stats_.backendCalls;
}

// ---- blits, read-back, screenshots ----

void Graphics::Blit(Texture* source, RenderTexture* dest, const Material* material) {
    if (!dest) {
        Log::Error("Graphics.Blit needs a destination render texture.");
        return;
    }
    Graphics& g = Get();
    SDL_Renderer* r = g.renderer_;
    g.FlushBatch();
    std::shared_ptr<RenderTexture> copy;
    if (source == dest) {
        // Reading and writing one target at once is undefined; go through a copy.
        copy = RenderTexture::GetTemporary(dest->width(), dest->height());
        Blit(source, copy.get(), nullptr);
        source = copy.get();
    }
    SDL_Texture* dt = dest->Native();
    if (!dt) return;
    SDL_Texture* prev = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, dt);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    if (SDL_Texture* st = source ? source->Native() : nullptr) {
        SDL_SetTextureBlendMode(st, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(st, 255, 255, 255);
        SDL_SetTextureAlphaMod(st, 255);
        SDL_RenderCopy(r, st, nullptr, nullptr);
        SDL_SetTextureBlendMode(st, SDL_BLENDMODE_BLEND);
    }
    if (material && material->shaderName == Material::kTintedBrushShader) {
        TexturePtr brush = material->GetTexture("_BrushTex");
        SDL_Texture* bt = brush ? brush->Native() : nullptr;
        if (bt) {
            Vector4 pos = material->GetVector("_sPos"), size = material->GetVector("_size");
            SDL_Color c = ToSdl(material->GetColor("_color"));
            SDL_FRect dst{pos.x, dest->height() - (pos.y + size.y), size.x, size.y};
            SDL_SetTextureColorMod(bt, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(bt, c.a);
            SDL_RenderCopyF(r, bt, nullptr, &dst);
            SDL_SetTextureColorMod(bt, 255, 255, 255);
            SDL_SetTextureAlphaMod(bt, 255);
        }
    } else if (material && material->shaderName != Material::kDefaultShader) {
        static bool warned = false;
        if (!warned) Log::WarningF("Graphics.Blit: shader '{}' is unknown; copied plainly.", material->shaderName);
        warned = true;
    }
    render_detail::SetRenderTarget(prev);
    if (copy) RenderTexture::ReleaseTemporary(copy);
}

TexturePtr Graphics::ReadScreen() {
    EnsureScreenDrawn();
    FlushBatch();
    render_detail::SetRenderTarget(nullptr);
    auto tex = std::make_shared<Texture>(screenW_, screenH_);
    tex->name = "screen";
    if (screenW_ <= 0 || screenH_ <= 0) return tex;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, tex->RawTopDownMutable(), screenW_ * 4) != 0) {
        Log::ErrorF("Could not read the screen: {}", SDL_GetError());
        return tex;
    }
    // The screen is opaque, whatever alpha the drawing left.
    uint8_t* p = tex->RawTopDownMutable();
    for (size_t i = 3; i < static_cast<size_t>(screenW_) * screenH_ * 4; i += 4) p[i] = 255;
    tex->Apply();
    return tex;
}

bool Graphics::SaveScreenshot(const std::string& path) {
    auto tex = ReadScreen();
    auto png = tex->EncodeToPNG();
    if (png.empty()) {
        Log::ErrorF("Could not encode the screenshot for {}.", path);
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "wb");
    if (!rw) {
        Log::ErrorF("Could not write the screenshot {}: {}", path, SDL_GetError());
        return false;
    }
    bool ok = SDL_RWwrite(rw, png.data(), 1, png.size()) == png.size();
    SDL_RWclose(rw);
    if (ok) Log::InfoF("Screenshot of frame {} written to {}.", Time::frameCount(), path);
    else Log::ErrorF("Could not write the screenshot {}.", path);
    return ok;
}

void Graphics::RequestScreenshot(const std::string& path, long long frameCount) {
    screenshotPath_ = path;
    screenshotFrame_ = frameCount;
    screenshotDone_ = false;
}

void Graphics::OnAfterFrame() {
    if (!screenshotDone_ && screenshotFrame_ >= 0 && Time::frameCount() >= screenshotFrame_) {
        SaveScreenshot(screenshotPath_);
        screenshotDone_ = true;
    }
    if (window_) SDL_RenderPresent(renderer_);
}

// ---- events ----

void Graphics::OnPollEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Graphics::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        Platform::NotifyQuitOnce();
        if (Engine::Exists()) Engine::Get().RequestQuit();
    } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!minimized_) Application::NotifyPause(true);
                minimized_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
                if (minimized_) Application::NotifyPause(false);
                minimized_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: OnWindowResized(); break;
            default: break;
        }
    }
    Platform::onSdlEvent.Invoke(e);
}

}  // namespace engine
