#include "game/data/DataManagerSample.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/TestWorld.h"
#include "engine/storage/DataFolder.h"

using Okv::BinaryData::DataManagerSample;

TEST(DataManagerSample, KeepsItsOwnRootInItsOwnFile) {
    engine::TestWorld world;
    auto& sample = DataManagerSample::Instance();
    EXPECT_TRUE(sample.GetLocalData().SampleBool());
    EXPECT_EQ(sample.GetLocalData().SampleInt(), 10);
    EXPECT_EQ(sample.GetLocalData().SampleString(), "test");
    EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::Path() / "data.yrk"));
    sample.GetLocalData().SampleInt() = 42;
    engine::Application::NotifyPause(true);
    DataManagerSample::ResetInstance();
    EXPECT_EQ(DataManagerSample::Instance().GetLocalData().SampleInt(), 42);
    DataManagerSample::ResetInstance();
}
