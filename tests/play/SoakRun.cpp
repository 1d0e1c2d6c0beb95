/*
 * Runs the game for a given number of frames under random taps, drags, pauses and restarts, with
 * random service answers, and stops at the first failure. RunSoak makes a Soak, which plays launch
 * after launch on one data folder and carries the save from each to the next. In every frame it
 * either runs one queued step or may choose a new action, then steps the game and judges the
 * frame's time, the log and the loaded save. Choices are drawn from a single seeded generator, so
 * adding, removing or reordering a draw changes everything a seed plays after it. Log lines reach
 * the soak through one shared, mutex-guarded store.
 */
#include "tests/play/SoakRun.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/data/DataManager.h"
#include "game/dressup/BodyBase.h"
#include "game/dressup/DragObject.h"
#include "game/dressup/ItemBase.h"
#include "game/dressup/MainCharacterController.h"
#include "game/foundation/FlashScene.h"
#include "services/common/AdViews.h"
#include "tests/play/ChapterPlayer.h"
#include "tests/play/PlayDriver.h"

namespace play {

namespace {

using nlohmann::json;

constexpr int kLastActions = 16;
constexpr int kLastLogLines = 20;

// ---- the log, kept while the soak runs ----

struct LogWatch {
    std::mutex mutex;
    std::vector<std::string> errors;      // not yet judged
    std::deque<std::string> last;         // any level, for the failure report
};

LogWatch& Watch() {
    // The sink is a plain function with no object of its own, so the store is static. It outlives
    // a soak, which is why Run empties it first.
    static LogWatch w;
    return w;
}

void OnLogLine(engine::LogLevel level, std::string_view text) {
    auto& w = Watch();
    // Guards both lists, since a line may be logged while they are being read or emptied
    // elsewhere.
    std::lock_guard lock(w.mutex);
    if (level == engine::LogLevel::Error) w.errors.emplace_back(text);
    if (level != engine::LogLevel::Info && std::getenv("TAMSEL_SOAK_VERBOSE"))
        std::fprintf(stderr, "soak log %s: %.*s\n", engine::ToString(level), static_cast<int>(text.size()), text.data());
    w.last.emplace_back(std::string(engine::ToString(level)) + ": " + std::string(text));
    if (w.last.size() > kLastLogLines) w.last.pop_front();
}

bool Allowed(const std::string& line) {
    for (const auto& a : AllowedErrors())
        if (line.find(a.text) != std::string::npos) return true;
    return false;
}

double ProcessCpuSeconds() {
    timespec t{};
    // Counts processor time, not elapsed time, so waiting for a busy machine does not make a frame
    // look slow. All threads add up: two working for 0.1 s each count as 0.2 s.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// ---- the stand-ins' answers, drawn from the seed ----

json RandomAdFormat(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    json f = json::object();
    // One roll picks the kind of answer: 60% fill, 25% fail with an error, 15% stay silent. A roll
    // of 0.7, for example, gives an error.
    const double roll = unit(rng);
    if (roll < 0.6) {
        f["fill"] = true;
        f["loadDelay"] = 0.1 + unit(rng) * 3;
    } else if (roll < 0.85) {
        f["fill"] = false;
        f["errorCode"] = unit(rng) < 0.5 ? "NoFill" : "NetworkError";
        f["loadDelay"] = 0.1 + unit(rng) * 3;
    } else {
        f["loadDelay"] = 1e6;  // never answers within the run
    }
    f["displayFails"] = unit(rng) < 0.15;
    // In the other 60% of cases the key is left out, so the configuration's own value stays in
    // force.
    if (unit(rng) < 0.4) f["closeAfter"] = 1 + unit(rng) * 8;
    return f;
}

json RandomServices(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    json patch = json::object();
    for (const char* network : {"max", "admob"}) {
        // Indexing creates the missing object, and the reference stays valid because only members
        // of n itself are added while it is used.
        json& n = patch[network];
        n["starts"] = unit(rng) < 0.92;
        n["startDelay"] = unit(rng) * 2;
        std::vector<const char*> formats = {"appOpen", "interstitial", "rewarded", "banner"};
        if (std::string(network) == "max") formats.push_back("mrec");
        for (const char* format : formats) n["formats"][format] = RandomAdFormat(rng);
    }
    for (const char* kind : {"mrec", "native"}) {
        patch["android"][kind]["fill"] = unit(rng) < 0.7;
        patch["android"][kind]["loadDelay"] = 0.1 + unit(rng) * 3;
    }
    return patch;
}

// ---- what there is to press and drag ----

bool Handles(engine::GameObject& go, bool (*kind)(engine::Component*)) {
    for (auto* c : go.components())
        if (kind(c) && engine::ExecuteEvents::ShouldSendTo(c)) return true;
    return false;
}

bool IsPressHandler(engine::Component* c) {
    // A Selectable is judged by interactable() alone. This must come first, or a disabled one that
    // also handles clicks would be accepted by the next line.
    if (auto* s = dynamic_cast<engine::Selectable*>(c)) return s->interactable();
    return dynamic_cast<engine::IPointerClickHandler*>(c) || dynamic_cast<engine::IPointerDownHandler*>(c);
}

bool IsDragHandler(engine::Component* c) {
    return dynamic_cast<Okv::ActionLib::DragObject*>(c) || dynamic_cast<engine::IBeginDragHandler*>(c) ||
           dynamic_cast<engine::IDragHandler*>(c);
}

std::vector<engine::GameObject*> ActiveWith(bool (*kind)(engine::Component*)) {
    // The pointers hold only until objects are destroyed, so callers turn their pick into a screen
    // point before the next step. The order of the walk decides what a random index picks.
    std::vector<engine::GameObject*> out;
    engine::Engine::Get().ForEachObject(
        [&](engine::GameObject& go) {
            if (go.activeInHierarchy() && !go.IsDestroyed() && Handles(go, kind)) out.push_back(&go);
        },
        false);
    return out;
}

// A flash, a scene load or a test ad is on: the moments a scripted play never presses in.
bool Busy(int framesSinceSceneChange) {
    // The first 30 frames after a scene change count as busy whatever is on the screen.
    if (framesSinceSceneChange < 30) return true;
    if (services::FullScreenAdOverlay::Current()) return true;
    auto* flash = engine::FindObjectOfType<Okv::Common::FlashScene>();
    return flash && flash->image && flash->image->gameObject().activeInHierarchy();
}

// ---- the run ----

class Soak {
public:
    explicit Soak(const SoakOptions& o) : options_(o), rng_(o.seed) {}

    SoakResult Run() {
        auto& w = Watch();
        {
            // Clears what an earlier soak in the same process left behind; the lock is released
            // before the sink is installed.
            std::lock_guard lock(w.mutex);
            w.errors.clear();
            w.last.clear();
        }
        auto previousSink = engine::Log::SetSink(&OnLogLine);
        try {
            RunLaunches();
        } catch (const std::exception& e) {
            Failed(e.what());
        } catch (...) {
            Failed("an exception of unknown type");
        }
        // The last launch is ended while the sink is still installed, so that errors from its
        // shutdown are caught and judged below.
        game_.reset();
        // Lines written while the last launch shut down.
        if (result_.ok) JudgeErrors();
        engine::Log::SetSink(std::move(previousSink));
        result_.frames = frame_;
        return result_;
    }

private:
    void RunLaunches() {
        while (frame_ < options_.frames && result_.ok) {
            StartLaunch();
            // With 1000 frames and a restart every 300, launches end at frames 300, 600, 900 and
            // 1000.
            const int end = std::min(options_.frames, frame_ + options_.restartEvery);
            while (frame_ < end && result_.ok) Frame();
            if (!result_.ok) return;
            Note("quit and restart");
            // The queued steps belong to the launch that is ending. The step that lifts a pause
            // may be among them, so paused_ is cleared too; otherwise Act would do nothing in the
            // next launch.
            pending_.clear();
            paused_ = false;
            // Must come before Quit, which writes the chosen chapter to the save.
            JumpChapter();
            game_->Quit();
            // Destroyed before the log is judged and the save is read, so both include what the
            // shutdown did.
            game_.reset();
            JudgeErrors();
            if (!result_.ok) return;
            if (options_.afterQuit) options_.afterQuit(folder_.path());
            // A save there is must read back.
            saved_ = folder_.ReadSave();
            // With no save file this is null, and the next launch has nothing to compare.
            if (saved_.is_object()) Note("the save has chapter " + saved_["userData"]["CurrentChapter"].dump());
        }
    }

    // A launch lasts less than a chapter: the next starts at a chapter drawn from the seed, set
    // in the game's own data so its quit writes it, and the run sees the whole game.
    void JumpChapter() {
        if (!checkedLoad_) return;  // the data is not up yet
        // Both bounds are inclusive, hence the minus one.
        const int chapter = std::uniform_int_distribution<int>(0, kChapterCount - 1)(rng_);
        Note("next launch at chapter " + std::to_string(chapter));
        Okv::BinaryData::DataManager::Instance().LocalData().UserData().CurrentChapter = chapter;
    }

    void StartLaunch() {
        ++result_.launches;
        json services = RandomServices(rng_);
        game_ = std::make_unique<Launch>("soak seed " + std::to_string(options_.seed), folder_, services);
        // The engine's own generator is seeded from the soak's, so the game's random choices
        // follow the seed as well.
        engine::Random::InitState(static_cast<uint32_t>(rng_()));
        checkedLoad_ = false;
        // With no last scene, the first scene of the new launch counts as a change even if it has
        // the same name as the one before.
        lastScene_.clear();
        framesSinceSceneChange_ = 0;
    }

    void Frame() {
        // A queued step takes the place of a new action, one per frame, so gestures never overlap.
        // A drag of 5 moves fills the next 6 frames, the last one for the release.
        if (!pending_.empty()) {
            auto next = std::move(pending_.front());
            pending_.pop_front();
            next();
        } else {
            Act();
        }
        if (options_.beforeFrame) options_.beforeFrame(frame_);
        // Only the step is timed; the action and the beforeFrame hook stay outside the
        // measurement.
        const double before = ProcessCpuSeconds();
        game_->world().Step();
        const double took = ProcessCpuSeconds() - before;
        if (took > result_.slowestFrameSeconds) {
            result_.slowestFrameSeconds = took;
            result_.slowestFrame = frame_;
        }
        ++frame_;
        if (took > options_.maxFrameSeconds)
            Failed("frame took " + std::to_string(took) + " s of computation");
        JudgeErrors();
        Observe();
    }

    void Observe() {
        auto* scene = engine::SceneManager::GetActiveScene();
        std::string name = scene ? scene->name() : "";
        if (name != lastScene_) {
            lastScene_ = name;
            framesSinceSceneChange_ = 0;
            // Scene changes enter the trace along with the actions, so runs that reach different
            // scenes get different traces even with the same input.
            Mix(std::hash<std::string>{}(name));
            if (std::find(result_.scenesSeen.begin(), result_.scenesSeen.end(), name) == result_.scenesSeen.end())
                result_.scenesSeen.push_back(name);
        } else {
            ++framesSinceSceneChange_;
        }
        // The save the last launch left must be what this one reads.
        if (!checkedLoad_ && name == "GamePlay") {
            // Checked once per launch, in the first frame GamePlay is active, before further play
            // can change the chapter or the coins. The flag also tells JumpChapter that the data
            // is loaded.
            checkedLoad_ = true;
            if (saved_.is_object()) {
                auto& data = Okv::BinaryData::DataManager::Instance().LocalData();
                const int chapter = saved_["userData"]["CurrentChapter"].get<int>();
                const int coins = saved_["currencyData"]["coin"].get<int>();
                if (data.UserData().CurrentChapter != chapter || data.CurrencyData().coin != coins)
                    Failed("the restart did not load the save: it has chapter " + std::to_string(chapter) + " and " +
                           std::to_string(coins) + " coins, the game chapter " +
                           std::to_string(data.UserData().CurrentChapter) + " and " +
                           std::to_string(data.CurrencyData().coin) + " coins");
            }
        }
    }

    void Act() {
        std::uniform_real_distribution<double> unit(0, 1);
        if (paused_) return;
        // Acts twice as often in busy moments, to press exactly where scripted plays do not.
        const double chance = Busy(framesSinceSceneChange_) ? 0.4 : 0.2;
        if (unit(rng_) >= chance) return;
        // The shares are 20% point, 40% object, 20% drag, 12% double press, 5% point and object in
        // one frame, and 3% pause. A roll of 0.85 gives a double press.
        const double roll = unit(rng_);
        if (roll < 0.2) TapRandomPoint();
        else if (roll < 0.6) TapRandomObject();
        else if (roll < 0.8) DragFromRandomObject();
        else if (roll < 0.92) DoublePress();
        else if (roll < 0.97) TapRandomPoint(), TapRandomObject();
        else PauseAndResume();
    }

    engine::Vector2 RandomPoint() {
        std::uniform_real_distribution<float> x(0, static_cast<float>(engine::Screen::width()));
        std::uniform_real_distribution<float> y(0, static_cast<float>(engine::Screen::height()));
        // Drawn in its own statement, so x always takes the first draw and y the second.
        float px = x(rng_);
        return {px, y(rng_)};
    }

    template <class T>
    T* Pick(const std::vector<T*>& from) {
        // Without this check size() - 1 would wrap to a huge index. Callers treat null as a cue to
        // use a random point.
        if (from.empty()) return nullptr;
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng_)];
    }

