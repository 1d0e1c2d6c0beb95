#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

// The window side of the engine: SDL events and window coordinates. Events are polled at the
// start of each frame (the engine's poll phase); the window's own events (close, minimise,
// restore, resize) are handled first, then every event goes to `onSdlEvent`.
class Platform {
public:
    static inline Event<const SDL_Event&> onSdlEvent;
    // Sends an event through the same path as a polled one (tests, headless runs).
    static void InjectEvent(const SDL_Event& e);
    // Window coordinates (SDL mouse units) to screen pixels of the game area, origin bottom-left.
    static Vector2 WindowToScreen(float windowX, float windowY);
    // Touch-event coordinates (0..1 of the window) to screen pixels, origin bottom-left.
    static Vector2 NormalizedToScreen(float nx, float ny);
    static bool hasWindow();
    // Sends the application's quit notice unless it has gone out already (window close, then the
    // executable's own shutdown).
    static void NotifyQuitOnce();
    static bool quitNotified();
    static void ResetQuitNotice();
};

}  // namespace engine
