/*
 * Drives the letter puzzle through simulated presses and drags and checks what the pieces, the
 * hint and the finish do. Letter builds a small puzzle in code with as many pieces as a test asks
 * for, while the nine-piece test runs the puzzle the game content builds. The tests share one
 * path: drag a piece, let the snap or the return run, then read countItemDone and the piece's
 * transform. Time moves on just when a test steps the world, so each wait must outlast the tween
 * it covers.
 */
#include "game/chapters/minigames/MiniGame2.h"

#include <gtest/gtest.h>

#include <string>

#include "content/chapters/minigames/MinigameContent.h"
#include "content/chapters/minigames/MinigameParts.h"
#include "engine/core/Math.h"
#include "tests/game/chapters/minigames/MinigameFixture.h"

namespace {

using namespace minigametest;
using content::minigameparts::MakeSprite;
using content::minigameparts::MakeTouchable;

// A letter of `pieces` pieces in rows of five, each piece's place 4 units above it.
struct Letter : MinigameWorld {
    GameObject* step = nullptr;
    MiniGame2* game = nullptr;
    std::vector<ItemMiniGame2*> items;

    explicit Letter(int pieces) {
        step = &GameObject::Create("step2");
        // The step stays inactive until its fields and pieces are all filled in, so nothing on it
        // runs against a half-built letter.
        step->SetActive(false);
        game = &step->AddComponent<MiniGame2>();
        game->letter = MakeSprite("letter", step->transform(), "letter", {400, 400}, {0, 4, 0}).GetComponent<SpriteRenderer>();
        game->startTutPos = {0, -2, 0};
        game->endTutPos = {0, 2, 0};
        for (int i = 0; i < pieces; ++i) {
            // Piece 7 of an eight-piece letter, for example, gets column 2 and row 1, so it lies
            // at (0, -7) and its place is at (0, -3).
            auto& go = MakeSprite("piece " + std::to_string(i), step->transform(), "piece", {100, 100},
                                  {-4.8f + 2.4f * static_cast<float>(i % 5), -4.f - 3.f * static_cast<float>(i / 5), 0});
            MakeTouchable(go);
            auto& item = go.AddComponent<ItemMiniGame2>();
            item.isDragable = false;
            item.EndPos = go.transform().localPosition() + Vector3{0, 4, 0};
            items.push_back(&item);
            game->trans.emplace_back(&go.transform());
        }
        step->SetActive(true);
        world.Step();
    }
    Vector3 At(int i) { return items[i]->transform().position(); }
    // Drags piece i from its centre to its place and lets the snap run.
    void Place(int i) {
        // EndPos is a local position, yet it serves as a world point here because the step has no
        // parent and stands unmoved at the origin.
        Drag(At(i), items[i]->EndPos);
        Seconds(0.4);
    }
};

TEST(MiniGame2, AReleaseUpToOneAndAHalfUnitsAwaySnapsFurtherGoesBack) {
    struct Case {
        float off;
        bool snaps;
    };
    // The limit itself counts as a hit: 1.5 snaps and 1.51 does not. Each case builds its own
    // letter, so countItemDone starts from 0.
    for (Case c : {Case{1.5f, true}, Case{1.51f, false}, Case{0.f, true}}) {
        SCOPED_TRACE(c.off);
        Letter f(2);
        auto* item = f.items[0];
        // Read before the piece is moved. A miss must bring it back here, 4 units below its place,
        // and not to the spot where the tap found it.
        Vector3 start = f.At(0);
        // Put it down off its place by `off`, then press and release it where it lies.
        item->transform().position(item->EndPos + Vector3{c.off, 0, 0});
        f.Tap(f.At(0));
        f.Seconds(0.5);
        if (c.snaps) {
            EXPECT_EQ(f.game->countItemDone, 1);
            EXPECT_NEAR(Vector3::Distance(item->transform().localPosition(), item->EndPos), 0, 1e-4f);
        } else {
            EXPECT_EQ(f.game->countItemDone, 0);
            EXPECT_NEAR(Vector3::Distance(item->transform().localPosition(), start), 0, 1e-4f) << "back where it lay";
            EXPECT_EQ(item->spriteRenderer->sortingOrder, ItemMiniGame2::kLooseOrder);
            EXPECT_NEAR(item->transform().localScale().x, 1, 1e-5f);
        }
    }
}

TEST(MiniGame2, TheDragHintStopsAtTheFirstPressOfAnyPieceAndStaysStopped) {
    Letter f(3);
    ASSERT_TRUE(f.RunUntilHand());
    f.Press(f.At(1));
    f.Release(f.At(1));
    EXPECT_TRUE(f.items[1]->isStopTut);
    EXPECT_FALSE(f.HandShown());
    EXPECT_FALSE(f.RunUntilHand(10)) << "the stop ends the hint";
    f.Tap(f.At(2));
    EXPECT_TRUE(f.items[2]->isStopTut);
    // The flag belongs to each piece: a press sets it on the piece pressed, and piece 0 was never
    // touched.
    EXPECT_FALSE(f.items[0]->isStopTut);
    EXPECT_FALSE(f.RunUntilHand(10)) << "a second piece does not bring it back";
}

TEST(MiniGame2, APieceIsGrabbedWhereTheFingerTakesItAlsoOnARepress) {
    Letter f(2);
    auto* item = f.items[0];
    Vector3 rest = f.At(0);
    // Off the piece's centre on purpose, since a grab at the centre could not show whether the
    // offset is kept.
    Vector3 grab = rest + Vector3{0.3f, -0.2f, 0};
    // Dragged off somewhere useless: it goes back.
    f.Drag(grab, grab + Vector3{5, 5, 0});
    // Let go at (5, 5) from its start, the piece is about 5.1 from its place, well past 1.5. No
    // wait follows the release, so it must be back by the end of that step.
    EXPECT_NEAR(Vector3::Distance(f.At(0), rest), 0, 1e-3f);
    // Taken again at another point of it: it moves with the finger, never jumps to the last grab.
    Vector3 grab2 = rest + Vector3{-0.3f, 0.3f, 0};
    // Kept from the first grab, the offset would be (-0.3, 0.2) and would throw the piece (-0.6,
    // 0.5) off its rest at this press.
    f.Press(grab2);
    EXPECT_NEAR(Vector3::Distance(f.At(0), rest), 0, 1e-3f) << "the press alone does not move it";
    Input::SimulatePointerMove(f.Screen(grab2 + Vector3{1, 0.5f, 0}));
    f.world.Step();
    EXPECT_NEAR(f.At(0).x, rest.x + 1, 0.02f);
    EXPECT_NEAR(f.At(0).y, rest.y + 0.5f, 0.02f);
    EXPECT_EQ(item->spriteRenderer->sortingOrder, ItemMiniGame2::kHeldOrder);
    f.Release(grab2 + Vector3{1, 0.5f, 0});
    EXPECT_FALSE(item->IsDragable());
}

TEST(MiniGame2, AMissDuringTheUntiltRestsAtItsStartTurn) {
    Letter f(2);
    auto* item = f.items[0];
    item->transform().localEulerAngles({0, 0, -20});
    item->rotDefault = {0, 0, -20};
    Vector3 rest = f.At(0);
    // Six up is 2 past the place, so this is a miss. The whole drag takes five steps, which lets
    // go of the piece while its turn is still changing.
    f.Drag(rest, rest + Vector3{0, 6, 0});
    f.Seconds(1);
    // DeltaAngle compares angles around the circle, so a reading of 340 counts as -20.
    EXPECT_NEAR(Mathf::DeltaAngle(item->transform().localEulerAngles().z, -20), 0, 0.01f);
    EXPECT_NEAR(item->transform().localScale().x, 1, 1e-5f);
}

TEST(MiniGame2, NinePiecesInAnyOrderFinishThenSparkleSoundAndNextComeHalfASecondLater) {
    MinigameWorld f;
    auto& step = content::BuildMiniGame2(nullptr);
    auto* game = step.GetComponent<MiniGame2>();
    f.world.Step();
    EventTimes next(GameEvents::OnNextBtn);
    ASSERT_EQ(game->trans.size(), 9u);
    // Each index appears once, out of list order, and piece 3 comes last.
    const int order[9] = {4, 8, 0, 7, 2, 6, 1, 5, 3};
    Vector3 lastPlace = game->trans[order[8]]->gameObject().GetComponent<ItemMiniGame2>()->EndPos;
    for (int n = 0; n < 9; ++n) {
        auto* item = game->trans[order[n]]->gameObject().GetComponent<ItemMiniGame2>();
        Vector3 from = item->transform().position();
        // The last piece ends the game in the frame of its release.
        f.Drag(from, item->EndPos);
        // No wait after the ninth piece: `finished` below must be read right after its release, as
        // the half second is measured from there.
        if (n < 8) {
            EXPECT_TRUE(item->gameObject().activeSelf());
            f.Seconds(0.4);
        }
    }
    double finished = f.Now();
    EXPECT_EQ(game->countItemDone, 9);
    for (auto& t : game->trans) EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(game->letter->sortingOrder, 30);
    EXPECT_EQ(next.count(), 0);
    EXPECT_EQ(f.channels.Count("sfx_item_placed"), 0);
    // The hidden last piece's snap runs on, and its sparkle stays unseen.
    f.Seconds(0.35);
    auto* placedSample = f.particles->GetParticleById(0);
    int lastSparkles = 0;
    // The search includes inactive objects, so a sparkle that was started under a hidden parent is
    // found too, and activeInHierarchy then tells whether it could be seen.
    for (auto* p : FindObjectsOfType<Okv::Effect::ParticleObj>(true))
        if (p->Able() && p->Sample.get() == placedSample && p->gameObject().activeInHierarchy() &&
            Vector3::Distance(p->transform().position(), lastPlace) < 1e-3f)
            ++lastSparkles;
    EXPECT_EQ(lastSparkles, 0);
    f.world.RunUntil([&] { return next.count() > 0; }, 120);
    ASSERT_EQ(next.count(), 1);
    EXPECT_NEAR(next.at[0] - finished, 0.5, 0.05);
    f.world.RunFrames(3);  // the first sound of the bank waits for its loading
    EXPECT_EQ(f.channels.Count("sfx_item_placed"), 1);
    EXPECT_NEAR(game->letter->transform().position().y, 1, 1e-4f);
    EXPECT_NEAR(game->letter->transform().localScale().x, 1.4f, 1e-4f);
    EXPECT_GE(MinigameWorld::ParticlesOut(), 1) << "the finish sparkle plays";
    // Every copy goes back to its pool.
    f.Seconds(6);
    EXPECT_EQ(MinigameWorld::ParticlesOut(), 0);
    f.Seconds(1);
    EXPECT_EQ(next.count(), 1);
}

TEST(MiniGame2, ALockedPieceIgnoresPressesAndDrags) {
    Letter f(2);
    f.Place(0);
    ASSERT_EQ(f.game->countItemDone, 1);
    Vector3 at = f.At(0);
    f.Drag(at, at + Vector3{0, -3, 0});
    f.Seconds(0.5);
    EXPECT_NEAR(Vector3::Distance(f.At(0), at), 0, 1e-4f);
    EXPECT_EQ(f.game->countItemDone, 1);
    // With no listeners left for press or release, a finger on the piece has nothing to start,
    // which is why the drag above leaves it in place.
    EXPECT_EQ(f.items[0]->EventTrigger()->ListenerCount(EventTriggerType::PointerDown), 0);
    EXPECT_EQ(f.items[0]->EventTrigger()->ListenerCount(EventTriggerType::PointerUp), 0);
}

TEST(MiniGame2, ALetterOfEightPiecesEndsAtItsEighth) {
    Letter f(8);
    EventTimes next(GameEvents::OnNextBtn);
    for (int i = 0; i < 7; ++i) f.Place(i);
    EXPECT_TRUE(f.items[7]->gameObject().activeSelf());
    f.Place(7);
    EXPECT_EQ(f.game->countItemDone, 8);
    EXPECT_FALSE(f.items[0]->gameObject().activeSelf());
    // Place already waited 0.4 s after the release, so 0.9 s have passed by the check, enough for
    // the half-second delay of the finish.
    f.Seconds(0.5);
    EXPECT_EQ(next.count(), 1);
}

TEST(MiniGame2, TheJudgeIsGoneWithItsMinigame) {
    Letter f(2);
    Object::DestroyImmediate(f.step);
    // OnDragItem belongs to the class and not to one game, so an entry left behind would still be
    // called for the next minigame built.
    EXPECT_TRUE(MiniGame2::OnDragItem.Empty());
}

}  // namespace
