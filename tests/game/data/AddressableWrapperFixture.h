#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/data_assets/DataContent.h"
#include "engine/core/TestWorld.h"
#include "engine/tasks/Task.h"
#include "game/data/AddressableWrapper.h"
#include "game/data/DataManager.h"

// A world whose catalog folder is a fresh folder the test writes its catalogs into.
class CatalogTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    std::filesystem::path folder = world.dataDir() / "catalogs";

    void SetUp() override {
        AddressableWrapper::SetCatalogFolder(folder);
        content::RegisterDataCatalogs();
    }
    void TearDown() override {
        AddressableWrapper::SetCatalogFolder({});
        Okv::BinaryData::DataManager::ResetInstance();
    }

    void Write(const std::string& key, const std::string& json) {
        auto file = folder / (key + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    void SetLanguage(int id) { Okv::BinaryData::DataManager::Instance().LocalData().settingData.LanguageId = id; }

    // Runs frames until the task has finished (a load takes one) and returns its value.
    template <class T>
    T Await(const engine::Task<T>& task, int maxFrames = 5) {
        world.RunUntil([&] { return task.IsCompleted(); }, maxFrames);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.Result();
    }
};

// Two banks in two languages: line i of language l is "l<l>-<i>"; clip i is "clip-l<l>-<i>".
inline const char* kLocaleTwoLanguages =
    R"({"stringList": [{"strings": ["l0-0", "l0-1", "l0-2"]}, {"strings": ["l1-0", "l1-1", "l1-2"]}]})";
inline const char* kAudioTwoLanguages =
    R"({"clipList": [{"AudioClips": ["clip-l0-0", "clip-l0-1", null]}, {"AudioClips": ["clip-l1-0", "clip-l1-1", ""]}]})";
