#include "engine/core/TestWorld.h"

#include <unistd.h>

#include "engine/core/Random.h"
#include "engine/core/PersistentDataPath.h"

namespace engine {

TestWorld::TestWorld(EngineConfig config) {
    config.headless = true;
    config.virtualClock = true;
    config.silentAudio = true;
    auto base = std::filesystem::temp_directory_path() /
                ("tamsel-test-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    dataDir_ = base;
    if (config.dataDir.empty()) config.dataDir = base.string();
    PersistentDataPath::SetPath(config.dataDir);
    DateTime::SetStart(std::chrono::system_clock::time_point(std::chrono::seconds(1798761600)));  // 2027-01-01 UTC
    Random::InitState(12345);
    Log::ClearCaptured();
    Log::StartCapture();
    engine_ = std::make_unique<Engine>(config);
}

TestWorld::~TestWorld() {
    engine_.reset();
    Log::StopCapture();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

GameObject& TestWorld::CreateObject(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent);
}

void TestWorld::RunFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine_->Step(dt);
}

int TestWorld::RunUntilGameTime(double t, double dt) {
    int frames = 0;
    while (Time::timeAsDouble() + 1e-9 < t && frames < 10000000) {
        engine_->Step(dt);
        ++frames;
        if (Time::timeScale <= 0 || Time::gameTimeHolds() > 0) break;
    }
    return frames;
}

int TestWorld::RunUntilRealTime(double t, double dt) {
    int frames = 0;
    while (Time::unscaledTimeAsDouble() + 1e-9 < t) {
        engine_->Step(dt);
        ++frames;
    }
    return frames;
}

bool TestWorld::RunUntil(const std::function<bool()>& condition, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine_->Step(dt);
    }
    return condition();
}

bool TestWorld::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = SceneManager::LoadSceneAsync(name, mode);
    return RunUntil([&] { return op.isDone(); }, 1000);
}

}  // namespace engine
