/*
 * Drives the chapter steps (taps, walks, delayed calls, the flash, the phone intro and the chat)
 * in a simulated world and checks the bus events, sounds and objects that result. The fixture
 * builds the stage and watches four events; a test then arms a step, imitates a press and moves
 * the clock to shortly before and shortly after the expected moment. Game time stops while
 * timeScale is 0 and real time does not, so the waits that must survive a pause are measured on
 * the real clock. Several tests destroy a script halfway to show that its callbacks die with it.
 */
#include "game/chapters/ChapterSteps.h"

#include "engine/render/Camera.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/chapters/PhoneIntro.h"
#include "game/presentation/TutorialManager.h"
#include "tests/game/chapters/ChapterFixture.h"

using namespace chaptertest;
using Okv::Tutorial::TutorialManager;

namespace {

// Two tap steps; the second is armed from inside the first handler or from a tween's completion.
class TwoTaps : public StartChapterStateController {
public:
    bool armInside = false;
    int first = 0, second = 0;
    Transform* target = nullptr;

    void Arm() { ChapterSteps::Tap(target, Action(this, &TwoTaps::First)); }
    void First() {
        // The Action is built afresh, so the release relies on two Actions of the same object and
        // method counting as equal. It comes first so that a further press finds no handler.
        ChapterSteps::Release(Action(this, &TwoTaps::First));
        ++first;
        // Arming here happens while NextStep is still being raised, and before the Stop that
        // belongs to the same press.
        if (armInside) {
            ArmSecond();
            return;
        }
        // During the 0.3 s of this tween neither step is armed, and that is the gap into which a
        // test sends an extra press.
        Tweens::LocalMoveX(&transform(), 1, 0.3f).OnComplete(Action(this, &TwoTaps::ArmSecond));
    }
    void ArmSecond() { ChapterSteps::Tap(target, Action(this, &TwoTaps::Second)); }
    void Second() {
        ChapterSteps::Release(Action(this, &TwoTaps::Second));
        ++second;
    }
};

struct Intro {
    GameObject* chapter = nullptr;
    PhoneIntro* script = nullptr;
    GameObject *messaging, *time, *mess1, *mess2;
};

// T must derive from PhoneIntro, since the script is handed back through that base. Everything
// hangs under one Chapter object, so destroying it takes the whole intro along.
template <class T>
Intro BuildIntro(TestWorld& world) {
    Intro i;
    i.chapter = &world.CreateObject("Chapter");
    auto& phone = world.CreateObject("Phone", &i.chapter->transform());
    // Starting at x -10, far from the expected 2.5 or -2.5, makes the final position proof that
    // the phone has moved.
    phone.transform().position({-10, 0, 0});
    i.messaging = &world.CreateObject("Messaging", &phone.transform());
    i.time = &world.CreateObject("Time", &phone.transform());
    i.mess1 = &world.CreateObject("Mess 1", &i.messaging->transform());
    i.mess2 = &world.CreateObject("Mess 2", &i.messaging->transform());
    // The message objects start hidden and the time object visible, the reverse of what the press
    // must leave, so neither check can pass by default.
    for (GameObject* go : {i.messaging, i.mess1, i.mess2}) go->SetActive(false);
    auto& start = world.CreateObject("Start", &i.chapter->transform());
    // Stays inactive while the component is added and filled in; the activation below starts the
    // intro with its references already set.
    start.SetActive(false);
    auto& script = start.AddComponent<T>();
    script.phone = &phone.transform();
    script.messaging = i.messaging;
    script.time = i.time;
    script.mess1 = i.mess1;
    script.mess2 = i.mess2;
    script.startTutPos = {1, 1, 0};
    i.script = &script;
    start.SetActive(true);
    return i;
}


class ChapterStepsTest : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        SetUpStage();
        bus.Watch({GameEvents::OnTutBtn, GameEvents::OnNextBtn, GameEvents::DressUp, GameEvents::OnReward});
        world.Step();
    }
    void TearDown() override {
        // timeScale is static, so a test that paused the game and then stopped at a failure would
        // leave the next test paused.
        Time::timeScale = 1;
        ChapterTest::TearDown();
    }
    // The game screen's tap-anywhere press: NextStep, then the hand's stop (at the frame's end).
    void PressTapAnywhere() {
        // The handlers run inside this raise and Stop follows it, so a hand requested by a handler
        // is taken down by the very press that ran it.
        EventManager::TriggerEvent(GameEvents::NextStep);
        TutorialManager::Instance().Stop();
    }
    bool HandShown() { return TutorialManager::Instance().pointerTrans->gameObject().activeSelf(); }
    TwoTaps& MakeTwoTaps(bool armInside) {
        auto& taps = world.CreateObject("Script").AddComponent<TwoTaps>();
        taps.target = &world.CreateObject("Target").transform();
        taps.armInside = armInside;
        taps.Arm();
        return taps;
    }
    double Real() const { return Time::unscaledTimeAsDouble(); }
