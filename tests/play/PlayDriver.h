#pragma once
// Plays the real game in-process: the content as the executable registers it, on the stepped
// clock, from "Init" on, with the service stand-ins' default configuration and the play's own
// changes to it. Every step has a cap; a step that cannot be done throws, naming the step, the
// scene, the time and the last log lines, so the test stops there. With TAMSEL_PLAY_SHOTS set to
// a folder, Shot writes a PNG of the screen named after the play and the moment.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/EventManager.h"

namespace play {

// A data folder that outlives each launch of one play, so a second launch finds the first's save.
class PlayFolder {
public:
    PlayFolder();
    ~PlayFolder();
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

    // The save file's root as JSON, read from the disk as the game left it; null when there is none.
    nlohmann::json ReadSave() const;

private:
    std::filesystem::path path_;
};

// One launch of the game on a folder, until Quit (or the end of the launch's scope).
class Launch {
public:
    // `services` is a JSON merge patch over the stand-ins' default configuration.
    // `startScene` stands in for the executable's --scene flag, `width` and `height` for --size.
    Launch(std::string play, const PlayFolder& folder, nlohmann::json services = nlohmann::json::object(),
           const std::string& startScene = "Init", int width = 540, int height = 960);
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    engine::TestWorld& world() { return *world_; }

    // ---- steps ----
    // Taps the named active object at its point on the screen through the event system.
    void Press(const std::string& objectName);
    // Presses on `from`, moves to `to` over `frames` frames and releases there.
    void Drag(const std::string& from, const std::string& to, int frames = 12);
    // A finger put down at screen point `from`, moved to `to` over `frames` frames and lifted there.
    void DragBetween(engine::Vector2 from, engine::Vector2 to, int frames = 12);
    // Drags the named active outfit item (a book item, or a lens item of the make-up kit) by its
    // centre onto its kind's slot of the active character, and waits until it is worn there.
    void DragItemToSlot(const std::string& itemName, int frames = 12);
    // Swipes across the active item book's page, from a point where no item is, by `pixels`
    // screen pixels (forward: right to left), once the book takes swipes; waits for the turn to end.
    void SwipeBookPage(bool forward = true, float pixels = 300);
    // Steps `seconds` of real time.
    void Wait(double seconds);
    // Steps until the condition holds, for at most `capSeconds` of real time.
    void WaitUntil(const std::string& what, const std::function<bool()>& condition, double capSeconds);
    void WaitForScene(const std::string& scene, double capSeconds);
    void WaitForActive(const std::string& objectName, double capSeconds);
    // Waits until a speech line is typing, then skips it with the bubble's skip button.
    void SkipLine(double capSeconds);
    // Counts a payload-less or typed bus event from now on.
    template <GameEvents E>
    void Listen();
    // Waits until a listened bus event has been seen once more than when the wait began (or at
    // all, when `sinceListen`).
    template <GameEvents E>
    void WaitForBusEvent(double capSeconds, bool sinceListen = true);
    // A PNG of the screen at this moment (only with TAMSEL_PLAY_SHOTS).
    void Shot(const std::string& moment);
    // Quits as the window's close does: the quit notice, then the engine stops.
    void Quit();

    // ---- looking ----
    // The named object that is active in the hierarchy, or null.
    static engine::GameObject* FindActive(const std::string& objectName);
    static engine::Vector2 ScreenPointOf(const engine::GameObject& go);
    bool SceneLoaded(const std::string& scene) const;
    int BusEventCount(GameEvents e) const;

    [[noreturn]] void Fail(const std::string& step, const std::string& why) const;

private:
    engine::GameObject& Need(const std::string& step, const std::string& objectName) const;

    std::string play_;
    std::unique_ptr<engine::TestWorld> world_;
    std::map<GameEvents, int> busCounts_;
    std::vector<std::function<void()>> unlisten_;  // the bus outlives every launch
    int shots_ = 0;
    bool quit_ = false;
};

template <GameEvents E>
void Launch::Listen() {
    using T = GameEventPayloadT<E>;
    busCounts_.try_emplace(E, 0);
    int* count = &busCounts_[E];
    if constexpr (std::is_void_v<T>) {
        engine::Delegate<void()> handler(this, [count] { ++*count; });
        EventManager::RegisterEvent(E, handler);
        unlisten_.push_back([handler] { EventManager::UnRegisterEvent(E, handler); });
    } else {
        engine::Delegate<void(T)> handler(this, [count](T) { ++*count; });
        EventManager::RegisterEvent<T>(E, handler);
        unlisten_.push_back([handler] { EventManager::UnRegisterEvent<T>(E, handler); });
    }
}

template <GameEvents E>
void Launch::WaitForBusEvent(double capSeconds, bool sinceListen) {
    if (!busCounts_.count(E)) Fail("wait for a bus event", "the event was not listened for");
    const int before = sinceListen ? 0 : busCounts_[E];
    WaitUntil("bus event " + std::to_string(static_cast<int>(E)), [this, before] { return busCounts_[E] > before; },
              capSeconds);
}

}  // namespace play
