#include "engine/input/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/HierarchyOrder.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/Physics2D.h"
#include "engine/input/UiRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {

struct State {
    std::map<int, PointerEventData> data;
    std::vector<Input::Pointer> pointers;  // this frame's, reused so a steady frame allocates nothing
};

State& S() {
    static State s;
    return s;
}

UiRaycaster* ui = nullptr;

GameObject* Parent(GameObject* go) {
    Transform* p = go ? go->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = Parent(x))
        for (GameObject* y = b; y; y = Parent(y))
            if (x == y) return x;
    return nullptr;
}

void EnterExit(PointerEventData& d, GameObject* newEnter) {
    using namespace ExecuteEvents;
    if (!newEnter || !d.pointerEnter) {
        auto hovered = d.hovered;
        d.hovered.clear();
        for (auto& h : hovered) Execute<IPointerExitHandler>(h.get(), d, &IPointerExitHandler::OnPointerExit);
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter) return;
    GameObject* old = d.pointerEnter.get();
    GameObject* common = CommonRoot(old, newEnter);
    for (GameObject* t = old; t && t != common; t = Parent(t)) {
        Execute<IPointerExitHandler>(t, d, &IPointerExitHandler::OnPointerExit);
        d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(),
                                       [t](const Ref<GameObject>& r) { return r.raw() == t; }),
                        d.hovered.end());
    }
    d.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != common && !t->IsDestroyed(); t = Parent(t)) {
        Execute<IPointerEnterHandler>(t, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.emplace_back(t);
    }
}

