// The claw machine as content builds it, shown on the real game screen: its buttons take taps.
#include <gtest/gtest.h>

#include "content/chapters/minigames/MinigameContent.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/chapters/minigames/MinigameState15.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace screenstest;

namespace {

// The topmost thing under the centre of `button` is the button or a part of it.
bool OnTop(const engine::Button& button) {
    const auto* rect = dynamic_cast<const RectTransform*>(&button.transform());
    if (!rect) return false;
    auto hit = engine::EventSystem::RaycastTopmost(engine::RectTransformUtility::ScreenCenterOf(*rect));
    for (auto* t = hit.gameObject ? &hit.gameObject->transform() : nullptr; t; t = t->parent())
        if (t == &button.transform()) return true;
    return false;
}

}  // namespace

TEST(ClawMachineContent, ItsButtonsAreNotCoveredByTheGameScreensOverlay) {
    GameScreen screen;
    ASSERT_TRUE(screen.Open());
    ASSERT_TRUE(screen.CloseDailyReward());
    auto* root = GameObject::Find("Game Screen");
    ASSERT_TRUE(root);
    auto& machine = *content::BuildClawMachine(&root->transform()).GetComponent<MinigameState15>();
    screen.Seconds(1.5);  // the swing has begun
    EXPECT_TRUE(OnTop(*machine.pick));
    EXPECT_TRUE(OnTop(*machine.close));
    machine.rePlayBox->gameObject().SetActive(true);
    screen.world.Step();
    EXPECT_TRUE(OnTop(*machine.rePlay));
}
