#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One pointer on the screen. The mouse's left button shows up here too (finger id 0) while it is
// held and in the frame it is released, so code written for touches also works with a mouse.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 rawPosition;    // where it began
    Vector2 deltaPosition;  // since the last frame
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
};

// One pointer model from mouse and touch. Raw events (from the window or from tests) queue up and
// are applied at the start of the frame's input phase, so a frame sees a stable state: a press
// or release is visible for exactly one frame, and a press and release of the same pointer that
// arrive in one frame are spread over two frames so neither is lost.
class Input {
public:
    // Primary pointer: button 0 is the mouse's left button or any finger; 1 and 2 are the mouse's
    // right and middle buttons.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left (z = 0): the mouse, or the touch that moved last.
    static Vector3 mousePosition();
    static bool mousePresent();

    static int touchCount();
    // Touch `index` of this frame; an out-of-range index logs an error and gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }
    // Something covers the whole app (a full-screen ad on a phone is another window): the
    // polling calls above see no button or touch until every hold is released. Pointer events
    // still reach UI, so the cover's own buttons work. Counted; cleared with the engine.
    static void HoldPolling();
    static void ReleasePolling();
    static bool pollingHeld();
    // A platform view over the app (a phone's native view takes its own touches) claims the
    // presses landing on it: asked as each press is applied, with where it is (screen pixels). A
    // claimed press is withheld from the polling calls for its whole gesture, down, hold and
    // release; the pointer's position still moves, and pointer events still reach UI, so the
    // view's own buttons work. Added once however often asked; cleared with the engine.
    using PressClaim = bool (*)(Vector2 screenPos);
    static void AddPressClaim(PressClaim claim);
    static void RemovePressClaim(PressClaim claim);
    static inline bool multiTouchEnabled = true;

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static bool anyKey();

    // ---- feeding: the window layer and tests ----
    static void FeedMouseButton(int button, bool down, Vector2 screenPos);
    static void FeedMouseMove(Vector2 screenPos);
    // `deviceFinger` is any id stable for the finger's life (SDL's finger id).
    static void FeedTouch(int64_t deviceFinger, TouchPhase phase, Vector2 screenPos);
    static void FeedKey(KeyCode key, bool down);
    // Turns one SDL event into the feeds above; returns whether it was an input event.
    static bool FeedSdlEvent(const SDL_Event& e);

    // Test API: pointer 0 is the mouse's left button, 1 and up are fingers. Each call queues one
    // event for the next frame.
    static void SimulatePointerDown(Vector2 pos, int pointer = 0);
    static void SimulatePointerMove(Vector2 pos, int pointer = 0);
    static void SimulatePointerUp(Vector2 pos, int pointer = 0);
    static void SimulatePointerUp(int pointer = 0);  // where the pointer is
    static void SimulatePointerCancel(int pointer);
    // Press then release at one place: the release lands in the frame after the press.
    static void SimulateTap(Vector2 pos, int pointer = 0);
    static void SimulateKeyDown(KeyCode key);
    static void SimulateKeyUp(KeyCode key);
    static void SimulateKeyPress(KeyCode key);  // down, and up one frame later

    // ---- engine side ----
    // Hooks input into the running engine now. It also happens on first use of input, UI or
    // colliders; window events that arrive before that have nobody to go to and are dropped.
    static void EnsureInstalled();
    // Applies queued events for this frame (the input phase calls it once per frame).
    static void BeginFrame();
    // Forgets all state and queued events (engine shutdown).
    static void Reset();
    static long long frameApplied();
    // Raw events are numbered from 0 as they are queued: the number the next one gets, how many
    // have been applied, and the number of the first one this frame applied (the events of this
    // frame's pointer changes have that number or later).
    static uint64_t eventsQueued();
    static uint64_t eventsApplied();
    static uint64_t firstEventThisFrame();

    // Pointers as the event system sees them: every finger and the mouse (pressed or hovering).
    struct Pointer {
        int id = 0;            // 0 mouse, 1.. fingers
        Vector2 position;
        Vector2 delta;         // this frame
        bool held = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool canceled = false;
        bool movedThisFrame = false;
        bool isMouse = false;
        bool claimed = false;  // its press went to a platform view: polling does not see it
    };
    static const std::vector<Pointer>& pointers();
};

}  // namespace engine
