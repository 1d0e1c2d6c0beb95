/*
 * Plays the claw machine through its buttons: pick drops the claw, replay starts another swing,
 * close hands over the toys won. Claw builds the machine and records each prize list given to
 * OnTakeItems, and its helpers put toys at chosen distances from where the claw will come down. A
 * caught toy hangs from tool2 on the way up, then moves to tempItem and its sprite joins the list
 * of prizes. Two drops are free, and ClawWithAds adds a simulated rewarded ad for the replays
 * after those.
 */
#include "game/chapters/minigames/MinigameState15.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/ads/AdsContent.h"
#include "content/chapters/minigames/MinigameContent.h"
#include "content/foundation/FoundationContent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/chapters/StoryState15.h"
#include "services/common/AdViews.h"
#include "services/common/ServicesConfig.h"
#include "tests/game/chapters/minigames/MinigameFixture.h"

namespace {

using namespace minigametest;

struct Claw : MinigameWorld {
    MinigameState15* game = nullptr;
    std::vector<StoryState15::Prizes> handed;
    Delegate<void(const StoryState15::Prizes&)> taker{this, [this](const StoryState15::Prizes& p) { handed.push_back(p); }};

    Claw() {
        content::RegisterFoundation();
        content::RegisterAds();
        game = content::BuildClawMachine(nullptr).GetComponent<MinigameState15>();
        StoryState15::OnTakeItems.Add(taker);
        world.Step();
    }
    // OnTakeItems outlives this fixture, and the taker holds `this`, so it has to come off before
    // the fixture is gone.
    ~Claw() { StoryState15::OnTakeItems.Remove(taker); }

