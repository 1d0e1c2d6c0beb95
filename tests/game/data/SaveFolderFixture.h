#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/data/BinaryDataManager.h"
#include "tests/engine/storage/TempFolder.h"

// A fresh data folder and a quiet, captured log for the save-file tests.
class SaveFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetPath(temp.Path());
        engine::Log::StartCapture();
        engine::Log::ClearCaptured();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    void TearDown() override {
        Okv::BinaryData::BinaryDataManager::SetMoveAsideHookForTesting(nullptr);
        engine::Log::SetSink({});
        engine::Log::StopCapture();
    }
    std::filesystem::path save() const { return temp / "data.tolvo"; }
    storage_test::TempFolder temp;
};
