#pragma once
#include <cstdint>
#include <functional>

namespace services {

// The stand-ins' state belongs to the running engine. Every entry point binds to it first: a
// new engine starts a new generation; the engine's shutdown ends it, and from then on (while its
// objects are being torn down) no new work is accepted. False while shutting down.
bool BindToEngine();
// `reset` runs when the running engine shuts down (once per engine, however often asked).
void ResetWithEngine(void (*reset)());
// The generation of the engine the stand-ins are bound to.
uint64_t EngineGeneration();
bool EngineShuttingDown();

// Runs `work` now on the main thread, else posts it there (it then runs in this frame's
// dispatcher phase when posted from the frame's poll phase, else in the next frame's). Posted
// work is dropped when its engine has shut down before it runs.
void RunOnMainThread(std::function<void()> work);

}  // namespace services
