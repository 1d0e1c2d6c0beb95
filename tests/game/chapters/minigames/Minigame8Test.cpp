/*
 * Builds an ice cream by tapping ingredients and checks which taps count at each stage: a cup
 * first, then scoops, then a topping. One list holds all ingredients, with cups at 0 to 3,
 * flavours at 4 to 9 and toppings from 10, and each group picks its sprite by the index less the
 * group's start. The first scoop that succeeds closes the cups, and the first topping closes the
 * scoops and ends the game. Broken set-ups and bad indexes must be logged and leave the game
 * playable.
 */
#include "game/chapters/minigames/Minigame8.h"

#include <gtest/gtest.h>

#include "content/chapters/minigames/MinigameContent.h"
#include "tests/game/chapters/minigames/MinigameFixture.h"

namespace {

using namespace minigametest;

struct IceCream : MinigameWorld {
    Minigame8* game = nullptr;
    explicit IceCream(const std::function<void(Minigame8&)>& tweak = {}) {
        auto& step = content::BuildMinigame8(nullptr);
        game = step.GetComponent<Minigame8>();
        // The change goes in before the first step, so the game never runs with the untouched
        // set-up. The default is an empty function, and calling that would throw.
        if (tweak) tweak(*game);
        world.Step();
    }
    void TapItem(int i) { Tap(game->itemMiniGame8s[i]->transform().position()); }
    SpriteRenderer& Place(int i) { return *game->icreamTrans[i]; }
    // The ingredient the hand stands nearest to.
    int HandAt() {
        // Gives -1 for an empty list, and the lower index on a tie. The hand must exist by now, so
        // tests call this after RunUntilHand.
        int best = -1;
        float bestD = 1e9f;
        for (int i = 0; i < static_cast<int>(game->itemMiniGame8s.size()); ++i) {
            float d = Vector3::Distance(HandPos(), game->itemMiniGame8s[i]->transform().position());
            if (d < bestD) bestD = d, best = i;
        }
        return best;
    }
};

TEST(Minigame8, AFlavourBeforeAnyCupDoesNothing) {
    IceCream f;
    f.TapItem(5);
    f.Seconds(0.2);
    EXPECT_EQ(f.game->icreamCount, 0);
    EXPECT_FALSE(f.Place(0).gameObject().activeSelf());
    EXPECT_FALSE(f.game->itemMiniGame8s[5]->isStopTut) << "not even the hint's stop";
    EXPECT_FALSE(f.game->cup->gameObject().activeSelf());
}

TEST(Minigame8, TheFirstCupPressStopsTheCupHintAndShowsTheFlavourHint) {
    IceCream f;
    ASSERT_TRUE(f.RunUntilHand());
    EXPECT_EQ(f.HandAt(), 0);
    f.TapItem(2);
    // Checked straight after the tap, before the flavour hint has had time to bring the hand back.
    EXPECT_FALSE(f.HandShown());
    ASSERT_TRUE(f.RunUntilHand());
    EXPECT_EQ(f.HandAt(), 4) << "asked for in the press whose stop ran";
    // A later press of another cup changes the cup and shows the flavour hint again.
    f.TapItem(1);
    ASSERT_TRUE(f.RunUntilHand());
    EXPECT_EQ(f.HandAt(), 4);
    EXPECT_EQ(f.game->cup->sprite, f.game->cupSps[1]);
}

TEST(Minigame8, ACupAfterTheFirstScoopDoesNothing) {
    IceCream f;
    f.TapItem(0);
    f.TapItem(6);
    ASSERT_EQ(f.game->icreamCount, 1);
    // Item 6 less the flavours' start at 4 gives sprite 2.
    EXPECT_EQ(f.Place(0).sprite, f.game->icreams[2]);
    ASSERT_TRUE(f.RunUntilHand());
    EXPECT_EQ(f.HandAt(), 10) << "the topping hint after a scoop";
    // A closed cup never pressed before: its first press still stops the hint, and that is all.
    f.TapItem(3);
    // Cup 3 is disabled by now but still takes the press, so the two effects are checked apart:
    // the hint stops, the cup's sprite stays.
    f.Seconds(0.2);
    EXPECT_EQ(f.game->cup->sprite, f.game->cupSps[0]);
    EXPECT_FALSE(f.game->itemMiniGame8s[3]->enabled);
    EXPECT_TRUE(f.game->itemMiniGame8s[3]->isStopTut);
    EXPECT_FALSE(f.HandShown());
    EXPECT_EQ(f.game->icreamCount, 1);
}

TEST(Minigame8, ASeventhScoopIsLoggedAndChangesNothing) {
    IceCream f;
    f.TapItem(0);
    // Items 4 to 9 fill places 0 to 5 in turn, so place 5 ends up with sprite 5.
    for (int i = 0; i < 6; ++i) f.TapItem(4 + i);
    ASSERT_EQ(f.game->icreamCount, 6);
    auto* top = f.game->decor.get();
    f.TapItem(4);
    EXPECT_TRUE(f.world.LoggedError("icreamCount 6 >= icreamTrans.Count 6"));
    EXPECT_EQ(f.game->icreamCount, 6);
    EXPECT_EQ(f.game->decor.get(), top);
    // Item 4 would have brought sprite 0, so sprite 5 here shows that the top scoop was not
    // painted over.
    EXPECT_EQ(f.Place(5).sprite, f.game->icreams[5]);
}

TEST(Minigame8, TheFirstToppingFinishesOnceLaterOnesOnlySwapIt) {
    IceCream f;
    EventTimes next(GameEvents::OnNextBtn);
    f.TapItem(1);
    f.TapItem(4);
    f.TapItem(7);
    f.TapItem(11);
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(f.channels.Count("sfx_item_placed"), 1);
    auto* topping = f.game->decor.get();
    ASSERT_TRUE(topping);
    // Two scoops are on, so the topping sits on the upper one, place 1, as the first child of that
    // place. Item 11 less 10 gives its sprite 1.
    EXPECT_EQ(topping, f.Place(1).transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>());
    EXPECT_TRUE(topping->gameObject().activeSelf());
    EXPECT_EQ(topping->sprite, f.game->decors[1]);
    f.TapItem(12);
    f.TapItem(5);  // the scoops are closed
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(f.channels.Count("sfx_item_placed"), 1);
    EXPECT_EQ(topping->sprite, f.game->decors[2]);
    EXPECT_EQ(f.game->icreamCount, 2);
}

TEST(Minigame8, AScoopPlaceWithoutChildIsFilledAndLeavesNoToppingPlace) {
    // The child is destroyed at once, so the place is already bare when the first step runs.
    IceCream f([](Minigame8& g) { Object::DestroyImmediate(&g.icreamTrans[0]->transform().GetChild(0)->gameObject()); });
    EventTimes next(GameEvents::OnNextBtn);
    f.TapItem(0);
    f.TapItem(4);
    EXPECT_TRUE(f.world.LoggedError("icreamTrans[0] has no child."));
    EXPECT_EQ(f.game->icreamCount, 1);
    EXPECT_TRUE(f.Place(0).gameObject().activeSelf());
    // The scoop counts, but the topping place comes from the scoop's child, so it stays empty
    // here.
    EXPECT_FALSE(f.game->decor);
    // A topping now has nowhere to go: logged, ignored, and the game is not over.
    f.TapItem(10);
    EXPECT_TRUE(f.world.LoggedError("No topping place for topping 10"));
    EXPECT_EQ(next.count(), 0);
    // The next scoop brings a place again.
    f.TapItem(5);
    f.TapItem(10);
    EXPECT_EQ(next.count(), 1);
}

TEST(Minigame8, AFailedFirstScoopLeavesTheCupsOpen) {
    IceCream f([](Minigame8& g) { g.icreamTrans[0] = nullptr; });
    f.TapItem(0);
    f.TapItem(4);
    EXPECT_TRUE(f.world.LoggedError("icreamTrans[0] is null"));
    EXPECT_EQ(f.game->icreamCount, 0);
    f.TapItem(3);
    // The cups close on a scoop that was put on and not on the press of a flavour. Otherwise this
    // player would be stuck with cup 0 and no ice cream.
    EXPECT_EQ(f.game->cup->sprite, f.game->cupSps[3]) << "the player can still change the cup";
}

TEST(Minigame8, LooksOutOfRangeAreLoggedAndKeepTheOldOne) {
    IceCream f;
    f.TapItem(2);
    // The Select calls take the index in the whole ingredient list and are called directly here,
    // as no tap could send a wrong one.
    f.game->SelectCup(7);
    EXPECT_TRUE(f.world.LoggedError("Invalid spriteIndex: 7"));
    EXPECT_EQ(f.game->cup->sprite, f.game->cupSps[2]);
    // Index 2 is a cup, and less the flavours' start at 4 it gives -2. A bad look costs the sprite
    // but not the scoop.
    f.game->SelectIcream(2);
    EXPECT_TRUE(f.world.LoggedError("Invalid spriteIndex: -2"));
    EXPECT_EQ(f.game->icreamCount, 1) << "the scoop is still put on";
    // 14 less 10 gives 4, past the last topping sprite. The scoop above matters here, since
    // without one there is no topping place.
    f.game->SelectDecor(14);
    EXPECT_TRUE(f.world.LoggedError("Invalid spriteIndex: 4"));
}

}  // namespace
