/*
 * Drives a chapter through its stages, from cover and start scene to dress-up, make-up and story,
 * by raising the game events that end each stage. The chapters are registered on the shared frame
 * with stub start and story scenes, so the tests exercise the switching between stages and not a
 * particular chapter's content. Chapters opens a saved chapter and advances game time in short
 * runs placed just before and after an expected change. ChapterWithAds repeats the end of dress-up
 * on the ad test stack, where an interstitial really opens and has to be closed.
 */
#include <gtest/gtest.h>

#include "content/chapters/ChapterFrame.h"
#include "game/ads/AdsController.h"
#include "game/chapters/ChapterBase.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/game/chapters/ChaptersFixture.h"

using namespace chapterstest;
using content::chapters::ChapterFrame;

namespace {

// A start scene that only says it began; the test raises its end.
struct TestStart : StartChapterStateController {
    // Counts how often the scene began, which exposes a chapter that starts it twice.
    int starts = 0;
    void Start() override { ++starts; }
};
struct TestStory : StoryStateController {};

// Chapters 0 to count-1 on the shared frame; `withStart` gives each a start scene.
void RegisterFrameChapters(int count, bool withStart = true) {
    for (int n = 0; n < count; ++n)
        content::chapters::RegisterChapterTemplate(n, [withStart](ChapterFrame& f) {
            // The builder runs after RegisterFrameChapters has returned, which is why withStart is
            // captured by value.
            if (withStart) f.AddStart<TestStart>();
            f.AddStory<TestStory>();
        });
}

struct Chapters : ChapterScreen {
    // Stays null when no chapter object came up, so tests assert it before use. It is not updated
    // when the game moves on to another chapter.
    ChapterBase* chapter = nullptr;

    // Starts the saved chapter `saved` of a frame-built catalog of `count`, and runs its first frame.
    void Open(int saved, int count = 6, bool withStart = true) {
        RegisterFrameChapters(count, withStart);
        // The templates and the saved number must be in place before Build, since the chapter to
        // open is chosen from them. The bus is watched before it too, so events raised during
        // start-up are counted.
        Save().UserData().CurrentChapter = saved;
        bus.Watch({GameEvents::OnNextBtn, GameEvents::OnHouseBtn, GameEvents::OffHouseBtn, GameEvents::StartChapter,
                   GameEvents::OnMask, GameEvents::OffMask, GameEvents::ShowDressUpBtn, GameEvents::ShowMakeUpBtn,
                   GameEvents::OnReward});
        Build();
        world.Step();
        world.Step();
        chapter = Current() ? Current()->GetComponent<ChapterBase>() : nullptr;
    }
    // Asks about the whole parent chain, so a stage under a disabled chapter counts as off, as
    // does a null pointer.
    bool On(Component* c) const { return c && c->gameObject().activeInHierarchy(); }
    bool On(const Ref<StartChapterStateController>& c) const { return On(c.get()); }
    // Runs add up: 0.9 and then 0.2 bring the clock to about 1.1 s, which puts an event due after
    // one second between the two checks.
    void Run(double seconds) { world.RunUntilGameTime(Time::timeAsDouble() + seconds); }
    // From the start scene's end to the stage after dress-up.
    void EndDressUp() {
        EventManager::TriggerEvent(GameEvents::DressUp);
        // Gives the entry of dress-up time to finish before MakeUp, the done press, ends the
        // stage.
        Run(0.6);
        EventManager::TriggerEvent(GameEvents::MakeUp);
    }
};

}  // namespace

