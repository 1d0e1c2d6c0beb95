#pragma once
#include <memory>
#include <string>

#include "game/data/BinaryDataManager.h"
#include "game/data/TamselLocalData.h"

namespace Okv::BinaryData {

// Owns the one save root. The first access loads the save file (or writes the defaults), and the
// file is written again only when the application is paused or quits.
class DataManager {
public:
    // The name of the settings asset in the built-in resources.
    static constexpr const char* fileNameSO = "Data manager";

    std::string dataFileName = "data.tolvo";  // set on the asset

    // Runs Setup when no instance is loaded yet.
    static DataManager& Instance();
    static bool HasInstance() { return instance != nullptr; }

    // Loads the settings asset, keeps it as the instance and loads the save root.
    // Seam: the asset is made here with its defaults until the engine's resources can load
    // "Data manager"; Setup(asset) takes an asset that was loaded elsewhere.
    static void Setup();
    static void Setup(std::unique_ptr<DataManager> asset);
    // Forgets the instance without saving (tests, and a reload of the asset).
    static void ResetInstance();

    TamselLocalData& LocalData() { return localData; }
    const BinaryDataManager::LoadReport& LastLoad() const { return lastLoad_; }

    // Logs "Save data" and writes the save root, unless the load found a damaged file that could
    // not be moved aside (then it is never written over, and an error says so).
    void SaveLocalData();

    // Seams for the persistent root's notices (wired to DDOL by the foundation).
    // Pause: logs "local data True"/"local data False"; going to the background saves.
    void OnApplicationPause(bool pause);
    // Quit: saves.
    void OnApplicationQuit();

private:
    void Load();

    static std::unique_ptr<DataManager> instance;
    TamselLocalData localData;
    BinaryDataManager::LoadReport lastLoad_;
};

}  // namespace Okv::BinaryData
