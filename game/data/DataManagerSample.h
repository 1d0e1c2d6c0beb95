#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "game/data/BinaryData.h"
#include "game/data/BinaryDataManager.h"
#include "game/data/JsonTool.h"

namespace Okv::BinaryData {

// The in-house library's sample save root.
class LocalData : public BinaryData {
public:
    bool sampleBool = true;
    int sampleInt = 10;
    std::string sampleString = "test";
    void SetupDefault() override {}
    bool& SampleBool() { return sampleBool; }
    int& SampleInt() { return sampleInt; }
    std::string& SampleString() { return sampleString; }
};

nlohmann::ordered_json ToJson(const LocalData& data);
void ReadJson(const nlohmann::ordered_json& tree, LocalData& data, Okv::Common::JsonFieldReader& reader);

// The library's sample owner, made like DataManager with its own root and file. The game never
// uses it and its asset is not registered.
class DataManagerSample : public engine::Asset {
public:
    static constexpr const char* fileNameSO = "Data manager";
    std::string dataFileName = "data.yrk";

    static DataManagerSample& Instance();
    static void Setup(std::unique_ptr<DataManagerSample> asset = nullptr);
    static void ResetInstance();

    LocalData& GetLocalData() { return localData; }
    void SaveLocalData();
    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

private:
    static inline engine::Ref<DataManagerSample> instance;
    static inline std::unique_ptr<DataManagerSample> owned_;
    LocalData localData;
};

}  // namespace Okv::BinaryData
