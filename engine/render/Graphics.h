#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;
struct SDL_Color;
union SDL_Event;

namespace engine {

class Camera;
class GameObject;
class Transform;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// One vertex of a submitted mesh. Position in the view's space (world units for a camera view,
// screen pixels from the bottom-left for the overlay view); uv with v up (origin bottom-left).
struct DrawVertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::white();
};

// What a view is drawing: a camera (world space) or the overlay (screen space).
struct DrawView {
    const Camera* camera = nullptr;  // null for the overlay view
    bool overlay = false;
    int cullingMask = -1;            // layers the camera draws (bit per GameObject::layer)
    int targetWidth = 0;             // pixels of the target (screen or render texture)
    int targetHeight = 0;
    float pixelsPerUnit = 0;         // target pixels per world unit (camera views)
};

// The items one view draws this frame. Sources add items; the view sorts them by (sorting layer
// value, order in layer, hierarchy order of the source, submission order) and draws them.
// Positions are in the view's space; quads list corners bottom-left, top-left, top-right,
// bottom-right; uv has v up. A texture pointer must stay alive until the view is drawn (the
// source holds it); null draws solid colour.
class DrawList {
public:
    // Sorting of the items that follow, until changed. Sources start at ("Default", 0).
    void SetSorting(int sortingLayerID, int sortingOrder);
    void SetMaskInteraction(SpriteMaskInteraction interaction) { mask_ = interaction; }
    // Clips the items that follow to an axis-aligned rect in the view's space; null: no clip.
    void SetClipRect(const Rect* rect);

    void AddQuad(Texture* texture, const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs,
                 Color color);
    // Axis-aligned quad: `rect` in the view's space, `uvRect` in 0..1 (v up).
    void AddQuad(Texture* texture, Rect rect, Rect uvRect, Color color, float z = 0);
    // Triangles; indices into `vertices`.
    void AddMesh(Texture* texture, std::span<const DrawVertex> vertices, std::span<const uint32_t> indices);
    // The sprite's rect over the given quad corners (bl, tl, tr, br), 9-sliced by its border when
    // `sliced` (`borderScale` world-or-pixel units per sprite pixel along each side).
    void AddSprite(const Sprite& sprite, const std::array<Vector3, 4>& corners, Color color, bool sliced = false,
                   Vector2 borderScale = {1, 1}, bool flipX = false, bool flipY = false);
    // A mask shape: where `texture` (a mask texture, see SpriteMask) has alpha, over the quad.
    // Masks never draw; they limit items with a mask interaction. `rangeBack`/`rangeFront` are
    // packed sorting keys (see PackSorting) of the range it affects; use all-range for none.
    void AddMask(Texture* texture, const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs,
                 bool customRange = false, int64_t rangeBack = 0, int64_t rangeFront = 0);

    // (layer value, order) packed into one number that sorts the same way.
    static int64_t PackSorting(int sortingLayerID, int sortingOrder);

    size_t itemCount() const { return items_.size(); }

private:
    friend class Graphics;
    struct Item {
        Texture* texture;
        uint32_t firstVertex;
        uint32_t vertexCount;  // 4 for a quad
        uint32_t firstIndex;
        uint32_t indexCount;   // 0 for a quad
        int64_t sorting;       // packed (layer value, order)
        uint32_t sequence;
        int clip;
        SpriteMaskInteraction mask;
        const void* source;
    };
    struct Mask {
        Texture* texture;
        uint32_t firstVertex;
        bool customRange;
        int64_t back, front;
    };
    void Reset(const DrawView& view);
    void BeginSource(const void* source);
    Item& NewItem(Texture* texture, uint32_t vertexCount, uint32_t indexCount);

    DrawView view_;
    std::vector<Item> items_;
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Mask> masks_;
    std::vector<Rect> clips_;
    int64_t sorting_ = 0;
    int clip_ = -1;
    SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
    uint32_t sequence_ = 0;
    const void* source_ = nullptr;
};

// Anything that draws: renderers, UI canvases, effects. Registered with its object, which gives
// it its place in the hierarchy order. Collect is called once per view per frame while the
// object is active; it adds its items to the list (or none, e.g. when the view is not its own).
class DrawSource {
public:
    virtual void Collect(DrawList& list, const DrawView& view) = 0;

protected:
    ~DrawSource() = default;
};

// One drawn item, recorded for tests and tools.
struct DrawRecord {
    const Camera* camera;  // null for the overlay view
    const void* source;    // the DrawSource that submitted it
    Texture* texture;
    int64_t sorting;
    // What the backend was given when it drew the item as one upright copy (a fill without a
    // texture): target pixels from the top-left, texels, mirroring, modulation and the clip.
    bool copied = false;
    Rect target{};
    Rect texels{};
    bool flipX = false, flipY = false;
    std::array<uint8_t, 4> rgba{};
    bool clipped = false;
    Rect clip{};
};

struct DrawStats {
    int views = 0;
    int items = 0;
    int backendCalls = 0;
};

// The drawing module of the running engine: backend (window or off-screen surface), the draw
// sources, cameras, frame rendering, blits and screenshots. Made on first use; gone with the
// engine.
class Graphics {
public:
    // The module for the running engine, made when missing (a window when the engine is not
    // headless and a display is there, else an off-screen surface).
    static Graphics& Get();
    // The module when it exists, else null (never makes one).
    static Graphics* Find();