TEST(ChapterBase, TheCoverShowsForASavedChapterButChapterZero) {
    {
        // The inner scope ends this world before the one for chapter 3 is built.
        Chapters s;
        s.Open(0);
        ASSERT_TRUE(s.chapter);
        EXPECT_FALSE(s.On(s.chapter->newChapterStateController.get()));
        EXPECT_TRUE(s.On(s.chapter->startChapterStateController)) << "chapter 0 starts its scene at once";
    }
    Chapters s;
    s.Open(3);
    ASSERT_TRUE(s.chapter);
    EXPECT_EQ(s.chapter->chapterRef, 3);
    EXPECT_TRUE(s.On(s.chapter->newChapterStateController.get()));
    EXPECT_FALSE(s.On(s.chapter->startChapterStateController));
    s.Run(0.9);
    EXPECT_EQ(s.bus.Count("OnNextBtn"), 0);
    s.Run(0.2);
    EXPECT_EQ(s.bus.Count("OnNextBtn"), 1) << "Next after a second";
    EXPECT_EQ(s.bus.Count("OnHouseBtn"), 1);

    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(s.bus.Count("OffHouseBtn"), 1);
    // StartChapter has to fall between 0.4 and 0.6 s after the press.
    s.Run(0.4);
    EXPECT_EQ(s.bus.Count("StartChapter"), 0) << "at the flash's full cover";
    s.Run(0.2);
    EXPECT_EQ(s.bus.Count("StartChapter"), 1);
    EXPECT_FALSE(s.On(s.chapter->newChapterStateController.get())) << "grown away";
    EXPECT_TRUE(s.On(s.chapter->startChapterStateController));

    // The cover has let go of Next: another press starts nothing.
    EventManager::TriggerEvent(GameEvents::NextStep);
    // As long as the two runs above together, so a second StartChapter would have shown by now.
    s.Run(0.6);
    EXPECT_EQ(s.bus.Count("StartChapter"), 1);
    // The cast holds because RegisterFrameChapters adds a TestStart as the start scene.
    EXPECT_EQ(static_cast<TestStart*>(s.chapter->startChapterStateController.get())->starts, 1);
}

TEST(ChapterBase, AChapterReachedByFinishingThePreviousShowsNoCover) {
    Chapters s;
    s.Open(2);
    // Finishing chapter 2 leads to chapter 3, the same number that does show its cover when opened
    // from the save.
    EventManager::TriggerEvent(GameEvents::UpdateFinishTime);
    EventManager::TriggerEvent(GameEvents::UpdateChapter);
    s.world.RunSeconds(1.2);
    // Fetched anew, because s.chapter was taken when chapter 2 opened.
    auto* next = s.Current()->GetComponent<ChapterBase>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->chapterRef, 3);
    EXPECT_FALSE(s.On(next->newChapterStateController.get()));
    EXPECT_TRUE(s.On(next->startChapterStateController));
}

TEST(ChapterBase, WithoutAStartSceneTheChapterGoesToDressUp) {
    Chapters s;
    // Chapter 0 has no cover to wait for, so dress-up is reached without raising any event.
    s.Open(0, 2, false);
    ASSERT_TRUE(s.chapter);
    EXPECT_TRUE(s.On(s.chapter->dressUpStateController.get()));
    EXPECT_TRUE(s.On(s.chapter->characterController.get()));
}

TEST(ChapterBase, DressUpBringsTheCharacterAndTheBookIn) {
    Chapters s;
    s.Open(0);
    auto* character = &s.chapter->characterController->transform();
    // A tilt set beforehand makes the reset visible. No time passes between the event and the
    // checks that follow, so the stage switch and the straightening happen within the event
    // itself.
    character->localEulerAngles({0, 0, 30});
    EventManager::TriggerEvent(GameEvents::DressUp);
    EXPECT_FALSE(s.On(s.chapter->startChapterStateController));
    EXPECT_TRUE(s.On(s.chapter->dressUpStateController.get()));
    EXPECT_EQ(character->localEulerAngles(), Vector3::zero());
    s.Run(0.6);
    EXPECT_NEAR(character->localPosition().y, 5.5f, 1e-3f);
    EXPECT_NEAR(character->localScale().x, 0.65f, 1e-3f);
    EXPECT_EQ(s.bus.Count("OnMask"), 1);
    EXPECT_EQ(s.bus.Count("ShowDressUpBtn"), 1);
    EXPECT_EQ(s.bus.Count("OffMask"), 1);
    // The podium light is checked at 0.9 s, later than the character, which has settled by 0.6 s.
    s.Run(0.3);
    EXPECT_NEAR(s.chapter->dressUpStateController->lightPodium->localScale().x, 1, 1e-3f);
}

