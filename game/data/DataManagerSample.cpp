#include "game/data/DataManagerSample.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/SavedFields.h"
#include "game/foundation/DDOL.h"

namespace Okv::BinaryData {

namespace {
constexpr auto kLocalDataFields = [](auto& d, auto&& field) {
    field("sampleBool", d.sampleBool);
    field("sampleInt", d.sampleInt);
    field("sampleString", d.sampleString);
};
}  // namespace

nlohmann::ordered_json ToJson(const LocalData& data) { return Okv::Common::WriteFields(data, kLocalDataFields); }

void ReadJson(const nlohmann::ordered_json& tree, LocalData& data, Okv::Common::JsonFieldReader& reader) {
    Okv::Common::ReadFields(tree, data, reader, kLocalDataFields);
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
