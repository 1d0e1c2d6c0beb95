#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/render/Platform.h"

namespace engine {
namespace {

struct RawEvent {
    enum Kind { MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp };
    Kind kind;
    int button = 0;
    int64_t finger = 0;
    Vector2 pos;
    KeyCode key = KeyCode::None;
};

constexpr int kMouseButtons = 3;
constexpr int kMousePointer = 0;

struct State {
    std::vector<RawEvent> queue;
    std::vector<RawEvent> rest;

    bool mouseHeld[kMouseButtons] = {};
    bool mouseChanged[kMouseButtons] = {};  // went down or up this frame
    bool mouseDown[kMouseButtons] = {};
    bool mouseUp[kMouseButtons] = {};
    bool mouseClaimed[kMouseButtons] = {};  // the button's last press went to a platform view
    Vector2 mousePos;
    bool mouseSeen = false;

    std::vector<Input::Pointer> pointers;
    std::vector<Touch> touches;
    std::vector<Touch> polledTouches;  // those of pointers whose press nobody claimed
    std::unordered_map<int64_t, int> fingerIds;  // device finger -> our id
    int nextFinger = 1;

    std::vector<int> keysHeld, keysDown, keysUp;

    bool primaryWasHeld = false;
    bool primaryDown = false, primaryUp = false;
    Vector2 pointerPos;  // mousePosition: the pointer that moved or pressed last
    long long frameApplied = -1;
    int pollHolds = 0;  // while above 0 the polling calls see no pointer (a full-screen ad covers the app)
    uint64_t queued = 0, applied = 0, appliedBefore = 0;
    std::vector<Input::PressClaim> claims;
};

State& S() {
    static State s;
    return s;
}

void Queue(RawEvent e) {
    detail::EnsureInputModule();
    S().queue.push_back(e);
    ++S().queued;
}

Input::Pointer* FindPointer(int id) {
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

Touch* FindTouch(int id) {
    for (auto& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

bool Has(const std::vector<int>& v, KeyCode k) { return std::find(v.begin(), v.end(), static_cast<int>(k)) != v.end(); }

void Erase(std::vector<int>& v, int k) { v.erase(std::remove(v.begin(), v.end(), k), v.end()); }

void PointerMove(int id, Vector2 pos);

bool Claimed(const State& s, Vector2 pos) {
    for (auto claim : s.claims)
        if (claim(pos)) return true;
    return false;
}

void PointerDown(int id, bool isMouse, Vector2 pos, bool claimed) {
    State& s = S();
    if (FindPointer(id)) {
        PointerMove(id, pos);
    } else {
        s.pointers.push_back({});
        s.pointers.back().id = id;
        s.pointers.back().isMouse = isMouse;
        s.pointers.back().position = pos;
    }
    Input::Pointer* p = FindPointer(id);
    p->held = true;
    p->pressedThisFrame = true;
    p->claimed = claimed;
    s.touches.push_back({});
    Touch& t = s.touches.back();
    t.fingerId = id;
    t.position = t.rawPosition = pos;
    t.deltaTime = Time::unscaledDeltaTime();
    t.phase = TouchPhase::Began;
    s.pointerPos = pos;
}

void PointerMove(int id, Vector2 pos) {
    State& s = S();
    Input::Pointer* p = FindPointer(id);
    if (!p) return;
    Vector2 d = pos - p->position;
    if (d == Vector2{}) return;
    p->delta += d;
    p->position = pos;
    p->movedThisFrame = true;
    if (Touch* t = FindTouch(id)) {
        t->deltaPosition += d;
        t->position = pos;
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    }
    if (p->held || p->isMouse) s.pointerPos = pos;
}

void PointerUp(int id, Vector2 pos, bool cancel) {
    Input::Pointer* p = FindPointer(id);
    if (!p || !p->held) return;
    PointerMove(id, pos);
    p->held = false;
    p->releasedThisFrame = true;
    p->canceled = cancel;
    if (Touch* t = FindTouch(id)) t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
}

// Each applies one kind of event; false when it would make a second transition of the same
// button, finger or key in this frame (it then waits for the next frame, with everything after it).
bool ApplyMouseButton(State& s, const RawEvent& e) {
    int b = e.button;
    if (b < 0 || b >= kMouseButtons) return true;
    bool down = e.kind == RawEvent::MouseDown;
    if (s.mouseChanged[b]) return false;
    if (s.mouseHeld[b] == down) return true;  // repeated state: nothing changes
    s.mouseSeen = true;
    s.mouseHeld[b] = down;
    s.mouseChanged[b] = true;
    (down ? s.mouseDown : s.mouseUp)[b] = true;
    // The release belongs to the press's gesture, wherever it lands.
    if (down) s.mouseClaimed[b] = Claimed(s, e.pos);
    if (b == 0) {
        if (down) PointerDown(kMousePointer, true, e.pos, s.mouseClaimed[b]);
        else PointerUp(kMousePointer, e.pos, false);
    }
    s.mousePos = e.pos;
    s.pointerPos = e.pos;
    return true;
}

bool ApplyMouseMove(State& s, const RawEvent& e) {
    s.mouseSeen = true;
    s.mousePos = e.pos;
    if (!FindPointer(kMousePointer)) {
        s.pointers.push_back({});
        s.pointers.back().id = kMousePointer;
        s.pointers.back().isMouse = true;
        s.pointers.back().position = e.pos;
        s.pointers.back().movedThisFrame = true;
        s.pointerPos = e.pos;
        return true;
    }
    PointerMove(kMousePointer, e.pos);
    return true;
}

bool ApplyTouchDown(State& s, const RawEvent& e) {
    auto it = s.fingerIds.find(e.finger);
    if (it != s.fingerIds.end()) {
        Input::Pointer* p = FindPointer(it->second);
        if (p && (p->pressedThisFrame || p->releasedThisFrame)) return false;
        if (p && p->held) return true;
    }
    int id = s.nextFinger++;
    s.fingerIds[e.finger] = id;
    PointerDown(id, false, e.pos, Claimed(s, e.pos));
    return true;
}

bool ApplyTouchMove(State& s, const RawEvent& e) {
    auto it = s.fingerIds.find(e.finger);
    if (it == s.fingerIds.end()) return true;
    PointerMove(it->second, e.pos);
    return true;
}

bool ApplyTouchUp(State& s, const RawEvent& e) {
    auto it = s.fingerIds.find(e.finger);
    if (it == s.fingerIds.end()) return true;
    Input::Pointer* p = FindPointer(it->second);
    if (p && p->pressedThisFrame) return false;
    PointerUp(it->second, e.pos, e.kind == RawEvent::TouchCancel);
    s.fingerIds.erase(it);
    return true;
}

bool ApplyKey(State& s, const RawEvent& e) {
    bool down = e.kind == RawEvent::KeyDown;
    int k = static_cast<int>(e.key);
    if (Has(s.keysDown, e.key) || Has(s.keysUp, e.key)) return false;
    if (Has(s.keysHeld, e.key) == down) return true;
    if (down) {
        s.keysHeld.push_back(k);
        s.keysDown.push_back(k);
    } else {
        Erase(s.keysHeld, k);
        s.keysUp.push_back(k);
    }
    return true;
}

// Applies one event; false when it waits for the next frame (see above).
bool Apply(const RawEvent& e) {
    State& s = S();
    switch (e.kind) {
        case RawEvent::MouseDown:
        case RawEvent::MouseUp: return ApplyMouseButton(s, e);
        case RawEvent::MouseMove: return ApplyMouseMove(s, e);
        case RawEvent::TouchDown: return ApplyTouchDown(s, e);
        case RawEvent::TouchMove: return ApplyTouchMove(s, e);
        case RawEvent::TouchUp:
        case RawEvent::TouchCancel: return ApplyTouchUp(s, e);
        case RawEvent::KeyDown:
        case RawEvent::KeyUp: return ApplyKey(s, e);
    }
    return true;
}

// The queue of simulated pointers: finger n of the test API is device finger -n, so it never meets
// a real finger's id.
int64_t SimFinger(int pointer) { return -static_cast<int64_t>(pointer); }

bool IsPointerEvent(const RawEvent& e) { return e.kind != RawEvent::KeyDown && e.kind != RawEvent::KeyUp; }

Vector2 PointerPosition(int pointer) {
    State& s = S();
    // The last queued event of that pointer, when one waits; else where it is now.
    for (auto i = s.queue.rbegin(); i != s.queue.rend(); ++i) {
        if (!IsPointerEvent(*i)) continue;
        bool mouse = i->kind == RawEvent::MouseDown || i->kind == RawEvent::MouseUp || i->kind == RawEvent::MouseMove;
        if (pointer <= 0 ? (mouse && i->button == 0) : (!mouse && i->finger == SimFinger(pointer))) return i->pos;
    }
    if (pointer <= 0) return s.mousePos;
    auto it = s.fingerIds.find(SimFinger(pointer));
    if (it != s.fingerIds.end())
        if (auto* p = FindPointer(it->second)) return p->position;
    return {};
}

KeyCode FromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        default: break;
    }
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    return KeyCode::None;
}

}  // namespace

// ---- reading ----

void Input::HoldPolling() { ++S().pollHolds; }

void Input::ReleasePolling() {
    if (S().pollHolds > 0) --S().pollHolds;
}

bool Input::pollingHeld() { return S().pollHolds > 0; }

void Input::AddPressClaim(PressClaim claim) {
    auto& c = S().claims;
    if (claim && std::find(c.begin(), c.end(), claim) == c.end()) c.push_back(claim);
}

void Input::RemovePressClaim(PressClaim claim) {
    auto& c = S().claims;
    c.erase(std::remove(c.begin(), c.end(), claim), c.end());
}

namespace {
// Buttons 1 and 2 as polling sees them: their last press was not claimed.
bool PolledButton(const bool (&flags)[kMouseButtons], int button) {
    return button > 0 && button < kMouseButtons && flags[button] && !S().mouseClaimed[button];
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    detail::EnsureInputModule();
    if (pollingHeld()) return false;
    if (button == 0) return S().primaryDown;
    return PolledButton(S().mouseDown, button);
}

bool Input::GetMouseButton(int button) {
    detail::EnsureInputModule();
    if (pollingHeld()) return false;
    if (button == 0) return S().primaryWasHeld;
    return PolledButton(S().mouseHeld, button);
}

bool Input::GetMouseButtonUp(int button) {
    detail::EnsureInputModule();
    if (pollingHeld()) return false;
    if (button == 0) return S().primaryUp;
    return PolledButton(S().mouseUp, button);
}

Vector3 Input::mousePosition() {
    detail::EnsureInputModule();
    return Vector3(S().pointerPos);
}

bool Input::mousePresent() { return S().mouseSeen; }

int Input::touchCount() {
    detail::EnsureInputModule();
    return pollingHeld() ? 0 : static_cast<int>(S().polledTouches.size());
}

Touch Input::GetTouch(int index) {
    detail::EnsureInputModule();
    auto& t = S().polledTouches;
    if (index < 0 || index >= touchCount()) {
        Log::ErrorF("Input.GetTouch: index {} is out of bounds ({} touches).", index, t.size());
        return {};
    }
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    return pollingHeld() ? none : S().polledTouches;
}

bool Input::GetKeyDown(KeyCode key) {
    detail::EnsureInputModule();
    return Has(S().keysDown, key);
}

bool Input::GetKey(KeyCode key) {
    detail::EnsureInputModule();
    return Has(S().keysHeld, key);
}

bool Input::GetKeyUp(KeyCode key) {
    detail::EnsureInputModule();
    return Has(S().keysUp, key);
}

bool Input::anyKeyDown() {
    return !S().keysDown.empty() || S().primaryDown || PolledButton(S().mouseDown, 1) || PolledButton(S().mouseDown, 2);
}

bool Input::anyKey() {
    return !S().keysHeld.empty() || S().primaryWasHeld || PolledButton(S().mouseHeld, 1) || PolledButton(S().mouseHeld, 2);
}

const std::vector<Input::Pointer>& Input::pointers() { return S().pointers; }

long long Input::frameApplied() { return S().frameApplied; }
uint64_t Input::eventsQueued() { return S().queued; }
uint64_t Input::eventsApplied() { return S().applied; }
uint64_t Input::firstEventThisFrame() { return S().appliedBefore; }

// ---- feeding ----

void Input::FeedMouseButton(int button, bool down, Vector2 pos) {
    Queue({down ? RawEvent::MouseDown : RawEvent::MouseUp, button, 0, pos, KeyCode::None});
}

void Input::FeedMouseMove(Vector2 pos) { Queue({RawEvent::MouseMove, 0, 0, pos, KeyCode::None}); }

void Input::FeedTouch(int64_t finger, TouchPhase phase, Vector2 pos) {
    RawEvent::Kind k = RawEvent::TouchMove;
    switch (phase) {
        case TouchPhase::Began: k = RawEvent::TouchDown; break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: k = RawEvent::TouchMove; break;
        case TouchPhase::Ended: k = RawEvent::TouchUp; break;
        case TouchPhase::Canceled: k = RawEvent::TouchCancel; break;
    }
    Queue({k, 0, finger, pos, KeyCode::None});
}

void Input::FeedKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    Queue({down ? RawEvent::KeyDown : RawEvent::KeyUp, 0, 0, {}, key});
}

bool Input::FeedSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // a finger: it comes as a touch
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                  : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) return false;
            FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                            Platform::WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            FeedMouseMove(Platform::WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse: it comes as a mouse
            TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                          : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
            FeedTouch(static_cast<int64_t>(e.tfinger.fingerId) + 1, ph, Platform::NormalizedToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return false;
            KeyCode k = FromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return false;
            FeedKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        default: return false;
    }
}

// ---- test API ----

void Input::SimulatePointerDown(Vector2 pos, int pointer) {
    if (pointer <= 0) FeedMouseButton(0, true, pos);
    else FeedTouch(SimFinger(pointer), TouchPhase::Began, pos);
}

void Input::SimulatePointerMove(Vector2 pos, int pointer) {
    if (pointer <= 0) FeedMouseMove(pos);
    else FeedTouch(SimFinger(pointer), TouchPhase::Moved, pos);
}

void Input::SimulatePointerUp(Vector2 pos, int pointer) {
    if (pointer <= 0) FeedMouseButton(0, false, pos);
    else FeedTouch(SimFinger(pointer), TouchPhase::Ended, pos);
}

void Input::SimulatePointerUp(int pointer) { SimulatePointerUp(PointerPosition(pointer), pointer); }

void Input::SimulatePointerCancel(int pointer) {
    if (pointer <= 0) FeedMouseButton(0, false, PointerPosition(0));
    else FeedTouch(SimFinger(pointer), TouchPhase::Canceled, PointerPosition(pointer));
}

void Input::SimulateTap(Vector2 pos, int pointer) {
    SimulatePointerDown(pos, pointer);
    SimulatePointerUp(pos, pointer);
}

void Input::SimulateKeyDown(KeyCode key) { FeedKey(key, true); }
void Input::SimulateKeyUp(KeyCode key) { FeedKey(key, false); }

void Input::SimulateKeyPress(KeyCode key) {
    FeedKey(key, true);
    FeedKey(key, false);
}

// ---- frame ----

void Input::BeginFrame() {
    State& s = S();
    if (s.frameApplied == Time::frameCount()) return;
    s.frameApplied = Time::frameCount();

    // Last frame's releases are gone; everything else becomes still.
    s.pointers.erase(std::remove_if(s.pointers.begin(), s.pointers.end(),
                                    [](const Pointer& p) { return p.releasedThisFrame && !p.isMouse; }),
                     s.pointers.end());
    for (auto& p : s.pointers) {
        p.pressedThisFrame = p.releasedThisFrame = p.movedThisFrame = p.canceled = false;
        p.delta = {};
    }
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = Time::unscaledDeltaTime();
    }
    for (int b = 0; b < kMouseButtons; ++b) s.mouseChanged[b] = s.mouseDown[b] = s.mouseUp[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();

    s.appliedBefore = s.applied;
    size_t i = 0;
    for (; i < s.queue.size(); ++i)
        if (!Apply(s.queue[i])) break;
    s.applied += i;
    s.rest.assign(s.queue.begin() + static_cast<std::ptrdiff_t>(i), s.queue.end());
    s.queue.swap(s.rest);
    s.rest.clear();

    bool held = false;
    for (auto& p : s.pointers) held = held || (p.held && !p.claimed);
    s.polledTouches.clear();
    for (auto& t : s.touches) {
        const Pointer* p = FindPointer(t.fingerId);
        if (!p || !p->claimed) s.polledTouches.push_back(t);
    }
    s.primaryDown = held && !s.primaryWasHeld;
    s.primaryUp = !held && s.primaryWasHeld;
    s.primaryWasHeld = held;
}

void Input::Reset() { S() = State{}; }

void Input::EnsureInstalled() { detail::EnsureInputModule(); }

}  // namespace engine