public:
    // Plays one intro from start to finish: x is where the phone must come to rest, d the real
    // seconds from the press to the Next button. It is public because a test's table names it
    // through ChapterStepsTest, which the derived test class could not do with a protected member.
    template <class T>
    void PlayIntro(float x, float d) {
        Intro intro = BuildIntro<T>(world);
        world.RunSeconds(0.5);
        EXPECT_EQ(bus.Count("OnTutBtn"), 0);
        world.RunSeconds(0.6);
        EXPECT_NEAR(intro.script->phone->position().x, x, 1e-4);
        EXPECT_EQ(bus.Count("OnTutBtn"), 1);
        EXPECT_EQ(channels.Count("sound others-6"), 1);

        PressTapAnywhere();
        // The wait is counted from the press in unscaled time. With d = 6 there must be no Next at
        // 5.95 s and exactly one at 6.05 s.
        const double pressed = Real();
        EXPECT_TRUE(intro.messaging->activeSelf() && intro.mess1->activeSelf() && intro.mess2->activeSelf());
        EXPECT_FALSE(intro.time->activeSelf());
        Time::timeScale = 0;  // a paused game still gets its Next
        world.RunUntilRealTime(pressed + d - 0.05);
        EXPECT_EQ(bus.Count("OnNextBtn"), 0);
        world.RunUntilRealTime(pressed + d + 0.05);
        EXPECT_EQ(bus.Count("OnNextBtn"), 1);
        Time::timeScale = 1;

        EventManager::TriggerEvent(GameEvents::NextStep);
        EventManager::TriggerEvent(GameEvents::NextStep);  // one press, one step
        // DressUp must come between 0.45 s and 0.65 s after the presses. Had the second press
        // started a flash of its own, the count would be 2.
        world.RunSeconds(0.45);
        EXPECT_EQ(bus.Count("DressUp"), 0);
        world.RunSeconds(0.2);
        EXPECT_EQ(bus.Count("DressUp"), 1);
        // Removed at once, so that this intro does not answer the presses meant for the next one.
        Object::DestroyImmediate(intro.chapter);
    }
};

}  // namespace

TEST_F(ChapterStepsTest, APressRunsTheStepOnceAndASecondPressBeforeTheNextStepIsArmedDoesNothing) {
    auto& taps = MakeTwoTaps(false);
    EXPECT_EQ(bus.Count("OnTutBtn"), 1);
    PressTapAnywhere();
    PressTapAnywhere();  // same frame
    world.Step();
    PressTapAnywhere();  // while the step's tween runs
    EXPECT_EQ(taps.first, 1);
    EXPECT_EQ(taps.second, 0);
    // 0.4 s outlasts the 0.3 s tween, whose completion arms the second step and so raises OnTutBtn
    // a second time.
    world.RunSeconds(0.4);
    EXPECT_EQ(bus.Count("OnTutBtn"), 2);
    PressTapAnywhere();
    PressTapAnywhere();
    EXPECT_EQ(taps.second, 1);
}

// The second handler joins NextStep while that event is calling the first. If the raise also
// reached newcomers, one press would run both steps and second would be 1 straight away.
TEST_F(ChapterStepsTest, AHandlerSubscribedDuringTheRaiseWaitsForTheNextPress) {
    auto& taps = MakeTwoTaps(true);
    PressTapAnywhere();
    EXPECT_EQ(taps.first, 1);
    EXPECT_EQ(taps.second, 0);
    world.Step();
    PressTapAnywhere();
    EXPECT_EQ(taps.second, 1);
}

TEST_F(ChapterStepsTest, TheNextHandShowsOnlyWhenAskedAfterThePressesFrameNotInsideItsHandler) {
    // Armed inside the handler, the hand is asked for before the press's Stop and is lost. Armed
    // from the tween, it is asked for 0.3 s later and stays.
    const struct {
        bool armInside;
        bool shown;
    } cases[] = {{true, false}, {false, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.armInside);
        auto& taps = MakeTwoTaps(c.armInside);
        PressTapAnywhere();
        world.RunSeconds(6);
        EXPECT_EQ(HandShown(), c.shown);
        // Stop takes effect at the frame's end, so a step runs before the script goes and the next
        // case starts without a hand.
        TutorialManager::Instance().Stop();
        world.Step();
        Object::DestroyImmediate(&taps.gameObject());
    }
}

