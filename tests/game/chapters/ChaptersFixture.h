/*
 * Gives each test a world with the full content and lets it set up the start it wants. Order
 * matters: choose the catalog, edit the save and begin watching events first, then call Build,
 * because the manager reads the save on the following frame and raises its start events there.
 * After that the test raises bus events, steps the world and compares the logged lines.
 */
#pragma once
// Chapters under test: the whole content registered, a chapter catalog of the test's own
// templates, the holder and GameManager on a bare screen, and a log of the bus events watched.
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "game/chapters/ChapterController.h"
#include "game/chapters/GameManager.h"
#include "game/data/ChaptersSO.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/tracking/TrackingEventData.h"

namespace chapterstest {

using namespace engine;

// Returns a reference to the live data, so an edit made through it is what the code under test
// reads.
inline Okv::BinaryData::TamselLocalData& Save() { return Okv::BinaryData::DataManager::Instance().LocalData(); }

// Bus events as lines: "DressUp", "TrackingStartChapter 3", "BtnClick next_chapter/user_click/scr_lobby".
struct BusLog {
    std::vector<std::string> lines;

    BusLog() = default;
    // The registered handlers hold this log's address; a copy would receive no events, yet would
    // unregister the original's handlers when destroyed.
    BusLog(const BusLog&) = delete;
    // Without this the bus would keep handlers that point into a dead log.
    ~BusLog() {
        for (auto& [e, h] : plain_) EventManager::UnRegisterEvent(e, h);
        for (auto& [e, h] : ints_) EventManager::UnRegisterEvent<int>(e, h);
        for (auto& [e, h] : tracking_) EventManager::UnRegisterEvent<TrackingDesignEventData>(e, h);
    }
    void Watch(std::initializer_list<GameEvents> events) {
        for (auto e : events) {
            // The delegate is stored as well as registered, so that the destructor can hand the
            // same one back.
            plain_.emplace_back(e, Delegate<void()>(this, [this, e] { lines.push_back(ToText(e)); }));
            EventManager::RegisterEvent(e, plain_.back().second);
        }
    }
    void WatchInt(GameEvents e) {
        ints_.emplace_back(e, Delegate<void(int)>(this, [this, e](int v) { lines.push_back(ToText(e) + " " + std::to_string(v)); }));
        EventManager::RegisterEvent<int>(e, ints_.back().second);
    }
    void WatchTracking(GameEvents e) {
        tracking_.emplace_back(e, Delegate<void(TrackingDesignEventData)>(this, [this, e](TrackingDesignEventData d) {
                                   lines.push_back(ToText(e) + " " + d.Name + "/" + d.Source + "/" + d.Screen);
                               }));
        EventManager::RegisterEvent<TrackingDesignEventData>(e, tracking_.back().second);
    }
    // Compares whole lines: "TrackingStartChapter" does not match the logged "TrackingStartChapter
    // 3".
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
    void Clear() { lines.clear(); }

private:
    std::vector<std::pair<GameEvents, Delegate<void()>>> plain_;
    std::vector<std::pair<GameEvents, Delegate<void(int)>>> ints_;
    std::vector<std::pair<GameEvents, Delegate<void(TrackingDesignEventData)>>> tracking_;
};

// Replaces "Chapters SO" with the named templates as rows 0, 1, ...
inline void SetCatalog(const std::vector<std::string>& templates) {
    // The names are captured by value, so the loader does not depend on the caller's vector. The
    // content registered by ChapterScreen comes first and this replaces its catalog.
    Resources::RegisterAsset<ChaptersSO>(ChaptersSO::fileNameSO, [templates](ChaptersSO& so) {
        for (auto& name : templates) so.chapters.push_back(Resources::Load<Prefab>(name));
    });
}

struct ChapterScreen {
    // Declared before the log and therefore destroyed after it, so the handlers are unregistered
    // while the world still exists.
    TestWorld world;
    BusLog bus;
    ChapterController* holder = nullptr;
    GameManager* manager = nullptr;

    ChapterScreen() { content::RegisterAll(); }

    // The holder and the manager; the manager starts the saved chapter on the next frame.
    void Build() {
        auto& h = world.CreateObject("ChapterController");
        holder = &h.AddComponent<ChapterController>();
        auto& m = world.CreateObject("GameManager");
        manager = &m.AddComponent<GameManager>();
        manager->chapterController = holder;
    }
    // Valid only after Build, as the holder is null until then.
    GameObject* Current() const { return holder->CurrentChapterObject(); }
    int Children() const { return holder->transform().childCount(); }
};

}  // namespace chapterstest
