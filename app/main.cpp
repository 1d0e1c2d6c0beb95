// The game executable: starts the engine, registers content, loads "Init" and runs.
// `tamsel --help` lists the flags (the table below). Exit status: 0 done, 1 the run failed
// (a screenshot was not written), 2 a flag was refused.
#include <charconv>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <thread>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/storage/DataFolder.h"
#include "services/common/ServicesConfig.h"

namespace {

volatile std::sig_atomic_t quitSignal = 0;
void OnSignal(int) { quitSignal = 1; }

constexpr int kHeadlessFrames = 600;
constexpr int kMinSide = 16, kMaxSide = 8192;

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;
    int width = 540, height = 960;
    std::string dataDir;
    std::string artDir;
    std::string screenshot;
    std::string services;
    std::string scene = "Init";
};

// The whole of `text` as a whole number in [low, high]; no sign, spaces or trailing characters.
bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), kMinSide, kMaxSide, a) || !ParseInt(text.substr(x + 1), kMinSide, kMaxSide, b))
        return false;
    w = a, h = b;
    return true;
}

// One row per flag. `take` stores the value and returns what the flag wants when the value is
// refused (empty when taken); a switch has no `value`.
struct Flag {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    std::string_view (*take)(Options& o, std::string_view value);
};

constexpr std::string_view kFolder = "a folder name";

constexpr Flag kFlags[] = {
    {"--help", "", "print these flags and exit",
     [](Options& o, std::string_view) { return (o.help = true, std::string_view()); }},
    {"--headless", "", "no window; software drawing off-screen on the virtual clock",
     [](Options& o, std::string_view) { return (o.headless = true, std::string_view()); }},
    {"--frames", "N", "run N frames (0 to 2147483647), then exit; headless without it: 600",
     [](Options& o, std::string_view v) {
         return ParseInt(v, 0, std::numeric_limits<int>::max(), o.frames) ? std::string_view() : "a whole number from 0 to 2147483647";
     }},
    {"--screenshot", "FILE", "write the screen after frame N (--frames, default 1) as a PNG, then exit",
     [](Options& o, std::string_view v) { return v.empty() ? "a file name" : (o.screenshot = v, std::string_view()); }},
    {"--size", "WxH", "window size (off-screen size when headless), 16 to 8192 a side; default 540x960",
     [](Options& o, std::string_view v) {
         return ParseSize(v, o.width, o.height) ? std::string_view() : "WIDTHxHEIGHT between 16 and 8192";
     }},
    {"--data-dir", "DIR", "keep saves and settings in DIR instead of $XDG_DATA_HOME/tamsel",
     [](Options& o, std::string_view v) { return v.empty() ? kFolder : (o.dataDir = v, std::string_view()); }},
    {"--art-dir", "DIR", "read sprites from DIR instead of the content's art/",
     [](Options& o, std::string_view v) { return v.empty() ? kFolder : (o.artDir = v, std::string_view()); }},
    {"--services", "FILE", "configure the service stand-ins (fill, delays, failures, revenue) from FILE",
     [](Options& o, std::string_view v) { return v.empty() ? "a file name" : (o.services = v, std::string_view()); }},
    {"--scene", "NAME", "start in that scene instead of \"Init\" (the tutorial and drawing demos, say)",
     [](Options& o, std::string_view v) { return v.empty() ? "a scene name" : (o.scene = v, std::string_view()); }},
};

void PrintHelp() {
    std::printf("Usage: tamsel [flags]\n\n");
    for (const Flag& f : kFlags) {
        std::string left = std::string(f.name) + (f.value.empty() ? "" : " " + std::string(f.value));
        std::printf("  %-19s %.*s\n", left.c_str(), static_cast<int>(f.help.size()), f.help.data());
    }
    std::printf("\nExit status: 0 done, 1 the run failed (a screenshot was not written), 2 a flag was refused.\n");
}

