#include "game/data/DataManager.h"

#include "engine/core/Log.h"

namespace Okv::BinaryData {

std::unique_ptr<DataManager> DataManager::instance;

DataManager& DataManager::Instance() {
    if (!instance) Setup();
    return *instance;
}

void DataManager::Setup() { Setup(std::make_unique<DataManager>()); }

void DataManager::Setup(std::unique_ptr<DataManager> asset) {
    instance = std::move(asset);
    instance->Load();
    // Seam: subscribe OnApplicationPause and OnApplicationQuit to DDOL's notices here.
}

void DataManager::ResetInstance() { instance.reset(); }

void DataManager::Load() { localData = BinaryDataManager::LoadData<TamselLocalData>(dataFileName, &lastLoad_); }

void DataManager::SaveLocalData() {
    engine::Log::Info("Save data");
    if (lastLoad_.outcome == BinaryDataManager::LoadOutcome::KeptDamaged) {
        engine::Log::ErrorF("The save file {} was not written: it could not be read at start and was left as it is.",
                            lastLoad_.file.string());
        return;
    }
    BinaryDataManager::SaveData(localData, dataFileName);
}

void DataManager::OnApplicationPause(bool pause) {
    engine::Log::Info(pause ? "local data True" : "local data False");
    if (pause) SaveLocalData();
}

void DataManager::OnApplicationQuit() { SaveLocalData(); }

}  // namespace Okv::BinaryData