    // The pick button has a listener while a drop can be made, so its count tells a running swing
    // from a claw on its way or a waiting replay panel.
    bool Swinging() { return game->pick->onClick.Count() > 0; }
    bool RunUntilSwinging() { return world.RunUntil([&] { return Swinging(); }, 600); }
    // Corners 0 and 2 lie opposite each other, so their midpoint is the button's centre. This
    // overload hides the base Press that takes a point, while Tap still uses that one.
    void Press(Component& button) {
        auto corners = static_cast<RectTransform&>(button.transform()).GetWorldCorners();
        Tap((corners[0] + corners[2]) * 0.5f);
    }
    // Where the claw comes down from the carriage standing where it is now.
    Vector3 ClawDown() {
        // The claw hangs at -90 below the carriage and comes down to -400, a way of 310 canvas
        // units. Going through the carriage's transform turns that into a world point.
        Vector3 local = game->tool2->localPosition();
        return game->tool->TransformPoint({local.x, -400, local.z});
    }
    // Drops the claw with every toy still in the heap put out of reach.
    void DropMissing() {
        // The press comes first because ClawDown follows the carriage, and the spot is fixed once
        // the carriage has stopped. An offset of (4, 4) is about 5.7 away, far outside the reach
        // of 1.
        Press(*game->pick);
        // Toys already won stay in the tray, so a second drop does not pull them out of it.
        for (auto& toy : game->toys)
            if (toy->parent() != game->tempItem.get()) toy->position(ClawDown() + Vector3{4, 4, 0});
    }
    // Drops the claw with only toy `i` in reach, `offset` (world units) from where the claw comes down.
    void DropWith(int i, Vector3 offset) {
        DropMissing();
        game->toys[i]->position(ClawDown() + offset);
    }
    // Until the replay panel shows.
    bool RunUntilPanel() { return world.RunUntil([&] { return game->rePlayBox->gameObject().activeSelf(); }, 600); }
};

TEST(MinigameState15, TheCanvasStandsTwentyInFrontOfTheMainCameraAndItsPartsHaveWorldPlaces) {
    Claw f;
    EXPECT_EQ(f.game->canvas->worldCamera.get(), f.camera);
    EXPECT_EQ(f.game->canvas->planeDistance, 20);
    // The camera stands at z -10, so a plane 20 in front of it lies at z 10.
    EXPECT_NEAR(f.game->canvas->transform().position().z, 10, 1e-4f);
    // A canvas unit is a fixed share of a world unit, and the claw's world place follows its parents'.
    float unit = f.game->canvas->transform().lossyScale().x;
    EXPECT_GT(unit, 0);
    Vector3 between = f.game->tool2->position() - f.game->tool->position();
    EXPECT_NEAR(between.y, -90 * unit, 1e-4f);
    EXPECT_NEAR(f.game->tool2->position().z, 10, 1e-3f);
}

TEST(MinigameState15, TheSwingStartsAfterOneSecondOfRealTime) {
    Claw f;
    double start = f.Now();
    // With game time stopped, a delay counted in scaled time would never end, so reaching the
    // swing at all shows that it runs on real time.
    Time::timeScale = 0;
    ASSERT_TRUE(f.RunUntilSwinging());
    Time::timeScale = 1;
    EXPECT_NEAR(f.Now() - start, 1.0, 0.05);
    EXPECT_FALSE(f.game->rePlayBox->gameObject().activeSelf());
    EXPECT_EQ(f.game->close->onClick.Count(), 1);
}

TEST(MinigameState15, AToyIsGrabbedBelowOneWorldUnitAwayNotAtOne) {
    struct Case {
        float away;
        bool grabbed;
    };
    for (Case c : {Case{0.99f, true}, Case{1.0f, false}, Case{0.f, true}}) {
        SCOPED_TRACE(c.away);
        Claw f;
        ASSERT_TRUE(f.RunUntilSwinging());
        f.Seconds(0.5);
        f.DropMissing();
        // The toy's place goes through its parents' scale: nudge it until the world distance the
        // claw will measure is the one asked for, not a rounding below it.
        Vector3 claw = f.ClawDown();
        auto& toy = *f.game->toys[0];
        float k = c.away;
        // (0.6, 0.8) has length 1, so k is the distance itself.
        toy.position(claw + Vector3{0.6f, 0.8f, 0} * k);
        // Each turn moves k up by the smallest float step, so the distance ends at or just above
        // the one asked for. At 0 the loop does not run, as no distance is below 0.
        for (int i = 0; i < 64 && Vector3::Distance(toy.position(), claw) < c.away; ++i) {
            k = std::nextafter(k, 2.f);
            toy.position(claw + Vector3{0.6f, 0.8f, 0} * k);
        }
        float measured = Vector3::Distance(toy.position(), claw);
        ASSERT_GE(measured, c.away);
        ASSERT_LT(measured, c.away + 1e-4f);
        f.Seconds(0.6);
        // By now the claw has been down, and a caught toy hangs from it. Once the panel shows, the
        // same toy has moved on to the tray.
        EXPECT_EQ(toy.parent() == f.game->tool2.get(), c.grabbed) << measured;
        ASSERT_TRUE(f.RunUntilPanel());
        f.world.RunFrames(3);  // the first sound of the bank waits for its loading
        // The prize list is filled when the toy arrives, so it is read after the panel shows and
        // not while the toy still hangs.
        EXPECT_EQ(f.game->sprites.size(), c.grabbed ? 1u : 0u);
        EXPECT_EQ(f.channels.Count("sfx_item_placed"), c.grabbed ? 1 : 0);
        if (c.grabbed) {
            EXPECT_EQ(toy.parent(), f.game->tempItem.get());
            EXPECT_EQ(f.game->sprites[0], toy.gameObject().GetComponent<Image>()->sprite);
        }
    }
}

TEST(MinigameState15, OfTwoToysInReachTheFirstInTheListIsTaken) {
    Claw f;
    ASSERT_TRUE(f.RunUntilSwinging());
    f.DropMissing();
    f.game->toys[3]->position(f.ClawDown() + Vector3{0.1f, 0, 0});
    // Toy 1 is the farther one, 0.6 against 0.1, so a search for the nearest toy would take toy 3
    // and fail here.
    f.game->toys[1]->position(f.ClawDown() + Vector3{0.6f, 0, 0});
    f.Seconds(0.6);
    EXPECT_EQ(f.game->toys[1]->parent(), f.game->tool2.get());
    EXPECT_NE(f.game->toys[3]->parent(), f.game->tool2.get());
    EXPECT_EQ(f.game->tool2->childCount(), 1);
}

TEST(MinigameState15, TwoPicksInOneSwingDropOnceAndTheLabelCountsDown) {
    Claw f;
    ASSERT_TRUE(f.RunUntilSwinging());
    f.DropMissing();
    EXPECT_EQ(f.game->text->text, "PRIZE BOX: 1") << "shown at the press";
    // The second press comes while the claw is busy. Were it accepted, countPrize would fall to 0
    // and the free replay below would be lost.
    f.Press(*f.game->pick);
    EXPECT_EQ(f.game->countPrize, 1);
    EXPECT_FALSE(f.game->rePlay->transform().GetChild(1)->gameObject().activeSelf());
    ASSERT_TRUE(f.RunUntilPanel());
    EXPECT_NEAR(f.game->tool->localPosition().x, -300, 1e-3f) << "the carriage waits at the left";
    f.Press(*f.game->rePlay);
    // No wait is needed: a free replay starts the swing in the press itself, without the
    // one-second delay of the first.
    ASSERT_TRUE(f.Swinging()) << "the free replay";
    f.DropMissing();
    EXPECT_EQ(f.game->text->text, "PRIZE BOX: 0");
    EXPECT_TRUE(f.game->rePlay->transform().GetChild(1)->gameObject().activeSelf()) << "the ad badge";
}

TEST(MinigameState15, CloseHandsOverTheToysWonSoFar) {
    {
        Claw f;
        EventTimes next(GameEvents::NextStep);
        ASSERT_TRUE(f.RunUntilSwinging());
        f.Press(*f.game->close);
        // Closing without a win still hands over a list, an empty one, so the receiver is called
        // either way.
        ASSERT_EQ(f.handed.size(), 1u);
        EXPECT_TRUE(f.handed[0].empty());
        f.Seconds(0.6);
        EXPECT_EQ(next.count(), 1);
        EXPECT_FALSE(f.game->gameObject().activeSelf());
    }
    {
        Claw f;
        ASSERT_TRUE(f.RunUntilSwinging());
        f.DropWith(2, {0, 0, 0});
        ASSERT_TRUE(f.RunUntilPanel());
        ASSERT_EQ(f.game->sprites.size(), 1u);
        f.Press(*f.game->rePlay);
        f.DropWith(4, {0, 0, 0});
        f.Seconds(0.7);
        ASSERT_EQ(f.game->toys[4]->parent(), f.game->tool2.get()) << "on its way";
        f.Press(*f.game->close);
        ASSERT_EQ(f.handed.size(), 1u);
        // Toy 4 is caught but has not reached the tray, so it does not count as won and the list
        // holds toy 2 alone.
        ASSERT_EQ(f.handed[0].size(), 1u);
        EXPECT_EQ(f.handed[0][0], f.game->toys[2]->gameObject().GetComponent<Image>()->sprite);
        // Counts cannot be negative, so a sum of 0 means that none of the three buttons has a
        // listener left.
        EXPECT_EQ(f.game->pick->onClick.Count() + f.game->rePlay->onClick.Count() + f.game->close->onClick.Count(), 0);
        EXPECT_TRUE(Tweens::IsTweening(f.game->tool2.get())) << "the claw's return is left running";
    }
}

TEST(MinigameState15, AToyWonIsNotTakenAgainThoughInReach) {
    Claw f;
    ASSERT_TRUE(f.RunUntilSwinging());
    f.DropWith(0, {0, 0, 0});
    ASSERT_TRUE(f.RunUntilPanel());
    ASSERT_EQ(f.game->toys[0]->parent(), f.game->tempItem.get());
    f.Press(*f.game->rePlay);
    f.DropMissing();
    // The tray, with the toy won in it, stands right under the claw.
    f.game->tempItem->position(f.ClawDown());
    // DropMissing leaves the tray's toys where they are, so the won toy now lies where the claw
    // comes down. Distance alone would let it be caught and counted twice.
    f.Seconds(0.6);
    EXPECT_EQ(f.game->tool2->childCount(), 0);
    ASSERT_TRUE(f.RunUntilPanel());
    EXPECT_EQ(f.game->sprites.size(), 1u);
}

// The stand-in's rewarded ad earns its reward `rewardAfter` seconds into the show and closes
// itself after `closeAfter`.
struct ClawWithAds : Claw {
    explicit ClawWithAds(double rewardAfter = 0.5, double closeAfter = 1.0) {
        // Claw's constructor has already registered the ads by now. The times are set before the
        // ads are added and started.
        services::ServicesConfig::Patch({{"max",
                                          {{"formats",
                                            {{"rewarded",
                                              {{"rewardAfter", rewardAfter}, {"closeAfter", closeAfter}, {"loadDelay", 0.2}}}}}}}});
        content::AddAds();
        AdsManager::Instance()->Initialize();
    }
    // Leaves the replay panel open with countPrize at 0, so the next press on replay needs an ad.
    // Both drops miss, so no prize is won on the way.
    void SpendFreeDrops() {
        ASSERT_TRUE(RunUntilSwinging());
        DropMissing();
        ASSERT_TRUE(RunUntilPanel());
        Press(*game->rePlay);
        DropMissing();
        ASSERT_TRUE(RunUntilPanel());
        ASSERT_EQ(game->countPrize, 0);
    }
};

TEST(MinigameState15, AReplayWithNoFreeDropLeftWaitsForTheReward) {
    ClawWithAds f;
    f.SpendFreeDrops();
    ASSERT_TRUE(f.world.RunUntil([] { return AdsManager::Instance()->IsRewardAdsAvailable(); }, 1200));
    f.Press(*f.game->rePlay);
    EXPECT_FALSE(f.Swinging()) << "not before the reward";
    // Long enough for the reward at 0.5 s and the close at 1 s.
    f.Seconds(1.6);
    EXPECT_TRUE(f.Swinging());
    EXPECT_FALSE(f.game->rePlayBox->gameObject().activeSelf());
    // The reward pays for this one swing and adds nothing to the free drops.
    EXPECT_EQ(f.game->countPrize, 0);
}

TEST(MinigameState15, AReplayWithoutTheRewardChangesNothing) {
    ClawWithAds f(5.0, 0.5);  // closed before the reward
    f.SpendFreeDrops();
    ASSERT_TRUE(f.world.RunUntil([] { return AdsManager::Instance()->IsRewardAdsAvailable(); }, 1200));
    f.Press(*f.game->rePlay);
    // The ad closes at 0.5 s, long before its reward at 5 s would be due, so three seconds leave
    // ample time for a wrongly started swing to show.
    f.Seconds(3);
    EXPECT_FALSE(f.Swinging());
    EXPECT_TRUE(f.game->rePlayBox->gameObject().activeSelf()) << "the replay panel stays";
    EXPECT_EQ(f.game->countPrize, 0);
}

}  // namespace
