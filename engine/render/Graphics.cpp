// The drawing module: its backend, the draw sources and cameras, and the frame that collects,
// sorts and draws each view. The batch drawing is in GraphicsBatch.cpp, the draw list in
// GraphicsDrawList.cpp, read-back and screenshots in GraphicsScreenshot.cpp.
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
#include "engine/render/GraphicsBackend.h"
#include "engine/render/Platform.h"

namespace engine {

// ---- backend state shared with textures ----
namespace {
// Set only once the constructor has finished, so a constructor that throws leaves no half-made
// module behind. The destructor clears it again.
Graphics* instance = nullptr;
bool shuttingDown = false;
SDL_Renderer* liveRenderer = nullptr;
uint64_t liveGeneration = 0;
// Counts up for the whole process and is not reset with the module, so a new renderer does not
// repeat an older one's number. The live generation is 0 while there is no renderer.
uint64_t generationCounter = 0;
SDL_Rect screenViewport{0, 0, 0, 0};
SDL_Texture* screenTarget = nullptr;  // the screen when the window shows it scaled, else null
bool imageStarted = false, fontStarted = false;

constexpr int kReferenceWidth = 1080;
constexpr int kReferenceHeight = 1920;
}  // namespace

namespace render_detail {
SDL_Renderer* LiveRenderer() {
    // Asking for the renderer can create the whole module. During teardown it must not, or
    // releasing a texture could start a second one, so callers then get null or the renderer that
    // is still there.
    if (!liveRenderer && !shuttingDown && Engine::Exists()) Graphics::Get();
    return liveRenderer;
}
uint64_t LiveGeneration() { return liveGeneration; }
void SetLive(SDL_Renderer* r, uint64_t generation) {
    liveRenderer = r;
    liveGeneration = generation;
}
// A null target means the screen: the scaled screen texture when there is one, else the renderer's
// default target. The viewport is set again for the screen so that drawing coordinates start at
// the corner of the game area, not at the corner of the window.
void SetRenderTarget(SDL_Texture* target) {
    if (!liveRenderer) return;
    SDL_SetRenderTarget(liveRenderer, target ? target : screenTarget);
    if (!target) SDL_RenderSetViewport(liveRenderer, &screenViewport);
}
void EnsureImageLibrary() {
    if (imageStarted) return;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    imageStarted = true;
    std::atexit([] { IMG_Quit(); });
}
void EnsureFontLibrary() {
    // The flag is set even when the start fails, so the failure is logged once and the exit
    // handler is registered once.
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

using render_detail::ToSdl;

// ---- the module ----

Graphics* Graphics::Find() { return instance; }

// Makes the module on first use. It throws when there is no engine to hook into, or while the old
// module is being destroyed; Find is the way to ask without creating or throwing.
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
        // A phone has no focus click: the press that brings the window back to the front acts.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        const char* driver = nullptr;
        // Checked before SDL is started, so a machine without a display skips the video start
        // altogether. Setting SDL_VIDEODRIVER alone is enough to go on to SDL.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
            Log::Info("No display available (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless.");
        } else if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::InfoF("No display available ({}); running headless.", SDL_GetError());
        } else if (driver = SDL_GetCurrentVideoDriver(),
                   driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
            // These drivers show nothing; drawing off-screen is the same and cheaper.
            Log::InfoF("No display available (video driver '{}'); running headless.", driver);
            // window_ is still null here, so the off-screen surface below takes over, as it does
            // for the other branches that give up on a window.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        } else {
            // SDL reads this hint when a texture is created, so it has to come before the scaled
            // screen texture is made.
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            Vector2 shown = WindowSizeToFit(w, h);
            window_ = SDL_CreateWindow(Application::productName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(shown.x), static_cast<int>(shown.y),
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) {
                Log::InfoF("No display available ({}); running headless.", SDL_GetError());
                SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            } else {
                // The accelerated renderer is tried first and the software one second; only when
                // both fail is the window given up.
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
                    // With a smaller window, the game still draws at w x h into a texture. This
                    // must happen before ComputeGameArea, which takes the screen size from that
                    // texture when it exists.
                    if (shown.x < w || shown.y < h) OpenScaledScreen(w, h, shown);
                }
            }
        }
    }
    // Reached when headless was asked for and when any step towards a window failed. Without this
    // surface there is nothing to draw on, so failure here throws.
    if (!window_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) throw std::runtime_error(std::string("Could not make the off-screen renderer: ") + SDL_GetError());
    }
    // The number is taken once the renderer is final, and published together with it so that
    // textures can tell whether their handles belong to the live renderer.
    generation_ = ++generationCounter;
    render_detail::SetLive(renderer_, generation_);
    ComputeGameArea();

    // The delegates are kept as members because the destructor needs the same ones to remove them
    // from the engine's events.
    pollHook_ = Delegate<void()>(this, [this] { OnPollEvents(); });
    renderHook_ = Delegate<void()>(this, [this] { OnRenderPhase(); });
    afterHook_ = Delegate<void()>(this, [this] { OnAfterFrame(); });
    // The engine's shutdown deletes the module, so nobody else may own or delete the pointer that
    // Get returns.
    shutdownHook_ = Delegate<void()>(this, [] { delete instance; });
    eng.onPollEvents.Add(pollHook_);
    eng.onRenderPhase.Add(renderHook_);
    eng.onAfterFrame.Add(afterHook_);
    eng.onShutdown.Add(shutdownHook_);
}