    void AddSource(GameObject& owner, DrawSource& source);
    void RemoveSource(DrawSource& source);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }

    // Game-area size in pixels.
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    bool headless() const { return window_ == nullptr; }

    // Draws every camera and the overlay to the screen, now.
    void RenderFrame();
    // With a window the render phase draws every frame. Off-screen it draws the cameras that
    // have target textures, and the screen only when it is looked at (ReadScreen, ReadPixels of
    // the screen, drawLog, a due screenshot) or when this is set: software drawing of a whole
    // screen costs milliseconds, and most headless frames are never looked at.
    bool drawEveryFrame = false;
    // Draws one camera now into its target texture (or the screen when it has none).
    void RenderCamera(Camera& camera);
    // Copies `source` into `dest` through `material` (plain copy without one). Null source: the
    // material draws over a cleared target.
    static void Blit(Texture* source, RenderTexture* dest, const Material* material = nullptr);
    static void Blit(const TexturePtr& source, const RenderTexturePtr& dest, const Material* material = nullptr) {
        Blit(source.get(), dest.get(), material);
    }

    // The screen as last drawn, as a readable texture; or a PNG file.
    TexturePtr ReadScreen();
    bool SaveScreenshot(const std::string& path);
    // Writes the screen after frame `frameCount` (Time::frameCount) to `path`.
    void RequestScreenshot(const std::string& path, long long frameCount);
    bool screenshotDone() const { return screenshotDone_; }

    // The items drawn for the last frame (and RenderCamera calls since), in draw order.
    const std::vector<DrawRecord>& drawLog();
    const DrawStats& stats();
    // Draws the screen now when this frame's drawing was left out (off-screen).
    void EnsureScreenDrawn();

    // Backend access for the platform layer.
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    uint64_t generation() const { return generation_; }
    // Game-area placement inside the window's drawable pixels.
    Rect gameArea() const { return gameArea_; }
    // Where the game area sits in a window of that many drawable pixels: the largest centred
    // rect of the reference aspect (9:16); the rest is bars.
    static Rect LetterboxArea(int windowWidth, int windowHeight);
    void OnWindowResized();
    // The window size that shows a screen of w x h whole in `usable`: the same, or scaled down
    // with the same aspect.
    static Vector2 FitSize(int w, int h, Rect usable);
    // Whether the window shows the screen scaled (the display was too small for the asked size).
    bool scaledScreen() const { return screenTexture_ != nullptr; }
    // A screen of that size, as a resized window gives: the window is resized; off-screen the
    // surface is made again at that size (render textures lose what they held) and the window's
    // size-changed event is sent through the usual path.
    void Resize(int width, int height);
    // The renderer generation that is alive now (0: none); textures use it to know their
    // backend handles are still valid.
    static uint64_t LiveGeneration();

    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

private:
    Graphics();
    void OrderSources();
    void RenderCameras(bool withTargets, bool toScreen);
    void RenderView(const DrawView& view, SDL_Texture* target, Rect pixelRect, bool clear, Color clearColor);
    void CollectView(const DrawView& view);
    void SortList();
    void DrawSorted(SDL_Texture* target);
    // The batch drawing (GraphicsBatch.cpp).
    // `direct`: straight onto the view's target (not a mask scratch), so the log tells the copies.
    void DrawRange(size_t from, size_t to, bool direct);
    void ApplyClip(int clip);
    bool DrawQuadDirect(const DrawList::Item& item, const DrawVertex* v, const uint32_t* indices, SDL_Texture* native,
                        DrawRecord* record);
    void FillScreenRect(const SDL_FRect& dst, const SDL_Color& color);
    void CopyTexels(SDL_Texture* native, const SDL_Rect& src, const SDL_FRect& dst, bool flipX, bool flipY,
                    const SDL_Color& color);
    void BatchTurnedQuad(const SDL_FPoint* corners, const DrawVertex* v, SDL_Texture* native);
    void BatchTriangles(const DrawList::Item& item, const DrawVertex* v, const uint32_t* indices, uint32_t indexCount,
                        SDL_Texture* native);
    void DrawMaskedRun(SDL_Texture* target, size_t from, size_t to, uint64_t maskSet);
    bool EnsureMaskScratch();
    bool CoveredBox(size_t from, size_t to, SDL_Rect& box);
    void DrawMasks(uint64_t maskSet);
    void DrawRunAlone(size_t from, size_t to);
    void KeepMaskedPixels(const SDL_Rect& box, bool inside);
    void FlushBatch();
    void OnRenderPhase();
    void OnAfterFrame();
    void OnPollEvents();
    void ComputeGameArea();
    static Vector2 WindowSizeToFit(int w, int h);
    void OpenScaledScreen(int w, int h, Vector2 shown);
    void PresentScaledScreen();
    friend class Platform;
    void HandleEvent(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Texture* screenTexture_ = nullptr;  // the screen at the asked size, when the window shows it scaled
    uint64_t generation_ = 0;
    int screenW_ = 0, screenH_ = 0;
    Rect gameArea_{};

    std::unordered_map<DrawSource*, GameObject*> sources_;
    struct OwnedSources {
        std::shared_ptr<LifeToken> owner;  // a source left registered past its object is never called
        std::vector<DrawSource*> sources;
    };
    std::unordered_map<const GameObject*, OwnedSources> byOwner_;
    std::vector<DrawSource*> ordered_;
    std::vector<const Transform*> dfsStack_;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> cameraScratch_;

    DrawList list_;
    std::vector<uint32_t> order_;
    struct Backend;
    std::unique_ptr<Backend> backend_;

    std::vector<DrawRecord> drawLog_;
    DrawStats stats_;
    std::string screenshotPath_;
    long long screenshotFrame_ = -1;
    bool screenshotDone_ = false;
    bool inRender_ = false;
    bool minimized_ = false;
    bool screenPending_ = false;
    Delegate<void()> pollHook_, renderHook_, afterHook_, shutdownHook_;
};

}  // namespace engine
