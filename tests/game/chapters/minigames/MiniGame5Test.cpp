/*
 * Plays the cat care minigame step by step with simulated taps and checks that its four items work
 * strictly in turn. An item counts as armed while it is enabled and listens for presses, and the
 * tests wait for that before they tap. Play brings the game to a given step, after which a test
 * probes early, late or repeated taps, real-time lengths or the finish.
 */
#include "game/chapters/minigames/MiniGame5.h"

#include <gtest/gtest.h>

#include "content/chapters/minigames/MinigameContent.h"
#include "tests/game/chapters/minigames/MinigameFixture.h"

namespace {

using namespace minigametest;

struct CatCare : MinigameWorld {
    MiniGame5* game = nullptr;
    CatCare() {
        game = content::BuildMiniGame5(nullptr).GetComponent<MiniGame5>();
        world.Step();
    }
    // The time scale is global and one test halves it, so it is put back here even when an
    // assertion ends that test early.
    ~CatCare() { Time::timeScale = 1; }
    ItemMiniGame5& Item(int i) { return *game->itemMiniGame5s[i]; }
    // Both halves are needed: an enabled item without a press listener would ignore a tap. The
    // trigger is tested for null before its listeners are counted.
    bool Armed(int i) {
        auto* trigger = Item(i).EventTrigger();
        return Item(i).enabled && trigger && trigger->ListenerCount(EventTriggerType::PointerDown) > 0;
    }
    bool RunUntilArmed(int i) {
        return world.RunUntil([&] { return Armed(i); }, 60 * 20);
    }
    void TapItem(int i) { Tap(Item(i).transform().position()); }
    // Arms and taps items 0 .. n-1 in turn.
    void Play(int n) {
        // A failed ASSERT leaves this helper and not the calling test, which then runs on from
        // whatever step was reached.
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(RunUntilArmed(i)) << i;
            TapItem(i);
        }
    }
};

TEST(MiniGame5, OnlyThePeelIsArmedAtTheStartAndItsHintPointsAtIt) {
    CatCare f;
    EXPECT_TRUE(f.Armed(0));
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(f.Armed(i)) << i;
    ASSERT_TRUE(f.RunUntilHand());
    EXPECT_NEAR(f.game->cat->localPosition().y, f.game->catPos[0].y, 1e-5f);
}

TEST(MiniGame5, TappingTheWashTwiceWashesOnce) {
    CatCare f;
    f.Play(1);
    ASSERT_TRUE(f.RunUntilArmed(1));
    f.TapItem(1);
    f.Seconds(0.2);
    // The repeats fall about 0.2 s and 1 s after the first tap, both inside the three seconds the
    // wash takes.
    f.TapItem(1);
    f.Seconds(0.8);
    f.TapItem(1);
    EXPECT_EQ(f.channels.Count("sfx_soap_wash"), 1);
    EXPECT_FALSE(f.Armed(1));
    EXPECT_TRUE(f.RunUntilArmed(2)) << "the sequence goes on to the thorns";
    EXPECT_EQ(f.channels.Count("sfx_soap_wash"), 1);
}

TEST(MiniGame5, TheWashLastsThreeSecondsOfRealTimeAtHalfSpeed) {
    CatCare f;
    f.Play(1);
    ASSERT_TRUE(f.RunUntilArmed(1));
    Time::timeScale = 0.5f;
    f.TapItem(1);
    ASSERT_TRUE(f.world.RunUntil([&] { return f.channels.Count("sfx_soap_wash") == 1; }, 600));
    // The clock starts at the wash sound and not at the tap, which leaves out the time before the
    // wash begins.
    double landed = f.Now();
    auto* dirt = f.game->dirty[1].get();
    ASSERT_TRUE(f.world.RunUntil([&] { return !dirt->gameObject().activeSelf(); }, 600));
    // Now() reads unscaled time, so a wash timed by game time would measure 6 seconds at half
    // speed.
    EXPECT_NEAR(f.Now() - landed, 3.0, 0.05);
    // The water stops pulsing where it stands.
    Vector3 scale = f.game->soapWater->localScale();
    f.Seconds(1);
    // Compared exactly, since a pulse still running would have changed the scale within the
    // second.
    EXPECT_EQ(f.game->soapWater->localScale().x, scale.x);
}

TEST(MiniGame5, AnItemPressedBeforeOrAfterItsStepDoesNothing) {
    CatCare f;
    // Early: the wash before the peel is off. It still acts on its first press once armed.
    f.TapItem(1);
    // An early press must not use up the item's first press, or the tap in Play(2) would find it
    // spent.
    EXPECT_FALSE(f.Item(1).isStopTut);
    EXPECT_TRUE(f.Armed(0));
    f.Play(2);
    EXPECT_TRUE(f.Item(1).isStopTut);
    ASSERT_TRUE(f.RunUntilArmed(2));
    // Late: the wash again while the thorn hint waits; the hint still comes.
    ASSERT_TRUE(f.RunUntilHand());
    f.TapItem(1);
    EXPECT_TRUE(f.RunUntilHand()) << "a late press does not stop the thorn hint";
    EXPECT_TRUE(f.Armed(2));
    f.TapItem(2);
    EXPECT_TRUE(f.Item(2).isStopTut);
    EXPECT_FALSE(f.Armed(2));
}

TEST(MiniGame5, TheFourthTapFinishesAboutTwoAndAHalfSecondsLater) {
    CatCare f;
    EventTimes next(GameEvents::OnNextBtn);
    f.Play(3);
    ASSERT_TRUE(f.RunUntilArmed(3));
    // Both thorns are on the tray, the tray and tweezers gone to the right.
    for (auto& thorn : f.game->thorns) EXPECT_EQ(thorn->parent(), f.game->tray.get());
    // The thorns are children of the tray, so its position covers them as well.
    EXPECT_NEAR(f.game->tray->position().x, 15, 1e-3f);
    EXPECT_NEAR(f.game->tweezers->position().x, 15, 1e-3f);
    EXPECT_EQ(next.count(), 0);
    f.TapItem(3);
    double tapped = f.Now();
    ASSERT_TRUE(f.world.RunUntil([&] { return next.count() > 0; }, 600));
    // `tapped` is read after the release step, slightly later than the press itself, and the
    // tolerance takes that in.
    EXPECT_NEAR(next.at[0] - tapped, 2.5, 0.12);
    EXPECT_EQ(f.channels.Count("sfx_item_placed"), 1);
    EXPECT_FALSE(f.game->cat->GetChild(0)->gameObject().activeSelf());
    EXPECT_NEAR(f.game->bottle->position().x, 15, 1e-3f);
    f.Seconds(2);
    // Two more seconds show that the finish is raised once and not again.
    EXPECT_EQ(next.count(), 1);
}

}  // namespace