Graphics::~Graphics() {
    // Stays true until the end of the destructor, so that nothing released below can bring up a
    // new module. It goes back to false at the end, which lets a later engine have its own module.
    shuttingDown = true;
    if (Engine::Exists()) {
        Engine& eng = Engine::Get();
        eng.onPollEvents.Remove(pollHook_);
        eng.onRenderPhase.Remove(renderHook_);
        eng.onAfterFrame.Remove(afterHook_);
        eng.onShutdown.Remove(shutdownHook_);
    }
    // Render textures and fonts are let go while the renderer still exists. Only then is the live
    // renderer withdrawn and destroyed.
    RenderTexture::active.reset();
    RenderTexture::ClearTemporaryPool();
    Fonts::CloseAll();
    render_detail::SetLive(nullptr, 0);
    screenTarget = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);  // frees every texture made on it
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (instance == this) instance = nullptr;
    shuttingDown = false;
}

// Works out two things: where the game area lies in the window, and how big the screen is for the
// game. They have the same size unless the scaled screen texture is in use; then the screen keeps
// the texture's size and its viewport starts at 0, 0. Off-screen the whole surface is the game
// area, without bars.
void Graphics::ComputeGameArea() {
    int ow = 0, oh = 0;
    // The window's pixels, whatever target is current (the scaled screen is a texture).
    if (window_) SDL_GetWindowSizeInPixels(window_, &ow, &oh);
    else SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    gameArea_ = window_ ? LetterboxArea(ow, oh) : Rect(0, 0, static_cast<float>(ow), static_cast<float>(oh));
    if (screenTexture_) {
        // The game keeps the asked size; the window shows it scaled into the game area.
        SDL_QueryTexture(screenTexture_, nullptr, nullptr, &screenW_, &screenH_);
        screenViewport = SDL_Rect{0, 0, screenW_, screenH_};
        return;
    }
    screenW_ = static_cast<int>(gameArea_.width);
    screenH_ = static_cast<int>(gameArea_.height);
    screenViewport = SDL_Rect{static_cast<int>(gameArea_.x), static_cast<int>(gameArea_.y), screenW_, screenH_};
}

// The scale is the tightest of width, height and 1, so a screen is never enlarged. For 1080 x 1920
// in a usable 1600 x 960, the ratios are about 1.48 and 0.5, so s is 0.5 and the result 540 x 960.
// Each side stays at least 1 pixel.
Vector2 Graphics::FitSize(int w, int h, Rect usable) {
    double s = std::min({1.0, static_cast<double>(usable.width) / w, static_cast<double>(usable.height) / h});
    if (s >= 1) return {static_cast<float>(w), static_cast<float>(h)};
    return {static_cast<float>(std::max(1L, std::lround(w * s))), static_cast<float>(std::max(1L, std::lround(h * s)))};
}

Vector2 Graphics::WindowSizeToFit(int w, int h) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {static_cast<float>(w), static_cast<float>(h)};
    // Room for the window manager's frame and title bar, which the window does not know before it opens.
    constexpr int kFrameX = 16, kFrameY = 48;
    return FitSize(w, h, Rect(0, 0, static_cast<float>(usable.w - kFrameX), static_cast<float>(usable.h - kFrameY)));
}

void Graphics::OpenScaledScreen(int w, int h, Vector2 shown) {
    screenTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // Failure is not fatal: screenTexture_ and screenTarget stay null, and ComputeGameArea then
    // takes the screen size from the window.
    if (!screenTexture_) {
        Log::InfoF("The screen of {}x{} cannot be drawn scaled ({}); the game draws at the window's size.", w, h,
                   SDL_GetError());
        return;
    }
    screenTarget = screenTexture_;
    Log::InfoF("The display is too small for {}x{}: the window shows it scaled to {}x{}.", w, h,
               static_cast<int>(shown.x), static_cast<int>(shown.y));
}

