// The game executable: starts the engine, registers content, loads "Init" and runs.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace {

volatile std::sig_atomic_t quitSignal = 0;
void OnSignal(int) { quitSignal = 1; }

struct Options {
    bool headless = false;
    int frames = -1;
    std::string dataDir;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") o.headless = true;
        else if (a == "--frames" && i + 1 < argc) o.frames = std::atoi(argv[++i]);
        else if (a == "--data-dir" && i + 1 < argc) o.dataDir = argv[++i];
        else engine::Log::WarningF("Unknown option {} ignored.", a);
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = Parse(argc, argv);
    if (!opt.dataDir.empty()) engine::DataFolder::SetPath(opt.dataDir);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::EngineConfig config;
    config.headless = true;
    config.virtualClock = opt.headless;
    engine::Engine eng(config);
    content::RegisterAll();
    eng.onPollEvents.Add(engine::Delegate<void()>(&eng, [&eng] {
        if (quitSignal) eng.RequestQuit();
    }));

    engine::SceneManager::LoadScene("Init");
    if (opt.headless || opt.frames >= 0) {
        int frames = opt.frames >= 0 ? opt.frames : 600;
        for (int i = 0; i < frames && !eng.quitRequested(); ++i) eng.Step(1.0 / 60.0);
    } else {
        eng.Run();
    }
    engine::Application::NotifyQuit();
    return 0;
}
