/*
 * Places root canvases, draws their trees and finds which of their elements lie under a screen
 * point. Enabled canvases sit in one registry that placement and raycasts share. Collect and
 * RaycastAll both refresh the placement first and then use the same Walk, which hands each object
 * its inherited alpha, clip area and sorting, so drawing and hits see the same state. Only roots
 * start a walk: a nested canvas is reached through its root, which also decides overlay mode,
 * camera and pixel area.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/input/HierarchyOrder.h"
#include "engine/input/InputModule.h"
#include "engine/input/UiRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Built on first use, so it does not depend on the order in which statics are initialised. The
// pointers do not own their canvases; OnEngineDisable takes a canvas's entry out.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}

const Canvas* EnabledCanvasOn(const GameObject& go) {
    for (auto* c : go.components())
        if (auto* cv = dynamic_cast<const Canvas*>(c); cv && !cv->IsDestroyed() && cv->enabled) return cv;
    return nullptr;
}

// The search begins at the parent, so a canvas never finds itself or another one on its own
// object. Disabled canvases are passed over: disabling the outer of two makes the inner one a
// root.
const Canvas* ParentCanvas(const Canvas& c) {
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (auto* cv = EnabledCanvasOn(t->gameObject())) return cv;
    return nullptr;
}

// What a subtree of a canvas inherits: group alpha and raycast blocking, and its sorting.
struct WalkState {
    float alpha = 1;
    bool blocks = true;
    int layerID = 0;
    int order = 0;
    // Tells "no mask" apart from an empty clip area; clip matters only while this is true.
    bool clipped = false;
    Rect clip;  // view space
};

// Areas that do not meet give a size of 0, never a negative one: x ranges 0..10 and 20..30 give x0
// = 20, x1 = 10 and width 0. Collect relies on this to skip graphics that are masked away.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Visits the active objects of a canvas's tree depth first (the draw order), with the state that
// applies to each.
template <class F>
void Walk(const Transform& t, WalkState s, bool isRoot, bool overlay, F& visit) {
    const GameObject& go = t.gameObject();
    // An inactive object ends the walk for its whole subtree, so below the root activeSelf is
    // enough.
    if (!go.activeSelf()) return;
    for (auto* c : go.components()) {
        if (c->IsDestroyed()) continue;
        // The root's sorting is already in the state from RootState. A nested canvas changes it
        // only when it overrides sorting, and otherwise its subtree keeps what it inherited.
        if (!isRoot)
            if (auto* cv = dynamic_cast<const Canvas*>(c); cv && cv->enabled && cv->overrideSorting) {
                s.layerID = overlay ? 0 : cv->sortingLayerID();
                s.order = cv->sortingOrder;
            }
        if (auto* m = dynamic_cast<const RectMask2D*>(c); m && m->enabled) {
            Rect r = m->canvasRect();
            // Nested masks can only narrow the area: what an outer mask cuts stays cut.
            s.clip = s.clipped ? Intersect(s.clip, r) : r;
            s.clipped = true;
        }
        // Group alphas multiply, so 0.5 inside 0.5 gives 0.25. A group that ignores its parents
        // replaces the inherited values, which lets it show and take hits below a faded or
        // non-blocking group.
        if (auto* g = dynamic_cast<const CanvasGroup*>(c); g && g->enabled) {
            if (g->ignoreParentGroups) {
                s.alpha = g->alpha;
                s.blocks = g->blocksRaycasts;
            } else {
                s.alpha *= g->alpha;
                s.blocks = s.blocks && g->blocksRaycasts;
            }
        }
    }
    // All components are read before the visit, so a mask or group also applies to graphics on its
    // own object, wherever it stands among them. The state is passed by value: changes reach the
    // children but not the siblings. Parents are visited first, so children draw over them.
    visit(go, s);
    const auto& kids = t.children();
    for (size_t i = 0; i < kids.size(); ++i) Walk(*kids[i], s, false, overlay, visit);
}

WalkState RootState(const Canvas& root) {
    WalkState s;
    s.layerID = root.isOverlay() ? 0 : root.sortingLayerID();
    s.order = root.sortingOrder;
    return s;
}

// Only compares; the caller does the write. The tolerance grows with the wanted value, 1e-5 near
// zero but 0.02 at 2000, so float rounding does not cause the transform to be written again every
// frame.
bool SetIfDifferent(Vector3 now, Vector3 want) {
    return std::fabs(now.x - want.x) > 1e-5f * std::max(1.f, std::fabs(want.x)) ||
           std::fabs(now.y - want.y) > 1e-5f * std::max(1.f, std::fabs(want.y)) ||
           std::fabs(now.z - want.z) > 1e-5f * std::max(1.f, std::fabs(want.z));
}

// ---- raycasts ----

// The screen point in the canvas's view space, for clip areas.
Vector2 ViewPoint(const Canvas& cv, Vector2 sp, const Camera* cam) {
    Vector3 w;
    if (cam && RectTransformUtility::ScreenPointToWorldPointInRectangle(*cv.rectTransform(), sp, cam, w)) return {w.x, w.y};
    return sp;
}

// A box collider on a UI element is hit by its box in the element's plane.
bool BoxHit(const BoxCollider2D& box, const RectTransform& rt, Vector2 sp, const Camera* cam) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, sp, cam, local)) return false;
    // The offset is the box's centre: size 100 by 40 with offset (10, 0) spans x from -40 to 60
    // and y from -20 to 20.
    Rect r{box.offset.x - box.size.x * 0.5f, box.offset.y - box.size.y * 0.5f, box.size.x, box.size.y};
    return r.Contains(local);
}

RaycastResult MakeResult(const GameObject& go, const Component& hit, Canvas& cv, const Camera* cam, int depth,
                         const WalkState& s, Vector2 sp) {
    RaycastResult r;
    r.gameObject = const_cast<GameObject*>(&go);
    r.canvas = &cv;
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&hit)) r.collider = const_cast<BoxCollider2D*>(box);
    r.eventCamera = cam;
    r.depth = depth;
    // TopmostFirst needs a value that orders the layers, whereas the ID only identifies one.
    r.sortingLayer = SortingLayers::GetLayerValueFromID(s.layerID);
    r.sortingOrder = s.order;
    r.screenPosition = sp;
    Vector3 w;
    auto* rt = dynamic_cast<const RectTransform*>(&go.transform());
    if (rt && RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, sp, cam, w)) r.worldPosition = w;
    // Measured along the camera's forward axis, not as a straight line, so all points on a plane
    // facing the camera are equally far.
    r.distance = cam ? Vector3::Dot(r.worldPosition - cam->transform().position(), cam->transform().forward()) : 0;
    return r;
}

// The first key that differs decides. Depth is compared after the canvases because each root
// canvas counts its elements from 0, so depths from two canvases say nothing about which is on
// top.
bool TopmostFirst(const RaycastResult& a, const RaycastResult& b) {
    bool ao = a.eventCamera == nullptr, bo = b.eventCamera == nullptr;
    if (ao != bo) return ao;  // overlay canvases are drawn over every camera
    if (!ao && a.eventCamera != b.eventCamera && a.eventCamera->depth != b.eventCamera->depth)
        return a.eventCamera->depth > b.eventCamera->depth;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    const Canvas* ca = a.canvas.get();
    const Canvas* cb = b.canvas.get();
    if (ca != cb && ca && cb) {
        int h = CompareHierarchyOrder(ca->gameObject(), cb->gameObject());
        if (h != 0) return h > 0;  // the later canvas draws over
    }
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}

// The canvases as the pointer-event dispatch sees them.
class CanvasRaycaster final : public UiRaycaster {
public:
    void PlaceCanvases() override { Canvas::ForceUpdateCanvases(); }
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) override {
        Canvas::RaycastAll(screenPoint, results);
    }
    bool IsUnderCanvas(const GameObject& go) const override {
        for (const Transform* t = &go.transform(); t; t = t->parent())
            for (auto* c : t->gameObject().components())
                if (auto* cv = dynamic_cast<const Canvas*>(c); cv && !cv->IsDestroyed() && cv->enabled) return true;
        return false;
    }
    void Reset() override { Registry().clear(); }
};

// The raycaster is static, so the pointer handed over stays valid after the call, and enabling
// further canvases installs the same object again.
void InstallRaycaster() {
    static CanvasRaycaster raycaster;
    detail::SetUiRaycaster(&raycaster);
}

}  // namespace

// ---- properties ----

std::string Canvas::sortingLayerName() const { return SortingLayers::IDToName(sortingLayerID_); }

void Canvas::sortingLayerName(const std::string& name) {
    int id = SortingLayers::NameToID(name);
    sortingLayerID_ = id < 0 ? 0 : id;
}

void Canvas::sortingLayerID(int id) { sortingLayerID_ = SortingLayers::IsValid(id) ? id : 0; }

// Zero and negative factors are ignored and the old one stays, because UpdateRootPlacement divides
// by it.
void Canvas::scaleFactor(float f) {
    if (f > 0) scaleFactor_ = f;
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Canvas* p = ParentCanvas(*this); p; p = ParentCanvas(*p)) root = p;
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool Canvas::isOverlay() const {
    const Canvas* root = rootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceOverlay ||
           (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
}

const Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->isOverlay()) return nullptr;
    if (root->worldCamera) return root->worldCamera.get();
    // Reached only by a world-space root with no camera of its own, since a ScreenSpaceCamera root
    // without one already counts as an overlay.
    return Camera::main();
}

// The recursion climbs to the nearest canvas that overrides, or to the root. A root returns on the
// first line, so ParentCanvas is not null below it.
int Canvas::effectiveSortingLayerID() const {
    if (isRootCanvas() || overrideSorting) return isOverlay() ? 0 : sortingLayerID_;
    return ParentCanvas(*this)->effectiveSortingLayerID();
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return ParentCanvas(*this)->effectiveSortingOrder();
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    if (!root->isOverlay() && root->worldCamera) return root->worldCamera->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// ---- registry and placement ----

void Canvas::OnEngineEnable() {
    InstallRaycaster();
    detail::EnsureInputModule();
    // The flag keeps a repeated enable from adding the canvas twice, which would make RaycastAll
    // report its hits twice.
    if (!registered_) {
        Registry().push_back(this);
        Graphics::Get().AddSource(gameObject(), *this);
        registered_ = true;
    }
    // Placing at once gives the canvas its size and scale before the first frame is drawn.
    UpdateRootPlacement();
}

void Canvas::OnEngineDisable() {
    if (!registered_) return;
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    if (auto* g = Graphics::Find()) g->RemoveSource(*this);
    registered_ = false;
}

const std::vector<Canvas*>& Canvas::allCanvases() { return Registry(); }

void Canvas::ForceUpdateCanvases() {
    auto& r = Registry();
    for (size_t i = 0; i < r.size(); ++i) r[i]->UpdateRootPlacement();
}

// Gives the root a size in canvas units and a scale that together cover the screen or the camera's
// view. A 1080 by 1920 overlay with factor 2 becomes 540 by 960 units at scale 2, centred on (540,
// 960). Values are written only when they differ, so calling this often is cheap for an unchanged
// screen.
void Canvas::UpdateRootPlacement() {
    if (IsDestroyed() || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) {
        if (!warnedNoRect_) Log::ErrorF("Canvas on '{}' needs a RectTransform; it draws nothing.", GetName());
        warnedNoRect_ = true;
        return;
    }
    const Camera* cam = isOverlay() ? nullptr : worldCamera.get();
    Vector2 pixels = cam ? Vector2{static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())}
                         : Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // With no pixels the last layout stays. This also keeps the division by pixels.y below from
    // hitting zero.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    // The scaler must run before the size and scale are worked out, as both use scaleFactor_. A
    // factor that is not positive leaves the previous one in force.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled) {
        float f = scaler->ScaleFactorFor(pixels, Screen::dpi());
        if (f > 0) scaleFactor_ = f;
        referencePixelsPerUnit = scaler->referencePixelsPerUnit;
    }
    Vector2 size = pixels / scaleFactor_;
    if (!(rt->anchorMin() == Vector2{}) || !(rt->anchorMax() == Vector2{}) || !(rt->pivot() == Vector2{0.5f, 0.5f}) ||
        !(rt->sizeDelta() == size))
        rt->SetLayout({}, {}, {0.5f, 0.5f}, size, rt->anchoredPosition());

    Vector3 pos, scale;
    Quaternion rot;
    if (!cam) {
        pos = {pixels.x * 0.5f, pixels.y * 0.5f, 0};
        scale = Vector3::one() * scaleFactor_;
    } else {
        const Transform& ct = cam->transform();
        rot = ct.rotation();
        pos = ct.position() + ct.forward() * planeDistance;
        // An orthographic view is twice orthographicSize high. With size 5 and 1920 pixels a pixel
        // is 10 / 1920 = 0.0052 world units, so the canvas's full height comes to 10 units.
        float unitsPerPixel = 2.f * cam->orthographicSize / pixels.y;
        scale = Vector3::one() * (scaleFactor_ * unitsPerPixel);
    }
    if (SetIfDifferent(rt->position(), pos)) rt->position(pos);
    if (!(rt->rotation() == rot)) rt->rotation(rot);
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    // Dividing by the parent's scale makes the world scale come out as wanted under a scaled
    // parent. A parent axis of zero gives 0 instead of a division by zero.
    Vector3 local{parentScale.x != 0 ? scale.x / parentScale.x : 0, parentScale.y != 0 ? scale.y / parentScale.y : 0,
                  parentScale.z != 0 ? scale.z / parentScale.z : 0};
    if (SetIfDifferent(rt->localScale(), local)) rt->localScale(local);
}

// ---- drawing ----

bool Canvas::DrawsIn(const DrawView& view) const {
    if (isOverlay()) return view.overlay;
    if (view.overlay || !view.camera) return false;
    int layer = gameObject().layer;
    // The range is tested before the shift, because shifting by a negative count or by 32 or more
    // is undefined.
    bool seen = layer >= 0 && layer < 32 && (view.cullingMask & (1 << layer)) != 0;
    if (renderMode == RenderMode::ScreenSpaceCamera) return view.camera == worldCamera.get() && seen;
    return seen;
}

void Canvas::Collect(DrawList& list, const DrawView& view) {
    if (IsDestroyed() || !isRootCanvas() || !DrawsIn(view)) return;
    UpdateRootPlacement();
    if (!rectTransform()) return;
    static UIMesh scratch;  // reused: a steady frame allocates nothing
    bool overlay = isOverlay();
    WalkState start = RootState(*this);
    int depth = 0;
    // These track what the list was last told, so the visitor sends sorting and clip changes only
    // where they occur.
    int curLayer = start.layerID, curOrder = start.order;
    bool curClipped = false;
    Rect curClip;
    list.SetSorting(curLayer, curOrder);
    list.SetClipRect(nullptr);
    // Together with the lossy scale this gives screen pixels per local unit. Overlay world units
    // are pixels already, hence 1. A camera canvas with scale 0.0104 at 192 pixels per unit comes
    // to about 2.
    float ppu = overlay ? 1.f : view.pixelsPerUnit;
    auto visit = [&](const GameObject& go, const WalkState& s) {
        for (auto* c : go.components()) {
            auto* g = dynamic_cast<const Graphic*>(c);
            if (!g || g->IsDestroyed() || !g->enabled) continue;
            // The number is taken before the visibility tests, so a graphic faded to 0 or masked
            // away still counts and the later ones keep their depth.
            g->depth_ = depth++;
            if (s.alpha <= 0) continue;
            if (s.layerID != curLayer || s.order != curOrder) {
                curLayer = s.layerID;
                curOrder = s.order;
                list.SetSorting(curLayer, curOrder);
            }
            if (s.clipped != curClipped || (s.clipped && !(s.clip == curClip))) {
                curClipped = s.clipped;
                curClip = s.clip;
                list.SetClipRect(curClipped ? &curClip : nullptr);
            }
            if (s.clipped && (s.clip.width <= 0 || s.clip.height <= 0)) continue;
            float pixelScale = std::fabs(g->transform().lossyScale().x) * ppu;
            g->Draw(list, s.alpha, pixelScale, scratch);
        }
    };
    Walk(transform(), start, true, overlay, visit);
    // Clears the last mask so that it does not cut what is added to the list next.
    if (curClipped) list.SetClipRect(nullptr);
}

// ---- raycast ----

void Canvas::RaycastAll(Vector2 sp, std::vector<RaycastResult>& results) {
    // The vector may already hold hits from elsewhere. Only those from this position on are sorted
    // and indexed here.
    size_t first = results.size();
    auto canvases = Registry();  // copy: placement may not change it, but callers' handlers may
    for (Canvas* cv : canvases) {
        if (cv->IsDestroyed() || !cv->isActiveAndEnabled() || !cv->isRootCanvas()) continue;
        cv->UpdateRootPlacement();
        if (!cv->rectTransform()) continue;
        bool overlay = cv->isOverlay();
        const Camera* cam = cv->eventCamera();
        if (!overlay) {
            if (!cam || !cam->isActiveAndEnabled()) continue;
            // A camera that draws to part of the screen takes no hits outside that part.
            if (!cam->pixelRect().Contains(sp)) continue;
        }
        int depth = 0;
        Vector2 viewPoint = ViewPoint(*cv, sp, cam);
        auto visit = [&](const GameObject& go, const WalkState& s) {
            bool clippedAway = s.clipped && !s.clip.Contains(viewPoint);
            for (auto* c : go.components()) {
                if (c->IsDestroyed()) continue;
                bool hit = false;
                int d = 0;
                if (auto* g = dynamic_cast<const Graphic*>(c)) {
                    if (!g->enabled) continue;
                    // Graphics and boxes share one counter, and each enabled one takes a number
                    // whether it is hit or not, so a higher depth means later in the walk.
                    d = g->depth_ = depth++;
                    // Group alpha is not tested here: a graphic in a group faded to 0 can still
                    // take the hit unless blocksRaycasts is off.
                    hit = s.blocks && !clippedAway && g->raycastTarget && g->Raycast(sp, cam);
                } else if (auto* box = dynamic_cast<const BoxCollider2D*>(c)) {
                    auto* rt = dynamic_cast<const RectTransform*>(&go.transform());
                    if (!box->enabled || !rt) continue;
                    d = depth++;
                    hit = s.blocks && !clippedAway && BoxHit(*box, *rt, sp, cam);
                } else {
                    continue;
                }
                if (hit) results.push_back(MakeResult(go, *c, *cv, cam, d, s, sp));
            }
        };
        Walk(cv->transform(), RootState(*cv), true, overlay, visit);
    }
    // The stable sort leaves full ties in the order they were found. Index 0 is then the topmost
    // of the new hits.
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(), TopmostFirst);
    for (size_t i = first; i < results.size(); ++i) results[i].index = static_cast<int>(i - first);
}

}  // namespace engine