    void TapRandomPoint() {
        auto p = RandomPoint();
        Note("tap at " + Point(p));
        engine::Input::SimulateTap(p);
    }

    void TapRandomObject() {
        auto* go = Pick(ActiveWith(&IsPressHandler));
        if (!go) return TapRandomPoint();
        auto p = Launch::ScreenPointOf(*go);
        Note("tap " + go->name + " at " + Point(p));
        engine::Input::SimulateTap(p);
    }

    void DoublePress() {
        auto* go = Pick(ActiveWith(&IsPressHandler));
        auto p = go ? Launch::ScreenPointOf(*go) : RandomPoint();
        if (unit() < 0.5) {
            // Two fingers down in one frame, up in the next.
            Note("two fingers on " + (go ? go->name : std::string("nothing")) + " at " + Point(p));
            // Different pointer ids make these two fingers instead of one pressed twice.
            engine::Input::SimulatePointerDown(p, 1);
            engine::Input::SimulatePointerDown(p, 2);
            // One step lifts both, in the next frame. The point is captured by value because this
            // function has returned by then.
            pending_.push_back([p] {
                engine::Input::SimulatePointerUp(p, 1);
                engine::Input::SimulatePointerUp(p, 2);
            });
        } else {
            // Two taps queued in one frame.
            Note("double tap " + (go ? go->name : std::string("nothing")) + " at " + Point(p));
            engine::Input::SimulateTap(p);
            engine::Input::SimulateTap(p);
        }
    }