void Press(PointerEventData& d, GameObject* over) {
    using namespace ExecuteEvents;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
    // Nothing handles the press itself: whatever handles clicks takes it.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime();
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < EventSystem::doubleClickTime) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = GetEventHandler<IDragHandler>(over);
    if (d.pointerDrag)
        Execute<IInitializePotentialDragHandler>(d.pointerDrag.get(), d,
                                                 &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void Drag(PointerEventData& d) {
    using namespace ExecuteEvents;
    if (!d.pointerDrag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        float t = static_cast<float>(EventSystem::pixelDragThreshold);
        if (d.useDragThreshold && (d.pressPosition - d.position).sqrMagnitude() < t * t) return;
        Execute<IBeginDragHandler>(d.pointerDrag.get(), d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        // Another object drags: the pressed one lets go and will not be clicked.
        Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(d.pointerDrag.get(), d, &IDragHandler::OnDrag);
}

void Release(PointerEventData& d, GameObject* over, bool canceled) {
    using namespace ExecuteEvents;
    GameObject* press = d.pointerPress.get();
    Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    press = d.pointerPress.get();
    if (press && press == clickHandler && d.eligibleForClick && !canceled)
        Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    else if (d.pointerDrag && d.dragging && !canceled)
        ExecuteHierarchy<IDropHandler>(over, d, &IDropHandler::OnDrop);
    d.eligibleForClick = false;
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.pointerDrag && d.dragging) Execute<IEndDragHandler>(d.pointerDrag.get(), d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerDrag = nullptr;
}

Engine* installedFor = nullptr;

void OnInputPhase() {
    Input::BeginFrame();
    if (ui) ui->PlaceCanvases();
    EventSystem::Process();
}

void OnShutdown() {
    installedFor = nullptr;
    Input::Reset();
    EventSystem::Reset();
    Physics2D::Reset();
    if (ui) ui->Reset();
}

void OnSdlEvent(const SDL_Event& e) { Input::FeedSdlEvent(e); }

}  // namespace

namespace detail {
void SetUiRaycaster(UiRaycaster* raycaster) { ui = raycaster; }

void EnsureInputModule() {
    if (!Engine::Exists()) return;
    Engine& e = Engine::Get();
    if (installedFor == &e) return;
    Delegate<void()> phase(&OnInputPhase);
    if (e.onInputPhase.Contains(phase)) return;  // an engine that is shutting down keeps its hooks
    e.onInputPhase.Add(phase);
    e.onShutdown.Add(Delegate<void()>(&OnShutdown));
    Platform::onSdlEvent.AddUnique(Delegate<void(const SDL_Event&)>(&OnSdlEvent));
    installedFor = &e;
}
}  // namespace detail

// ---- raycasts ----

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 sp) {
    detail::EnsureInputModule();
    std::vector<RaycastResult> out;
    if (ui) ui->RaycastAll(sp, out);
    return out;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    detail::EnsureInputModule();
    if (ui) ui->RaycastAll(data.position, results);
}

std::vector<RaycastResult> EventSystem::RaycastSprites(Vector2 sp) {
    detail::EnsureInputModule();
    std::vector<RaycastResult> out;
    auto cams = Camera::allCameras();
    cams.erase(std::remove_if(cams.begin(), cams.end(),
                              [](Camera* c) { return !c || c->targetTexture != nullptr; }),
               cams.end());
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
    std::vector<const Collider2D*> seen;
    for (Camera* cam : cams) {
        if (!cam->pixelRect().Contains(sp)) continue;
        Vector3 w = cam->ScreenToWorldPoint({sp.x, sp.y, 0});
        Vector2 p{w.x, w.y};
        size_t first = out.size();
        for (Collider2D* c : Physics2D::colliders()) {
            if (!c || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
            const GameObject& go = c->gameObject();
            if (go.layer < 0 || go.layer >= 32 || (cam->cullingMask & (1 << go.layer)) == 0) continue;
            if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
            if (ui && ui->IsUnderCanvas(go)) continue;  // hit through its canvas instead
            if (!c->OverlapPoint(p)) continue;
            seen.push_back(c);
            RaycastResult r;
            r.gameObject = const_cast<GameObject*>(&go);
            r.collider = c;
            r.eventCamera = cam;
            const Renderer* ren = go.GetComponent<Renderer>();
            r.sortingLayer = SortingLayers::GetLayerValueFromID(ren ? ren->sortingLayerID() : 0);
            r.sortingOrder = ren ? ren->sortingOrder : 0;
            Vector3 pos = go.transform().position();
            r.worldPosition = {p.x, p.y, pos.z};
            r.distance = Vector3::Dot(pos - cam->transform().position(), cam->transform().forward());
            r.screenPosition = sp;
            out.push_back(r);
        }
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                         [](const RaycastResult& a, const RaycastResult& b) {
                             if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
                             if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
                             if (a.distance != b.distance) return a.distance < b.distance;
                             // Same sorting and depth: the one later in the hierarchy is drawn over.
                             return CompareHierarchyOrder(*a.gameObject.get(), *b.gameObject.get()) > 0;
                         });
    }
    for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
    return out;
}

RaycastResult EventSystem::RaycastTopmost(Vector2 sp) {
    auto ui = RaycastAll(sp);
    if (!ui.empty()) return ui.front();
    auto sprites = RaycastSprites(sp);
    if (!sprites.empty()) return sprites.front();
    RaycastResult none;
    none.screenPosition = sp;
    return none;
}

bool EventSystem::IsPointerOverGameObject() {
    detail::EnsureInputModule();
    const Input::Pointer* primary = nullptr;
    for (auto& p : Input::pointers())
        if (p.held || p.releasedThisFrame) {
            primary = &p;
            break;
        }
    if (!primary)
        for (auto& p : Input::pointers())
            if (p.isMouse) primary = &p;
    if (!primary) return false;
    return !RaycastAll(primary->position).empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    for (auto& p : Input::pointers())
        if (p.id == pointerId) return !RaycastAll(p.position).empty();
    return false;
}

PointerEventData* EventSystem::GetPointerEventData(int pointerId) {
    auto& d = S().data;
    auto it = d.find(pointerId);
    return it == d.end() ? nullptr : &it->second;
}

// ---- the pass ----

void EventSystem::Process() {
    State& s = S();
    // A copy: handlers may queue input, never change this frame's pointers.
    s.pointers.assign(Input::pointers().begin(), Input::pointers().end());
    const auto& pointers = s.pointers;
    for (auto& p : pointers) {
        auto [it, fresh] = s.data.try_emplace(p.id);
        PointerEventData& d = it->second;
        d.Reset();
        d.pointerId = p.id;
        d.button = PointerInputButton::Left;
        d.position = p.position;
        d.delta = p.delta;
        bool look = fresh || p.pressedThisFrame || p.releasedThisFrame || p.movedThisFrame;
        if (look) d.pointerCurrentRaycast = RaycastTopmost(p.position);
        GameObject* over = d.pointerCurrentRaycast.gameObject.get();
        bool fingerLifted = p.releasedThisFrame && !p.isMouse;
        if (look && !fingerLifted) EnterExit(d, over);
        if (p.pressedThisFrame) Press(d, over);
        if (p.held || p.releasedThisFrame) Drag(d);  // the last move before a release drags too
        if (p.releasedThisFrame) Release(d, over, p.canceled);
        if (fingerLifted) EnterExit(d, nullptr);
    }
    // Pointers that are gone take their data with them.
    for (auto it = s.data.begin(); it != s.data.end();) {
        bool alive = false;
        for (auto& p : pointers)
            if (p.id == it->first && !(p.releasedThisFrame && !p.isMouse)) alive = true;
        it = alive ? std::next(it) : s.data.erase(it);
    }
}

void EventSystem::Reset() { S() = State{}; }

}  // namespace engine
