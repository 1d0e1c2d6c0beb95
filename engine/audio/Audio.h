#pragma once

namespace engine {

// The audio module's switches for the application and tests.
class Audio {
public:
    // Opens the backend now rather than at the first clip or play (the device takes a moment).
    static void Initialize();
    // True when sound goes to the SDL_mixer device; false on the silent backend.
    static bool usingDevice();
    // Sources that hold a playing or paused voice.
    static int activeSources();
};

}  // namespace engine
