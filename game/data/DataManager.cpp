#include "game/data/DataManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/DDOL.h"

namespace Okv::BinaryData {

namespace {
// An instance hooked to an engine that has shut down (its persistent root is gone) holds that
// engine's run; the next engine starts from its own save file.
bool HookedToAGoneEngine(const engine::Ref<Okv::Common::DDOL>& hookedTo) { return hookedTo.raw() && !hookedTo; }
}  // namespace

DataManager& DataManager::Instance() {
    if (instance && HookedToAGoneEngine(hookedTo_)) ResetInstance();
    if (!instance) Setup();
    else if (!hookedTo_) instance->Hook();
    return *instance;
}

void DataManager::HookToEngine() {
    if (instance && HookedToAGoneEngine(hookedTo_)) ResetInstance();
    if (instance && !hookedTo_) instance->Hook();
}

void DataManager::Setup() {
    if (engine::Engine::Exists() && engine::Resources::Has(fileNameSO)) {
        if (auto* asset = engine::Resources::Load<DataManager>(fileNameSO)) {
            owned_.reset();
            instance = asset;
            asset->Load();
            asset->Hook();
            return;
        }
    }
    Setup(std::make_unique<DataManager>());
}

void DataManager::Setup(std::unique_ptr<DataManager> asset) {
    owned_ = std::move(asset);
    instance = owned_.get();
    owned_->Load();
    owned_->Hook();
}

void DataManager::Hook() {
    if (!engine::Engine::Exists()) return;
    auto& root = Okv::Common::DDOL::Instance();
    root.OnAppPauseE.AddUnique(engine::Delegate(this, &DataManager::OnApplicationPause));
    root.OnAppQuitE.AddUnique(engine::Delegate(this, &DataManager::OnApplicationQuit));
    hookedTo_ = &root;
}

void DataManager::ResetInstance() {
    if (hookedTo_ && instance) {
        hookedTo_->OnAppPauseE.Remove(engine::Delegate(instance.get(), &DataManager::OnApplicationPause));
        hookedTo_->OnAppQuitE.Remove(engine::Delegate(instance.get(), &DataManager::OnApplicationQuit));
    }
    hookedTo_ = nullptr;
    instance = nullptr;
    owned_.reset();
}

void DataManager::Load() { localData = BinaryDataManager::LoadData<TamselLocalData>(dataFileName, &lastLoad_); }

void DataManager::SaveLocalData() {
    engine::Log::Info("Save data");
    if (lastLoad_.outcome == BinaryDataManager::LoadOutcome::KeptDamaged ||
        lastLoad_.outcome == BinaryDataManager::LoadOutcome::KeptUnopened) {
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