// False, after one line naming the flag, when the command line is refused.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const Flag* flag = nullptr;
        for (const Flag& f : kFlags)
            if (f.name == arg) flag = &f;
        if (!flag) {
            if (arg.starts_with("-")) engine::Log::ErrorF("Unknown option {}; tamsel --help lists the flags.", arg);
            else engine::Log::ErrorF("Unexpected argument '{}'; tamsel --help lists the flags.", arg);
            return false;
        }
        std::string_view value;
        if (!flag->value.empty()) {
            // A following flag is a forgotten value, not a value.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
                engine::Log::ErrorF("{} needs a value: {} {}.", arg, arg, flag->value);
                return false;
            }
            value = argv[++i];
        }
        if (std::string_view wants = flag->take(o, value); !wants.empty()) {
            engine::Log::ErrorF("{} wants {}, not '{}'.", arg, wants, value);
            return false;
        }
    }
    if (!o.screenshot.empty() && o.frames < 1) o.frames = 1;
    return true;
}

// A screenshot the executable takes itself, so that a failed write ends the run as a failure.
struct Screenshot {
    std::string path;
    long long frame = 0;
    bool taken = false;
    bool written = false;
};

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) return 2;
    if (opt.help) {
        PrintHelp();
        return 0;
    }
    if (!opt.dataDir.empty()) engine::DataFolder::SetPath(opt.dataDir);
    if (std::string why = engine::DataFolder::WhyUnusable(); !why.empty())
        engine::Log::WarningF("The data folder {} cannot be used ({}): progress will not be kept in this run.",
                              engine::DataFolder::Path().string(), why);
    if (!opt.artDir.empty()) engine::Sprite::SetArtFolder(opt.artDir);
    if (!opt.services.empty() && !services::ServicesConfig::UseFile(opt.services)) return 2;
    // A closed terminal quits as a stop request does, with the quit save; a log reader that went
    // away (`tamsel | head -1`) does not end the game: its lines are dropped.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    const int headlessFrames = opt.frames >= 0 ? opt.frames : kHeadlessFrames;
    engine::EngineConfig config;
    config.headless = opt.headless;
    if (!opt.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        engine::Log::InfoF("No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running {} frames headless, "
                           "then exiting.", headlessFrames);
        config.headless = true;
    }
    config.virtualClock = config.headless;
    config.width = opt.width;
    config.height = opt.height;
    engine::Engine eng(config);
    // Opens the window now (or says there is no display and goes on off-screen).
    engine::Graphics& graphics = engine::Graphics::Get();
    bool windowed = !graphics.headless();
    if (!windowed && !config.headless)
        engine::Log::InfoF("Running {} frames headless, then exiting.", headlessFrames);
    engine::Input::EnsureInstalled();
    content::RegisterAll();
    eng.onPollEvents.Add(engine::Delegate<void()>(&eng, [&eng] {
        if (quitSignal) eng.RequestQuit();
    }));
    Screenshot shot{opt.screenshot, opt.frames};
    if (!shot.path.empty()) {
        // After the frame's drawing and before the window shows it: the screen is still readable.
        eng.onRenderPhase.Add(engine::Delegate<void()>(&eng, [&shot, &graphics] {
            if (shot.taken || engine::Time::frameCount() < shot.frame) return;
            shot.taken = true;
            shot.written = graphics.SaveScreenshot(shot.path);
        }));
    }

    if (!engine::SceneManager::IsRegistered(opt.scene)) {
        std::string names;
        for (const std::string& name : engine::SceneManager::RegisteredNames()) names += (names.empty() ? "" : ", ") + name;
        engine::Log::ErrorF("--scene wants one of the scenes there are ({}), not '{}'.", names, opt.scene);
        return 2;
    }
    engine::SceneManager::LoadScene(opt.scene);
    if (!windowed) {
        // Off-screen: the virtual clock, a fixed number of frames.
        for (int i = 0; i < headlessFrames && !eng.quitRequested(); ++i) eng.Step(1.0 / 60.0);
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
    if (!shot.path.empty() && !shot.taken) {
        engine::Log::ErrorF("The screenshot {} was not written: the run ended before frame {}.", shot.path, shot.frame);
        return 1;
    }
    if (!shot.path.empty() && !shot.written) return 1;  // the write said why
    return 0;
}
