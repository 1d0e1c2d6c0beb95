/*
 * Checks that a reward claim pays the coins once and finishes the chapter once. The fixture opens
 * the game screen, closes the daily reward, finds the controller and raises OnReward, and the
 * tests then claim by tapping the button or by calling the controller. Results are read from the
 * coin balance, as a difference from its value before the claim, and from the counts of watched
 * events.
 */
#include <gtest/gtest.h>

#include "game/chapters/RewardFinishChapterStateController.h"
#include "game/screens/CoinController.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace screenstest;

namespace {

// The game screen with its reward panel up, the daily reward closed.
struct RewardPanel : GameScreen {
    RewardFinishChapterStateController* reward = nullptr;

    bool Up() {
        if (!Open() || !CloseDailyReward()) return false;
        reward = Find<RewardFinishChapterStateController>();
        if (!reward) return false;
        bus.Watch(GameEvents::FinishChapter);
        bus.Watch(GameEvents::OffReward);
        bus.WatchTracking(GameEvents::BtnClick);
        EventManager::TriggerEvent(GameEvents::OnReward);
        Seconds(1.5);
        return true;
    }
};

}  // namespace

TEST(RewardFinishChapterStateController, ThePanelOnTheGameScreenHoldsTheClaims) {
    RewardPanel s;
    ASSERT_TRUE(s.Up());
    EXPECT_EQ(s.reward->x3Coin->gameObject().name, "x3 Coin");
    EXPECT_EQ(s.reward->x1Coin->gameObject().name, "x1 Coin");
    EXPECT_EQ(s.reward->gameObject().GetComponent<AnimationFade>(), s.Find<UiController>()->rewardPanelFade.get());
}

// No interstitial can show: the plain claim flies at once, pays when the coins have burst out,
// and finishes the chapter a second after the press. A second press pays nothing more.
TEST(RewardFinishChapterStateController, APlainClaimPaysOnceAndFinishesASecondLater) {
    RewardPanel s;
    ASSERT_TRUE(s.Up());
    const int before = CoinController::Coins();
    s.Tap(*s.reward->x1Coin);
    s.Tap(*s.reward->x1Coin);
    EXPECT_GE(s.bus.Count("BtnClick x1_coin/user_click/scr_gameplay"), 1);
    EXPECT_EQ(s.bus.Count("OffReward"), 1);
    // Two taps have already run by now, so four frames are taken off the clock to date the press
    // near the first tap; the one-second check below is measured from there.
    const double pressed = Time::timeAsDouble() - 4 * TestWorld::kFrame;
    ASSERT_TRUE(s.world.RunUntil([&] { return CoinController::Coins() != before; }, 120)) << "paid as the coins burst out";
    EXPECT_EQ(CoinController::Coins(), before + RewardFinishChapterStateController::kX1Coins);
    EXPECT_EQ(s.bus.Count("FinishChapter"), 0);
    // Brackets the second from both sides: nothing at 0.95 s, one event at 1.05 s.
    s.world.RunUntilGameTime(pressed + 0.95);
    EXPECT_EQ(s.bus.Count("FinishChapter"), 0);
    s.world.RunUntilGameTime(pressed + 1.05);
    EXPECT_EQ(s.bus.Count("FinishChapter"), 1);
    EXPECT_EQ(CoinController::Coins(), before + RewardFinishChapterStateController::kX1Coins);
}

TEST(RewardFinishChapterStateController, ClaimsRacingEachOtherPayOnce) {
    RewardPanel s;
    ASSERT_TRUE(s.Up());
    const int before = CoinController::Coins();
    // Calls the claim twice with no frame between and without the button, so the single payout has
    // to come from the controller itself.
    s.reward->ClaimX1Coin();
    s.reward->ClaimX1Coin();
    s.Seconds(1.5);
    EXPECT_EQ(CoinController::Coins(), before + RewardFinishChapterStateController::kX1Coins);
    EXPECT_EQ(s.bus.Count("FinishChapter"), 1);
}
