#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/TestWorld.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"

namespace {

struct SceneWrapper : ::testing::Test {
    engine::TestWorld world;
    SceneWrapper() {
        for (const char* name : {SceneConst::GamePlayScene, SceneConst::DailyRewardScene, SceneConst::SettingScene})
            engine::SceneManager::Register(name, [name](engine::Scene&) { engine::GameObject::Create(std::string(name) + " root"); });
    }
};

}  // namespace

TEST_F(SceneWrapper, AddCompletesOnceTheSceneIsLoadedAndReadsNotLoadedMeanwhile) {
    auto op = SceneManagerWrapper::Add(SceneConst::DailyRewardScene);
    EXPECT_FALSE(op.IsCompleted());
    EXPECT_FALSE(SceneManagerWrapper::IsSceneLoaded("DailyReward"));
    ASSERT_TRUE(world.RunUntil([&] { return op.IsCompleted(); }, 10));
    EXPECT_TRUE(op.IsCompletedSuccessfully());
    EXPECT_TRUE(SceneManagerWrapper::IsSceneLoaded("DailyReward"));
    EXPECT_FALSE(SceneManagerWrapper::HasData("DailyReward"));
}

TEST_F(SceneWrapper, AddingAnOpenSceneWarnsAndCompletesAtOnceWithoutTouchingItsData) {
    auto first = SceneManagerWrapper::Add("DailyReward", std::any(7));
    ASSERT_TRUE(world.RunUntil([&] { return first.IsCompleted(); }, 10));
    auto again = SceneManagerWrapper::Add("DailyReward", std::any(std::string("other")));
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(world.LoggedWarning("Scene DailyReward is already loaded."));
    EXPECT_EQ(SceneManagerWrapper::GetData<int>("DailyReward"), 7);
}

TEST_F(SceneWrapper, ClosingRemovesTheSceneAndItsData) {
    auto add = SceneManagerWrapper::Add("Setting", std::any(1));
    ASSERT_TRUE(world.RunUntil([&] { return add.IsCompleted(); }, 10));
    EXPECT_TRUE(SceneManagerWrapper::HasData("Setting"));
    auto close = SceneManagerWrapper::Close("Setting");
    EXPECT_FALSE(close.IsCompleted());
    ASSERT_TRUE(world.RunUntil([&] { return close.IsCompleted(); }, 10));
    EXPECT_FALSE(SceneManagerWrapper::IsSceneLoaded("Setting"));
    EXPECT_FALSE(SceneManagerWrapper::HasData("Setting"));
    EXPECT_THROW(SceneManagerWrapper::GetData<int>("Setting"), NullReferenceException);
}

TEST_F(SceneWrapper, ClosingAClosedSceneWarnsAndCompletes) {
    auto close = SceneManagerWrapper::Close("Setting");
    EXPECT_TRUE(close.IsCompletedSuccessfully());
    EXPECT_TRUE(world.LoggedWarning("Scene Setting is not loaded."));
}

TEST_F(SceneWrapper, AnUnknownSceneLogsAnErrorAndCompletes) {
    auto op = SceneManagerWrapper::Add("NoSuchScene");
    EXPECT_TRUE(world.RunUntil([&] { return op.IsCompleted(); }, 2));
    EXPECT_TRUE(world.LoggedError("NoSuchScene"));
    EXPECT_FALSE(SceneManagerWrapper::IsSceneLoaded("NoSuchScene"));
}

TEST_F(SceneWrapper, GetDataOfAnotherTypeNamesTheScene) {
    auto add = SceneManagerWrapper::Add("Setting", std::any(1));
    ASSERT_TRUE(world.RunUntil([&] { return add.IsCompleted(); }, 10));
    try {
        SceneManagerWrapper::GetData<std::string>("Setting");
        FAIL() << "no error";
    } catch (const NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "No data found for scene: Setting");
    }
}

TEST_F(SceneWrapper, ALoadWithProgressHoldsUntilActivationIsAllowed) {
    std::vector<float> progress;
    int ready = 0;
    int key = 0;
    auto task = SceneManagerWrapper::LoadWithProgress(
        "GamePlay", engine::Delegate<void(float)>(&key, [&](float p) { progress.push_back(p); }),
        engine::Action(&key, [&] { ++ready; }), engine::LoadSceneMode::Additive);
    ASSERT_TRUE(world.RunUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_EQ(ready, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    auto op = task.Result();
    ASSERT_TRUE(op.has_value());
    world.RunFrames(3);
    EXPECT_FALSE(SceneManagerWrapper::IsSceneLoaded("GamePlay"));
    SceneManagerWrapper::AllowSceneActivation(op);
    ASSERT_TRUE(world.RunUntil([&] { return op->isDone(); }, 10));
    EXPECT_TRUE(SceneManagerWrapper::IsSceneLoaded("GamePlay"));

    auto again = SceneManagerWrapper::LoadWithProgress("GamePlay", nullptr, nullptr);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_FALSE(again.Result().has_value());
}