    void DragFromRandomObject() {
        auto* go = Pick(ActiveWith(&IsDragHandler));
        if (!go) return TapRandomPoint();
        const engine::Vector2 a = Launch::ScreenPointOf(*go);
        // Drawn even when the character replaces it below, so b is a valid target whether or not a
        // character or slot is found.
        engine::Vector2 b = RandomPoint();
        std::string to = Point(b);
        if (unit() < 0.5)
            if (auto* character = engine::FindObjectOfType<MainCharacterController>()) {
                // An outfit item goes to its kind's slot, as a player who means it; anything else
                // to the character's middle.
                b = Launch::ScreenPointOf(character->gameObject());
                to = "the character";
                if (auto* item = go->GetComponent<ItemBase>())
                    if (auto* slot = character->Body(item->Type); slot && slot->ItemSp) {
                        b = Launch::ScreenPointOf(slot->ItemSp->gameObject());
                        to = "its slot";
                    }
            }
        const int frames = std::uniform_int_distribution<int>(1, 20)(rng_);
        Note("drag " + go->name + " from " + Point(a) + " to " + to + " over " + std::to_string(frames));
        // The press belongs to this frame, and each move and the release to one later frame. From
        // (100, 100) to (300, 500) over 4 frames, the first move goes to (150, 200).
        engine::Input::SimulatePointerDown(a);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / frames;
            engine::Vector2 at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            pending_.push_back([at] { engine::Input::SimulatePointerMove(at); });
        }
        pending_.push_back([b] { engine::Input::SimulatePointerUp(b); });
    }