// Switches to the real window, paints it black for the bars and stretches the screen texture over
// the game area. Viewport and clip are reset first because the area is given in whole-window
// pixels. The texture is made the target again at the end, so later drawing does not land in the
// window.
void Graphics::PresentScaledScreen() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect area{static_cast<int>(gameArea_.x), static_cast<int>(gameArea_.y), static_cast<int>(gameArea_.width),
                  static_cast<int>(gameArea_.height)};
    SDL_RenderCopy(renderer_, screenTexture_, nullptr, &area);
    SDL_SetRenderTarget(renderer_, screenTexture_);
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

void Graphics::Resize(int width, int height) {
    width = std::max(1, width), height = std::max(1, height);
    if (window_) {
        // The game area is not touched here; it is worked out again when the window's size event
        // arrives in HandleEvent.
        SDL_SetWindowSize(window_, width, height);
        return;
    }
    // The new surface and renderer are made before the old ones are destroyed, so on failure the
    // module keeps drawing at its old size.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::ErrorF("Could not make an off-screen surface of {}x{}: {}", width, height, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    SDL_DestroyRenderer(renderer_);  // frees every texture made on it; they are made again on use
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    // Handles made on the old renderer are gone, and the new number is how textures find that out.
    generation_ = ++generationCounter;
    render_detail::SetLive(renderer_, generation_);
    // Going through HandleEvent recomputes the game area and also tells the listeners of
    // onSdlEvent, just as for a real window.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = width;
    e.window.data2 = height;
    HandleEvent(e);
}

// ---- sources and cameras ----

void Graphics::AddSource(GameObject& owner, DrawSource& source) {
    // Registering a source again does nothing, even with another owner; it has to be removed first
    // to move.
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

// The stored owner pointer serves only as a key and is not dereferenced, so a source may be
// removed after its object has died.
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
    // During a frame CollectView may be walking this list, so the entry is set to null, which that
    // loop skips, instead of being erased.
    if (inRender_)
        for (auto& s : ordered_)
            if (s == &source) s = nullptr;
}

