/*
 * Plays the end of a chapter, from the FinishChapter event through the diary items and the capture
 * to the Next button and the following chapter. Open puts a real chapter built from a template
 * into the state of a finished story; raising FinishChapter then activates the finish controller.
 * The save moves on as the finish starts, while the chapter on screen is replaced only after Next,
 * so the tests read the two at different times.
 */
#include <gtest/gtest.h>

#include "content/chapters/ChapterFrame.h"
#include "game/chapters/ChapterBase.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "tests/game/chapters/ChaptersFixture.h"

using namespace chapterstest;
using content::chapters::ChapterFrame;

namespace {

// A story without steps of its own is enough, because the tests go straight to the finish.
struct TestStory : StoryStateController {};

struct Finishing : ChapterScreen {
    ChapterBase* chapter = nullptr;
    FinishChapterStateController* finish = nullptr;

    void Open(int saved, int count = 8) {
        // Registers chapters 0 to count - 1, so count must be greater than the saved chapter and
        // than the one a test moves on to.
        for (int n = 0; n < count; ++n)
            content::chapters::RegisterChapterTemplate(n, [](ChapterFrame& f) { f.AddStory<TestStory>(); });
        Save().UserData().CurrentChapter = saved;
        bus.Watch({GameEvents::OnNextBtn, GameEvents::OnHouseBtn, GameEvents::OffHouseBtn, GameEvents::UpdateChapter,
                   GameEvents::OnCapture, GameEvents::MoveCapture, GameEvents::OffCapture});
        Build();
        // The first step lets the manager create the chapter; the second gives the new objects a
        // frame of their own before they are used.
        world.Step();
        world.Step();
        chapter = Current()->GetComponent<ChapterBase>();
        finish = chapter->finishChapterStateController.get();
        // Past the cover and its buttons, as a finished story would be.
        chapter->newChapterStateController->gameObject().SetActive(false);
        chapter->characterController->gameObject().SetActive(true);
        // Drops what opening the chapter raised, so that later counts belong to the finish alone.
        bus.Clear();
    }
    void Run(double seconds) { world.RunUntilGameTime(Time::timeAsDouble() + seconds); }
    // Game seconds from the claim's FinishChapter until the Next button is asked for.
    double SecondsToNext() {
        const double from = Time::timeAsDouble();
        EventManager::TriggerEvent(GameEvents::FinishChapter);
        // Gives up after 1800 frames and returns -1, which fails a caller's check on the time
        // instead of hanging the test.
        if (!world.RunUntil([&] { return bus.Count("OnNextBtn") > 0; }, 60 * 30)) return -1;
        return Time::timeAsDouble() - from;
    }
};

}  // namespace

TEST(FinishChapterStateController, NextComesAboutThirteenSecondsInAndTheThirdItemWaitsItsTime) {
    for (int wait : {3, 5}) {
        SCOPED_TRACE("timeShowDiaryText " + std::to_string(wait));
        Finishing s;
        s.Open(4);
        s.finish->timeShowDiaryText = wait;
        // The rest of the sequence takes 10 s, so waits of 3 and 5 give 13 s and 15 s. Two values
        // show that the field is used and not a fixed delay.
        const double expected = 10 + wait;
        EXPECT_NEAR(s.SecondsToNext(), expected, 0.1);
        EXPECT_EQ(s.bus.Count("OnHouseBtn"), 1);
        for (auto& item : s.finish->currentChapterItems) EXPECT_TRUE(item->activeSelf());
        for (auto& item : s.finish->newChapterItems) EXPECT_TRUE(item->activeSelf());
        EXPECT_FALSE(s.finish->currentChapter->gameObject().activeSelf()) << "turned away";
        EXPECT_TRUE(s.finish->newChapter->gameObject().activeSelf());
        EXPECT_EQ(s.bus.Count("OnCapture"), 1);
        EXPECT_EQ(s.bus.Count("MoveCapture"), 1);
        EXPECT_EQ(s.bus.Count("OffCapture"), 1);
    }
}

