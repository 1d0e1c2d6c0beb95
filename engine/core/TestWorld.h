#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The harness every test uses: an engine on the stepped clock, headless with silent audio, a
// captured log and a fresh data folder.
class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestWorld(EngineConfig config = {});
    ~TestWorld();

    Engine& engine() { return *engine_; }
    GameObject& CreateObject(std::string name = "Object", Transform* parent = nullptr);

    void Step(double dt = kFrame) { engine_->Step(dt); }
    void RunFrames(int n, double dt = kFrame);
    // Steps until the clock reaches t (a frame at a time); returns the frames run.
    int RunUntilGameTime(double t, double dt = kFrame);
    int RunUntilRealTime(double t, double dt = kFrame);
    // Steps until the condition holds; false when it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100000, double dt = kFrame);
    void RunSeconds(double seconds, double dt = kFrame) { RunUntilRealTime(Time::unscaledTimeAsDouble() + seconds, dt); }

    // Loads a scene and runs until it is loaded.
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    bool Logged(std::string_view text) const { return Log::Contains(text); }
    bool LoggedError(std::string_view text) const { return Log::Contains(text, LogLevel::Error); }
    bool LoggedWarning(std::string_view text) const { return Log::Contains(text, LogLevel::Warning); }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
