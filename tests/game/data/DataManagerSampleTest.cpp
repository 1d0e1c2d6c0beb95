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

TEST(DataManagerSample, TheSampleRootsTextIsPinned) {
    Okv::BinaryData::LocalData data;
    data.sampleBool = false;
    data.sampleInt = -3;
    data.sampleString = "x \"y\"";
    static const char pinned[] = R"({"sampleBool":false,"sampleInt":-3,"sampleString":"x \"y\""})";
    EXPECT_EQ(Okv::Common::JsonTool::Compact(ToJson(data)), pinned);

    Okv::BinaryData::LocalData read;
    std::vector<std::string> warnings;
    ASSERT_TRUE(Okv::Common::JsonTool::DeserializeOnto(pinned, read, nullptr, &warnings));
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(ToJson(read), ToJson(data));
}
