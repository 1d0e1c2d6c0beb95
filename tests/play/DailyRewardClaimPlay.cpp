// A player opens the game screen, takes the free daily reward with a tap, closes the popup and
// quits; the next run finds the coins in the save file.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/screens/CoinController.h"
#include "game/screens/DailyRewardController.h"

using namespace engine;
using Okv::BinaryData::DataManager;

namespace {

void TapOn(TestWorld& world, Component& target) {
    auto corners = static_cast<RectTransform&>(target.transform()).GetWorldCorners();
    Vector3 s = Camera::main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    Input::SimulateTap({s.x, s.y});
    world.RunFrames(3);
}

}  // namespace

TEST(Play, TheFreeDailyRewardIsClaimedWithATapAndKeptAcrossRuns) {
    TestWorld world;
    content::RegisterAll();
    ASSERT_TRUE(world.LoadScene(SceneConst::GamePlayScene));
    ASSERT_TRUE(world.RunUntil([] { return SceneManagerWrapper::IsSceneLoaded(SceneConst::DailyRewardScene); }, 300));
    world.RunSeconds(0.5);

    auto* popup = FindObjectOfType<DailyRewardController>();
    ASSERT_TRUE(popup);
    TapOn(world, *popup->itemRewardBases[0]->ClaimFreeBtn);
    EXPECT_TRUE(popup->itemRewardBases[0]->DoneTrans->gameObject().activeSelf());
    world.RunSeconds(2);
    EXPECT_EQ(CoinController::Instance()->coinText->text, "150");

    TapOn(world, *popup->close);
    ASSERT_TRUE(world.RunUntil([] { return !SceneManagerWrapper::IsSceneLoaded(SceneConst::DailyRewardScene); }, 300));
    world.RunSeconds(0.5);

    Application::NotifyQuit();
    DataManager::ResetInstance();
    auto& next = DataManager::Instance().LocalData();
    EXPECT_EQ(next.currencyData.coin, 150);
    EXPECT_EQ(next.dailyRewardData.CurrentReward, 1);
    EXPECT_EQ(next.dailyRewardData.CurrentDay, DateTime::LocalDayOfYear());
}