    void PauseAndResume() {
        const int away = std::uniform_int_distribution<int>(1, 120)(rng_);
        Note("pause for " + std::to_string(away) + " frames");
        engine::Application::NotifyPause(true);
        paused_ = true;
        // For 3 frames away, two empty steps are queued and then the resume. This frame and the
        // next two are stepped paused, and the resume comes just before the one after.
        for (int i = 1; i < away; ++i) pending_.push_back([] {});
        pending_.push_back([this] {
            engine::Application::NotifyPause(false);
            paused_ = false;
        });
    }

    double unit() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    static std::string Point(engine::Vector2 p) {
        return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
    }

    // Multiplying after each xor makes the trace depend on the order of the values and not just on
    // which ones occurred; the unsigned product wraps by design of the type.
    void Mix(uint64_t v) { result_.trace = (result_.trace ^ v) * 1099511628211ull; }

    void Note(std::string action) {
        ++result_.actions;
        // std::hash promises equal results only within one run of a program, so a trace is no
        // value to store as an expectation.
        Mix(std::hash<std::string>{}(action));
        Mix(static_cast<uint64_t>(frame_));
        if (std::getenv("TAMSEL_SOAK_VERBOSE")) std::fprintf(stderr, "soak frame %d: %s\n", frame_, action.c_str());
        // The text is moved away here, so the hash and the print above must come first.
        actions_.push_back("frame " + std::to_string(frame_) + ": " + std::move(action));
        if (actions_.size() > kLastActions) actions_.pop_front();
    }