// With chapterValue 2, chapters 0 to 2 end dress-up without an interstitial; with no ad to show,
// chapter 3's request answers at once and the stage still moves on.
TEST(ChapterBase, DressUpEndsIntoMakeUpWithTheInterstitialOnlyAfterTheThreshold) {
    // 2 is the last chapter without an interstitial and 3 the first with one. Chapter 3 would open
    // on its cover, but EndDressUp raises DressUp directly and does not wait for it.
    for (int chapterNumber : {0, 2, 3}) {
        SCOPED_TRACE("chapter " + std::to_string(chapterNumber));
        Chapters s;
        auto& ads = s.world.CreateObject("AdsManager").AddComponent<AdsManager>();
        ads.adUnitIds = &Resources::CreateInstance<AdUnitIds>();
        s.world.CreateObject("AdsController", &ads.transform()).AddComponent<AdsController>();
        s.Open(chapterNumber);
        // The expectation below compares with a literal 2, so the threshold is pinned here first.
        ASSERT_EQ(s.chapter->chapterValue.Value(), 2);
        s.EndDressUp();
        // Checked with no time run since the done press: for chapter 3 the request must already
        // have been answered.
        EXPECT_EQ(s.world.LoggedWarning("inter_closed"), chapterNumber > 2);
        s.Run(0.35);
        EXPECT_FALSE(s.On(s.chapter->dressUpStateController.get()));
        EXPECT_TRUE(s.On(s.chapter->makeUpStateController.get()));
    }
}

TEST(ChapterBase, WithAMaskWornTheStoryFollowsTheBookAndTheKitStays) {
    Chapters s;
    s.Open(0);
    // Set before dress-up ends, so that its end leads past make-up to the story.
    Save().IsDressUpMask() = true;
    auto* kit = &s.chapter->makeUpStateController->makeupController->transform();
    // A copy of the starting position; the exact comparison at the end shows that the kit was
    // never moved into view.
    Vector3 kitAt = kit->position();
    s.EndDressUp();
    s.Run(0.35);
    EXPECT_FALSE(s.On(s.chapter->dressUpStateController.get()));
    EXPECT_FALSE(s.On(s.chapter->makeUpStateController.get()));
    EXPECT_FALSE(s.On(s.chapter->storyStateController.get())) << "behind the flash";
    // At 0.35 s the book is gone and nothing has replaced it; by 0.95 s the story is there.
    s.Run(0.6);
    EXPECT_TRUE(s.On(s.chapter->storyStateController.get()));
    EXPECT_FALSE(s.On(s.chapter->makeUpStateController.get()));
    EXPECT_EQ(kit->position(), kitAt);
}

TEST(ChapterBase, MakeUpZoomsOpensTheKitAndTheStoryTakesItAway) {
    Chapters s;
    s.Open(0);
    s.EndDressUp();
    s.Run(0.35);
    auto& makeUp = *s.chapter->makeUpStateController;
    ASSERT_TRUE(s.On(&makeUp));
    s.Run(0.6);
    auto* character = &makeUp.mainCharacterController->transform();
    EXPECT_NEAR(character->localScale().x, 2.5f, 1e-3f);
    EXPECT_NEAR(character->localPosition().y, -11.3f, 1e-3f);
    EXPECT_EQ(s.bus.Count("ShowMakeUpBtn"), 1);
    EXPECT_NEAR(makeUp.makeupController->transform().localPosition().y, -6.9f, 1e-3f);

    // The lid turns the long way, through 90 and 180, to 270.
    Transform* lid = makeUp.kitUp.get();
    float seen = 0;
    // The lid's largest angle is sampled frame by frame while it is still active. The bound of 20
    // steps keeps a lid that never goes away from hanging the test; the check after the loop then
    // fails instead.
    for (int i = 0; i < 20 && lid->gameObject().activeSelf(); ++i) {
        s.world.Step();
        seen = std::max(seen, lid->localEulerAngles().x);
    }
    s.Run(0.3);
    EXPECT_FALSE(lid->gameObject().activeSelf()) << "put away once open";
    EXPECT_EQ(lid->GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->sortingOrder, 0);
    EXPECT_GT(seen, 170.f);
    EXPECT_NEAR(makeUp.kitLeft->localPosition().x, -4, 1e-3f);
    EXPECT_NEAR(makeUp.kitRight->localPosition().x, 4, 1e-3f);
    EXPECT_NEAR(makeUp.kitDown->localPosition().y, 1, 1e-3f);

    EventManager::TriggerEvent(GameEvents::Story);
    s.Run(0.55);
    EXPECT_FALSE(s.On(&makeUp));
    EXPECT_TRUE(s.On(s.chapter->storyStateController.get()));
    EventManager::TriggerEvent(GameEvents::Story);
    // More than twice the 0.55 s allowed for the first entry, so a second switch of stages would
    // have had time to show.
    s.Run(1.2);
    EXPECT_TRUE(s.On(s.chapter->storyStateController.get())) << "the story is entered once";
}

