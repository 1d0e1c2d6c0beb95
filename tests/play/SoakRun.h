#pragma once
// Plays the real game with seeded random input, as a player who presses everywhere: at random
// points and on random pressable objects, drags from draggable objects, presses twice in one
// frame, presses while a flash, a scene load or a test ad is on, pauses and resumes, and quits and
// restarts on the same data folder. The ads fill, fail and never answer at random. The same seed
// gives the same run, so a failure replays exactly.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace play {

struct SoakOptions {
    uint64_t seed = 1;
    int frames = 10000;
    int restartEvery = 2000;
    // CPU seconds one frame's computation may take; sanitized code runs some ten times slower.
#if defined(__SANITIZE_ADDRESS__)
    double maxFrameSeconds = 5.0;
#else
    double maxFrameSeconds = 1.0;
#endif
    // Test hooks: before each frame's step, and after each quit before the save is read back.
    std::function<void(int frame)> beforeFrame;
    std::function<void(const std::filesystem::path& dataFolder)> afterQuit;
};

struct SoakResult {
    bool ok = true;
    std::string failure;            // what went wrong, with the seed, the frame and the last actions
    int frames = 0;
    int launches = 0;
    int actions = 0;
    int allowedErrors = 0;          // error lines the allow-list let through
    double slowestFrameSeconds = 0;
    int slowestFrame = -1;
    uint64_t trace = 0;             // a hash of every action and scene seen, to compare replays
    std::vector<std::string> scenesSeen;
};

// The seed to soak: TAMSEL_SOAK_SEED when set, else `fallback`.
uint64_t SoakSeed(uint64_t fallback);

// Runs the soak on a fresh data folder. Never throws: a failure is in the result.
SoakResult RunSoak(const SoakOptions& options);

// Error lines the game writes on purpose when an input or a service is refused; each with why it
// is expected. A line that contains `text` is allowed.
struct AllowedError {
    const char* text;
    const char* reason;
};
const std::vector<AllowedError>& AllowedErrors();

}  // namespace play