TEST(FinishChapterStateController, TheFinishSavesTheNextChapterAndHidesTheCharacter) {
    Finishing s;
    s.Open(4);
    EventManager::TriggerEvent(GameEvents::FinishChapter);
    EXPECT_TRUE(s.finish->gameObject().activeInHierarchy());
    s.world.Step();
    // The controller keeps the number of the chapter being finished, 4, although the save already
    // says 5.
    EXPECT_EQ(s.finish->chapterId, 4);
    EXPECT_EQ(Save().UserData().CurrentChapter, 5) << "advanced as the finish starts";
    EXPECT_TRUE(Save().UserData().IsNewChapter);
    EXPECT_TRUE(s.chapter->characterController->gameObject().activeSelf());
    // One step has passed with the character still visible; 0.12 s more carries the clock past the
    // 0.1 s delay.
    s.world.RunSeconds(0.12);
    EXPECT_FALSE(s.chapter->characterController->gameObject().activeSelf()) << "0.1 s of real time after";
    EXPECT_FALSE(s.chapter->storyStateController->gameObject().activeSelf());
}

TEST(FinishChapterStateController, UnlocksTheRoomOfTheFirstSixChaptersOnly) {
    const struct {
        int chapter;
        int unlocked;  // -1: none
    } cases[] = {{0, 0}, {3, 3}, {5, 5}, {6, -1}, {7, -1}};
    for (auto c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        Finishing s;
        s.Open(c.chapter);
        EventManager::TriggerEvent(GameEvents::FinishChapter);
        s.world.Step();
        auto& rooms = Save().DesignHouseData().roomDatas;
        ASSERT_EQ(rooms.size(), 6u);
        // Every room is compared, so unlocking a wrong or an additional room fails too. Chapters 6
        // and 7 have no room and must leave all six locked.
        for (int r = 0; r < 6; ++r) EXPECT_EQ(rooms[static_cast<size_t>(r)].IsUnlock, r == c.unlocked) << "room " << r;
    }
}

TEST(FinishChapterStateController, AShortRoomListIsLeftAlone) {
    Finishing s;
    s.Open(4);
    // Chapter 4 would unlock index 4, which a list of two does not have. The list must be neither
    // indexed there nor grown, and the save must still advance.
    Save().DesignHouseData().roomDatas.resize(2);
    EventManager::TriggerEvent(GameEvents::FinishChapter);
    s.world.Step();
    EXPECT_EQ(Save().DesignHouseData().roomDatas.size(), 2u);
    EXPECT_EQ(Save().UserData().CurrentChapter, 5);
}

TEST(FinishChapterStateController, TheRatingPopupOpensAfterChapterOneUnlessRated) {
    const struct {
        int chapter;
        bool rated, opens;
    } cases[] = {{1, false, true}, {2, false, false}, {1, true, false}, {6, false, true}};
    for (auto c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + (c.rated ? " rated" : ""));
        Finishing s;
        s.Open(c.chapter);
        Save().UserData().IsRating = c.rated;
        ASSERT_GT(s.SecondsToNext(), 0);
        // The popup is a scene of its own, so it gets 30 frames after Next to finish loading.
        s.world.RunFrames(30);
        EXPECT_EQ(SceneManagerWrapper::IsSceneLoaded(SceneConst::RatingScene), c.opens);
    }
}

TEST(FinishChapterStateController, NextMovesTheGameOnOnce) {
    Finishing s;
    s.Open(1, 3);
    ASSERT_GT(s.SecondsToNext(), 0);
    EventManager::TriggerEvent(GameEvents::NextStep);
    // Raised in the same frame as the first, when the chapter has not been replaced yet; a second
    // UpdateChapter here would start the change twice.
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(s.bus.Count("UpdateChapter"), 1);
    EXPECT_EQ(s.bus.Count("OffHouseBtn"), 1);
    s.world.RunSeconds(1.1);
    EXPECT_EQ(s.Current()->GetComponent<ChapterBase>()->chapterRef, 2);
}
