// The game executable: starts the engine, registers content, loads "Init" and runs.
//   --headless            no window; software drawing off-screen on the virtual clock
//   --frames N            run N frames, then exit
//   --screenshot FILE     write frame N (--frames, default 1) as a PNG, then exit
//   --size WxH            window size (or off-screen size when headless); default 540x960
//   --data-dir DIR        the persistent data folder
//   --art-dir DIR         where sprites are read from (default: the source tree's content/art)
//   --scene NAME          start in that scene instead of "Init" (the demo scenes, say)
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/storage/DataFolder.h"

namespace {

volatile std::sig_atomic_t quitSignal = 0;
void OnSignal(int) { quitSignal = 1; }

struct Options {
    bool headless = false;
    int frames = -1;
    int width = 540, height = 960;
    std::string dataDir;
    std::string artDir;
    std::string screenshot;
    std::string scene = "Init";
    bool bad = false;
};

bool ParseSize(const std::string& s, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0;
    if (std::sscanf(s.c_str(), "%d%c%d", &a, &x, &b) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = a, h = b;
    return true;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--headless") o.headless = true;
        else if (a == "--frames" && hasValue) o.frames = std::atoi(argv[++i]);
        else if (a == "--data-dir" && hasValue) o.dataDir = argv[++i];
        else if (a == "--art-dir" && hasValue) o.artDir = argv[++i];
        else if (a == "--screenshot" && hasValue) o.screenshot = argv[++i];
        else if (a == "--scene" && hasValue) o.scene = argv[++i];
        else if (a == "--size" && hasValue) {
            if (!ParseSize(argv[++i], o.width, o.height)) {
                engine::Log::ErrorF("--size wants WIDTHxHEIGHT between 16 and 8192, not {}.", argv[i]);
                o.bad = true;
            }
        } else engine::Log::WarningF("Unknown option {} ignored.", a);
    }
    if (!o.screenshot.empty() && o.frames < 1) o.frames = 1;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = Parse(argc, argv);
    if (opt.bad) return 2;
    if (!opt.dataDir.empty()) engine::DataFolder::SetPath(opt.dataDir);
    if (!opt.artDir.empty()) engine::Sprite::SetArtFolder(opt.artDir);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::EngineConfig config;
    config.headless = opt.headless;
    config.virtualClock = opt.headless;
    config.width = opt.width;
    config.height = opt.height;
    engine::Engine eng(config);
    // Opens the window now (or says there is no display and goes on off-screen).
    engine::Graphics& graphics = engine::Graphics::Get();
    bool windowed = !graphics.headless();
    engine::Input::EnsureInstalled();
    content::RegisterAll();
    eng.onPollEvents.Add(engine::Delegate<void()>(&eng, [&eng] {
        if (quitSignal) eng.RequestQuit();
    }));
    if (!opt.screenshot.empty()) graphics.RequestScreenshot(opt.screenshot, opt.frames);

    engine::SceneManager::LoadScene(opt.scene);
    if (!windowed) {
        // Off-screen: the virtual clock, a fixed number of frames.
        int frames = opt.frames >= 0 ? opt.frames : 600;
        for (int i = 0; i < frames && !eng.quitRequested(); ++i) eng.Step(1.0 / 60.0);
    } else if (opt.frames >= 0) {
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        for (int i = 0; i < opt.frames && !eng.quitRequested(); ++i) {
            auto now = clock::now();
            eng.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            std::this_thread::sleep_until(now + std::chrono::milliseconds(16));
        }
    } else {
        eng.Run();
    }
    engine::Platform::NotifyQuitOnce();
    if (!opt.screenshot.empty() && !graphics.screenshotDone()) {
        engine::Log::ErrorF("The screenshot {} was not written: the run ended before frame {}.", opt.screenshot, opt.frames);
        return 1;
    }
    return 0;
}