TEST(ChapterBase, ADisabledChapterHearsNoneOfItsEvents) {
    Chapters s;
    s.Open(0);
    s.Current()->SetActive(false);
    EventManager::TriggerEvent(GameEvents::DressUp);
    // The chapter must be on again before the check, because On reports everything under a
    // disabled chapter as off. It also shows that the missed event is not made up for later.
    s.Current()->SetActive(true);
    s.world.Step();
    EXPECT_FALSE(s.On(s.chapter->dressUpStateController.get()));
}

namespace {

// A chapter on the ad stack, with the first network's interstitial ready and past its interval.
class ChapterWithAds : public adstest::AdsTest {
protected:
    ChapterBase* chapter = nullptr;

    ChapterWithAds() {
        content::RegisterAll();
        // Registers chapters 0 to 3, so the chapter above the interstitial threshold of 2 is the
        // last one.
        RegisterFrameChapters(4);
        world.CreateObject("AdsController", &manager->transform()).AddComponent<AdsController>();
    }
    void OpenInDressUp(int saved) {
        StartNetworks();
        // Waits until an interstitial is loaded; otherwise the request could be answered at once,
        // as in the test without ads.
        ASSERT_TRUE(Until([&] { return InterReady(); }));
        RunTo(26);
        Save().UserData().CurrentChapter = saved;
        auto& holder = world.CreateObject("ChapterController").AddComponent<ChapterController>();
        world.CreateObject("GameManager").AddComponent<GameManager>().chapterController = &holder;
        Step(2);
        chapter = holder.CurrentChapterObject()->GetComponent<ChapterBase>();
        // Raised by hand, so the cover that a saved chapter 3 shows does not have to be played
        // through.
        EventManager::TriggerEvent(GameEvents::StartChapter);
        EventManager::TriggerEvent(GameEvents::DressUp);
        world.RunUntilGameTime(GameNow() + 0.6);
    }
    bool On(Component* c) const { return c && c->gameObject().activeInHierarchy(); }
};

}  // namespace

// The particle, the book's exit and the make-up stage wait for the ad; a second done press while
// it shows neither asks for another ad nor runs the end of dress-up twice.
TEST_F(ChapterWithAds, TheMakeUpStageWaitsForTheInterstitialAndComesOnce) {
    OpenInDressUp(3);
    ASSERT_TRUE(On(chapter->dressUpStateController.get()));
    EventManager::TriggerEvent(GameEvents::MakeUp);
    Step();
    ASSERT_NE(services::FullScreenAdOverlay::Current(), nullptr);
    EventManager::TriggerEvent(GameEvents::MakeUp);
    // Much longer than the 0.35 s in which the book leaves when no ad opens, so a book still
    // standing here is waiting for the ad.
    Seconds(1);
    EXPECT_TRUE(On(chapter->dressUpStateController.get())) << "the book stays until the ad has closed";
    EXPECT_FALSE(On(chapter->makeUpStateController.get()));
    CloseAd();
    Seconds(0.5);
    EXPECT_FALSE(On(chapter->dressUpStateController.get()));
    EXPECT_TRUE(On(chapter->makeUpStateController.get()));
    // One closing and no overlay left: the second press neither opened another ad nor queued one
    // behind the first.
    EXPECT_EQ(log.Count("inter_closed"), 1);
    EXPECT_EQ(services::FullScreenAdOverlay::Current(), nullptr);
}