void Graphics::AddCamera(Camera& camera) {
    // A camera is held once, and the order of adding decides between cameras of equal depth in
    // RenderCameras.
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
        // Pushed in reverse because the stack gives back the last one first. With roots A and B, B
        // is pushed and then A, so A and its whole subtree are visited before B.
        for (size_t i = roots.size(); i-- > 0;) dfsStack_.push_back(&roots[i]->transform());
        while (!dfsStack_.empty()) {
            const Transform* t = dfsStack_.back();
            dfsStack_.pop_back();
            const GameObject& go = t->gameObject();
            // Skipping here also leaves out the children, which are pushed only further down, so
            // an inactive parent hides its subtree.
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
    // A requested frame that has already passed still counts as due until the screenshot is marked
    // done.
    bool screenshotDue = !screenshotDone_ && screenshotFrame_ >= 0 && Time::frameCount() >= screenshotFrame_;
    if (window_ || drawEveryFrame || screenshotDue) {
        RenderFrame();
        return;
    }
    // Off-screen, only cameras with a target texture draw now. The screen part is marked pending,
    // and EnsureScreenDrawn makes up for it if somebody looks before the next frame.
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
    // The flag is cleared before drawing, so a source that asks for the log or the stats while
    // being collected does not start the same drawing again. Log and stats are not reset, since
    // they already hold this frame's target-texture views.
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
    // Without the screen there may be nothing to draw, and then the walk through the hierarchy is
    // saved too.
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
    // Works on a copy, so cameras_ keeps its enabling order. The strict comparison leaves ties
    // alone: A at depth 0, B at -1 and C at 0 become B, A, C.
    for (size_t i = 1; i < cameraScratch_.size(); ++i)
        for (size_t j = i; j > 0 && cameraScratch_[j]->depth < cameraScratch_[j - 1]->depth; --j)
            std::swap(cameraScratch_[j], cameraScratch_[j - 1]);

    if (toScreen) {
        // Bars and an empty game area; off-screen, a camera that clears the whole screen makes
        // this redundant (a full-screen fill is most of a software frame's fixed cost).
        bool screenCleared = false;
        // Only the first active screen camera is looked at. If it does not fill the whole screen,
        // whatever was there before would show through, even if a later camera clears.
        for (Camera* cam : cameraScratch_) {
            if (cam->targetTexture || !cam->isActiveAndEnabled()) continue;
            screenCleared = (cam->clearFlags == CameraClearFlags::SolidColor ||
                             cam->clearFlags == CameraClearFlags::Skybox) &&
                            cam->rect == Rect(0, 0, 1, 1);
            break;
        }
        // With a window the clear is needed in either case, because no camera reaches the bars
        // around the game area.
        if (window_ || !screenCleared) {
            render_detail::SetRenderTarget(nullptr);
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        render_detail::SetRenderTarget(nullptr);
    }

    for (Camera* cam : cameraScratch_) {
        if (!cam || cam->IsDestroyed() || !cam->isActiveAndEnabled()) continue;
        // Lets one frame be split in two passes: cameras with a target texture follow withTargets,
        // the others follow toScreen.
        if (cam->targetTexture ? withTargets : toScreen) RenderCamera(*cam);
    }

    // The overlay comes after the cameras so that it lies on top of them, and it does not clear,
    // which would wipe out what they drew.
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

// Called by RenderCameras, which has already ordered the sources, or on its own; in the second
// case it orders them itself and marks the render as running, so that RemoveSource protects the
// list.
void Graphics::RenderCamera(Camera& cam) {
    bool outer = !inRender_;
    if (outer) {
        inRender_ = true;
        OrderSources();
    }
    RenderTexture* rt = cam.targetTexture.get();
    SDL_Texture* target = rt ? rt->Native() : nullptr;
    // A null target would mean the screen, so a camera whose render texture has no backend texture
    // is left out instead of drawing there.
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
    // With Depth or Nothing the target keeps its pixels, and this camera draws over them.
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
    // Differs from the list's starting clip of -1, so what the last view left behind is not taken
    // for this view's clip.
    b.clip = -2;
    // Camera rects count y from the bottom, SDL from the top. On a target 1920 high, a rect with y
    // = 0 and height 960 gets its top edge at 1920 - 960 = 960, the lower half.
    b.base = SDL_Rect{static_cast<int>(std::lround(pixelRect.x)),
                      view.targetHeight - static_cast<int>(std::lround(pixelRect.y + pixelRect.height)),
                      static_cast<int>(std::lround(pixelRect.width)), static_cast<int>(std::lround(pixelRect.height))};
    b.hasBase = b.base.x > 0 || b.base.y > 0 || b.base.w < view.targetWidth || b.base.h < view.targetHeight;
    if (view.camera) {
        Vector3 p = view.camera->transform().position();
        b.camX = p.x;
        b.camY = p.y;
        b.ppu = view.pixelsPerUnit;
        // The camera's position falls on the middle of its rect, with y again turned to count from
        // the top.
        b.centreX = pixelRect.x + pixelRect.width * 0.5f;
        b.centreY = view.targetHeight - (pixelRect.y + pixelRect.height * 0.5f);
    }
    SDL_RenderSetClipRect(renderer_, b.hasBase ? &b.base : nullptr);
    if (clear) {
        SDL_Color c = ToSdl(clearColor);
        // Without blending, the fill replaces the pixels, alpha included, so a clear colour with
        // alpha 0 really clears. It fills only the camera's rect, which leaves other cameras'
        // parts of the target alone.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &b.base);
        ++stats_.backendCalls;
    }
    // The sort needs the complete list, and the drawing follows the sorted order, so these three
    // steps cannot change places.
    CollectView(view);
    SortList();
    DrawSorted(target);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Graphics::CollectView(const DrawView& view) {
    list_.Reset(view);
    // Each source has its own try block: one that throws is logged and the rest still draw. Items
    // it added before throwing stay in the list.
    for (DrawSource* s : ordered_) {
        if (!s) continue;
        list_.BeginSource(s);
        try {
            s->Collect(list_, view);
        } catch (const std::exception& e) {
            Log::ErrorF("Exception while collecting drawing: {}", e.what());
        } catch (...) {
            Log::Error("Exception while collecting drawing: unknown exception");
        }
    }
}

void Graphics::SortList() {
    const auto& items = list_.items_;
    // Sorts indices, leaving the items where they are. The sequence number breaks ties, so equal
    // keys keep their submission order although std::sort is not stable: keys 0, 5, 0 give the
    // order 0, 2, 1.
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

// ---- events ----

void Graphics::OnPollEvents() {
    // Off-screen there is no window, but events pushed into SDL's queue (tests) still arrive.
    if (!window_ && !SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

// Takes events from SDL's queue and the size event that Resize makes up. The module reacts first
// and then passes every event on, so listeners to a resize already see the new game area.
void Graphics::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        Platform::NotifyQuitOnce();
        if (Engine::Exists()) Engine::Get().RequestQuit();
    } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                // The flag pairs the notices: a second minimise, or a restore without a minimise
                // before it, does not notify again.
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
            // Both events may arrive for one change; working out the area twice gives the same
            // result.
            case SDL_WINDOWEVENT_RESIZED: OnWindowResized(); break;
            default: break;
        }
    }
    Platform::onSdlEvent.Invoke(e);
}

}  // namespace engine
