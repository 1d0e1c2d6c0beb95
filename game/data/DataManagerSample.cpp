#include "game/data/DataManagerSample.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/DDOL.h"

namespace Okv::BinaryData {

nlohmann::ordered_json ToJson(const LocalData& data) {
    nlohmann::ordered_json j;
    j["sampleBool"] = data.sampleBool;
    j["sampleInt"] = data.sampleInt;
    j["sampleString"] = data.sampleString;
    return j;
}

void ReadJson(const nlohmann::ordered_json& tree, LocalData& data, Okv::Common::JsonFieldReader& reader) {
    reader.Bool(tree, "sampleBool", data.sampleBool);
    reader.Int(tree, "sampleInt", data.sampleInt);
    reader.String(tree, "sampleString", data.sampleString);
}

DataManagerSample& DataManagerSample::Instance() {
    if (!instance) Setup();
    return *instance;
}

void DataManagerSample::Setup(std::unique_ptr<DataManagerSample> asset) {
    owned_ = asset ? std::move(asset) : std::make_unique<DataManagerSample>();
    instance = owned_.get();
    owned_->localData = BinaryDataManager::LoadData<LocalData>(owned_->dataFileName);
    if (!engine::Engine::Exists()) return;
    auto& root = Okv::Common::DDOL::Instance();
    root.OnAppPauseE.AddUnique(engine::Delegate(owned_.get(), &DataManagerSample::OnApplicationPause));
    root.OnAppQuitE.AddUnique(engine::Delegate(owned_.get(), &DataManagerSample::OnApplicationQuit));
}

void DataManagerSample::ResetInstance() {
    instance = nullptr;
    owned_.reset();
}

void DataManagerSample::SaveLocalData() {
    engine::Log::Info("Save data");
    BinaryDataManager::SaveData(localData, dataFileName);
}

void DataManagerSample::OnApplicationPause(bool pause) {
    engine::Log::Info(pause ? "local data True" : "local data False");
    if (pause) SaveLocalData();
}

void DataManagerSample::OnApplicationQuit() { SaveLocalData(); }

}  // namespace Okv::BinaryData