TEST_F(ChapterStepsTest, AWalkInRocksAndMovesAndOnlyItsOwnersCallbackDiesWithTheOwner) {
    for (bool destroyOwner : {false, true}) {
        SCOPED_TRACE(destroyOwner);
        auto& walker = world.CreateObject("Vera");
        auto& owner = world.CreateObject("Script").AddComponent<StoryStateController>();
        int arrived = 0;
        // The walker is moved on its own account and the owner guards only the callback. With the
        // owner gone after 1 s, the walker still reaches x = 4 by 3.5 s but arrived stays 0.
        ChapterSteps::WalkIn(&walker.transform(), {4, 0, 0}, 10, 3, Ease::Linear, Action(&owner, [&arrived] { ++arrived; }));
        world.RunSeconds(1);
        EXPECT_NE(walker.transform().eulerAngles().z, 0);
        if (destroyOwner) Object::DestroyImmediate(&owner.gameObject());
        world.RunSeconds(2.5);
        EXPECT_NEAR(walker.transform().position().x, 4, 1e-4);
        EXPECT_EQ(arrived, destroyOwner ? 0 : 1);
    }
}

TEST_F(ChapterStepsTest, OwnedDelayedCallsRunInRealTimeAndNeverAfterTheOwnerIsGone) {
    auto& owner = world.CreateObject("Script").AddComponent<StoryStateController>();
    auto& gone = world.CreateObject("Gone").AddComponent<StoryStateController>();
    int calls = 0, goneCalls = 0;
    const double start = Real();
    ChapterSteps::DelayedCall(&owner, 2, [&calls] { ++calls; });
    ChapterSteps::DelayedCall(&gone, 2, [&goneCalls] { ++goneCalls; });
    // The pause begins after both calls are queued, so a delay counted in game time would never
    // run out and calls would stay 0.
    Time::timeScale = 0;
    Object::DestroyImmediate(&gone.gameObject());
    world.RunUntilRealTime(start + 1.95);
    EXPECT_EQ(calls, 0);
    world.RunUntilRealTime(start + 2.05);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(goneCalls, 0);
}

TEST_F(ChapterStepsTest, TheFlashToDressUpRaisesDressUpAtFullCoverUnlessItsScriptIsGone) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        bus.lines.clear();
        auto& script = world.CreateObject("Script").AddComponent<StartChapterStateController>();
        int after = 0;
        ChapterSteps::FlashToDressUp(&script, Action(&script, [&after] { ++after; }));
        // The script is destroyed before DressUp is due, while the flash is already running, so
        // both the event and the callback have to be dropped.
        world.RunSeconds(0.3);
        EXPECT_EQ(bus.Count("DressUp"), 0);
        if (destroy) Object::DestroyImmediate(&script.gameObject());
        world.RunSeconds(1.2);
        EXPECT_EQ(bus.Count("DressUp"), destroy ? 0 : 1);
        EXPECT_EQ(after, destroy ? 0 : 1);
    }
}

TEST_F(ChapterStepsTest, ThePhoneIntroShowsNextItsDelayOfRealTimeAfterTheTapAndFlashesToDressUp) {
    const struct {
        const char* chapter;
        void (ChapterStepsTest::*play)(float, float);
        float x, d;
    } cases[] = {{"10", &ChapterStepsTest::PlayIntro<StartChapterState10>, 2.5f, 8.5f},
                 {"13", &ChapterStepsTest::PlayIntro<StartChapter13>, -2.5f, 11},
                 {"16", &ChapterStepsTest::PlayIntro<StartChapter16>, -2.5f, 6}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        // Both logs are emptied because each run expects exact counts, which would include the
        // previous chapter's events and sounds.
        bus.lines.clear();
        channels.calls.clear();
        (this->*c.play)(c.x, c.d);
    }
}

TEST_F(ChapterStepsTest, AChapterReplacedWhileItsIntroWaitsGetsNoCall) {
    Intro intro = BuildIntro<StartChapter16>(world);
    world.RunSeconds(1.2);
    ASSERT_EQ(bus.Count("OnTutBtn"), 1);
    PressTapAnywhere();
    // This intro's Next is due 6 s after the press. The chapter goes after 1 s and 8 s more pass,
    // so a surviving call would have shown itself.
    world.RunSeconds(1);
    Object::Destroy(intro.chapter);
    world.RunSeconds(8);
    EXPECT_EQ(bus.Count("OnNextBtn"), 0);
    EventManager::TriggerEvent(GameEvents::NextStep);
    world.RunSeconds(1.2);
    EXPECT_EQ(bus.Count("DressUp"), 0);
}

TEST_F(ChapterStepsTest, AChatWithNoBubbleOnTheScreenLogsAndEnds) {
    auto& host = Host();
    // The routine has to end by itself when there is nothing to show; otherwise a story waiting
    // for the line would hang.
    host.Run(ChapterSteps::Chat({}, false, 0));
    world.Step();
    EXPECT_TRUE(host.Ended());
    EXPECT_TRUE(world.LoggedError("There is no speech bubble on the screen"));
}
