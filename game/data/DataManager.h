#pragma once
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "game/data/BinaryDataManager.h"
#include "game/data/TamselLocalData.h"
#include "game/foundation/DDOL.h"

namespace Okv::BinaryData {

// Owns the one save root. The first access loads the save file (or writes the defaults), and the
// file is written again only when the application is paused or quits.
class DataManager : public engine::Asset {
public:
    // The name of the settings asset in the built-in resources.
    static constexpr const char* fileNameSO = "Data manager";

    std::string dataFileName = "data.tolvo";  // set on the asset

    // Runs Setup when no instance is loaded yet. An instance loaded before any engine existed hooks
    // its saves at its first use with an engine.
    static DataManager& Instance();
    static bool HasInstance() { return static_cast<bool>(instance); }

    // Loads the settings asset "Data manager" (defaults when the resources have none, or when no
    // engine runs), keeps it as the instance, loads the save root and hooks the saves to the
    // persistent root's pause and quit notices. Setup(asset) takes an asset made elsewhere.
    static void Setup();
    static void Setup(std::unique_ptr<DataManager> asset);
    // Forgets the instance without saving (tests, and a reload of the asset).
    static void ResetInstance();
    // For the start-up: hooks an instance that was loaded before the engine started.
    static void HookToEngine();

    TamselLocalData& LocalData() { return localData; }
    const BinaryDataManager::LoadReport& LastLoad() const { return lastLoad_; }

    // Logs "Save data" and writes the save root, unless the load found a damaged file that could
    // not be moved aside (then it is never written over, and an error says so).
    void SaveLocalData();

    // Pause: logs "local data True"/"local data False"; going to the background saves.
    void OnApplicationPause(bool pause);
    // Quit: saves.
    void OnApplicationQuit();

private:
    void Load();
    void Hook();

    static inline engine::Ref<DataManager> instance;
    static inline std::unique_ptr<DataManager> owned_;  // an instance no engine owns
    // The persistent root that relays the notices to the instance; null until hooked, and again
    // once that root (with its engine) is gone.
    static inline engine::Ref<Okv::Common::DDOL> hookedTo_;
    TamselLocalData localData;
    BinaryDataManager::LoadReport lastLoad_;
};

}  // namespace Okv::BinaryData