    void JudgeErrors() {
        std::vector<std::string> errors;
        {
            auto& w = Watch();
            std::lock_guard lock(w.mutex);
            // The swap takes each line out once and keeps the lock short. Judging has to happen
            // outside it, because Failed locks the same mutex and would deadlock.
            errors.swap(w.errors);
        }
        result_.allowedErrors += static_cast<int>(errors.size());
        for (auto& e : errors)
            if (!Allowed(e)) return Failed("an error line: " + e);
    }

    void Failed(const std::string& why) {
        // Only the first failure is kept, as later ones are often its consequences. Clearing ok is
        // what ends the loops in RunLaunches.
        if (!result_.ok) return;
        result_.ok = false;
        std::ostringstream out;
        // Errors from a shutdown are judged after the launch is gone, so the engine may no longer
        // exist.
        auto* scene = engine::Engine::Exists() ? engine::SceneManager::GetActiveScene() : nullptr;
        out << "soak seed " << options_.seed << " (TAMSEL_SOAK_SEED=" << options_.seed << " replays it), frame "
            << frame_ << ", launch " << result_.launches << ", scene " << (scene ? scene->name() : "(none)") << ": "
            << why << "\n  last actions:";
        for (auto& a : actions_) out << "\n    " << a;
        out << "\n  last log lines:";
        auto& w = Watch();
        std::lock_guard lock(w.mutex);
        for (auto& l : w.last) out << "\n    " << l;
        result_.failure = out.str();
    }

    SoakOptions options_;
    std::mt19937_64 rng_;
    // Shared by all launches of the soak, and declared before game_ so that it is destroyed after
    // it.
    PlayFolder folder_;
    std::unique_ptr<Launch> game_;
    // Steps still to be run, one at the start of each frame; Act is not called until it is empty.
    std::deque<std::function<void()>> pending_;
    std::deque<std::string> actions_;
    // The save as read after the previous launch quit, null before the first restart.
    json saved_;
    std::string lastScene_;
    int framesSinceSceneChange_ = 0;
    int frame_ = 0;
    bool paused_ = false;
    bool checkedLoad_ = false;
    SoakResult result_;
};

}  // namespace

uint64_t SoakSeed(uint64_t fallback) {
    const char* text = std::getenv("TAMSEL_SOAK_SEED");
    if (!text || !*text) return fallback;
    // Throws if the text does not begin with a number or the number does not fit.
    return std::stoull(text);
}

SoakResult RunSoak(const SoakOptions& options) { return Soak(options).Run(); }

const std::vector<AllowedError>& AllowedErrors() {
    // With no entries, every error-level line fails the soak.
    static const std::vector<AllowedError> allowed = {
    };
    return allowed;
}

}  // namespace play
