/*
 * Checks how one chat line is fetched, typed, voiced, skipped and closed. The fixture saves
 * chapter 3, writes a bank of that name and builds the bubble; Start then runs ShowChat as a
 * routine on a host, whose end time is compared with the moment typing stopped. isSkipping marks
 * that moment, whether the line ran out or was skipped. From there the tests expect 0.9 s: half a
 * second with the bubble open, then the hide.
 */
#include "game/chapters/ChatController.h"

#include "tests/game/chapters/ChapterFixture.h"

using namespace chaptertest;

namespace {

class ChatControllerTest : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        // Must agree with the bank's name below. In a voice name such as voice-3-2 the first
        // number is the chapter and the second the line.
        Save().userData.CurrentChapter = 3;
        // Line 0 with a voice, 1 without, 2 empty with a voice, 4 missing from the bank with a voice.
        WriteBank("3", {"Hello there", "abc", ""}, {"voice-3-0", "", "voice-3-2", "", "voice-3-4"});
        BuildBubble();
        world.Step();
    }
    // Starts line `id` and runs until it has begun typing (the fetches take a frame or two).
    RoutineHost& Start(int id, bool flip = false, Vector3 at = {1, 2, 0}) {
        auto& host = Host();
        host.Run(chat->ShowChat(at, flip, id));
        // The skip button shows while a line is being typed. A line without characters goes
        // straight to isSkipping, so either one ends the wait.
        world.RunUntil([this] { return skip->gameObject().activeSelf() || chat->isSkipping; }, 10);
        return host;
    }
};

}  // namespace

TEST_F(ChatControllerTest, TheBankIsTheChapterNumberInDecimalAtTheLineStart) {
    auto& host = Start(0);
    // A bank looked up again after this would be that of chapter 4, and the stop below would not
    // name voice-3-0.
    Save().userData.CurrentChapter = 4;  // a change mid-line does not move the banks
    EXPECT_EQ(chat->chapterRef, 3);
    EXPECT_EQ(channels.Count("sound voice-3-0"), 1);
    chat->SkipTextAnim();
    EXPECT_EQ(channels.Count("stop voice-3-0"), 1);
    world.RunUntil([&] { return host.Ended(); }, 200);
    EXPECT_TRUE(host.Ended());
}

TEST_F(ChatControllerTest, ALineTypesOverItsClipsLengthAndClosesHalfASecondLaterThenEndsAfterTheHide) {
    const float d = ClipLength("voice-3-0");
    const std::string line = "Hello there";
    const double began = Now();
    auto& host = Start(0);
    EXPECT_TRUE(skip->gameObject().activeSelf());
    std::vector<std::string> seen;
    double typed = -1;
    while (!chat->isSkipping && Now() < began + 5) {
        // Only changes are recorded. "Hello there" has 11 characters, so 11 different texts mean
        // that none was skipped and that the full line was seen before isSkipping was set.
        if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
        world.Step();
    }
    typed = Now();
    ASSERT_TRUE(chat->isSkipping);
    EXPECT_EQ(Shown(), line);
    EXPECT_EQ(seen.size(), line.size());  // one more character at each step
    EXPECT_FALSE(skip->gameObject().activeSelf());
    // Each character waits d / n, at least a frame: the line takes d and up to a frame more a character.
    const double frames = TestWorld::kFrame;
    EXPECT_GE(typed - began, d - frames);
    // For 11 characters the allowance is 15 frames beyond the clip: one a character for rounding
    // up to whole frames, and four to spare for the fetches.
    EXPECT_LE(typed - began, d + (line.size() + 4) * frames);

    world.RunUntilGameTime(typed + 0.45);
    EXPECT_EQ(chat->chatScale->transform().localScale().x, 1);  // not hidden yet
    world.RunUntil([&] { return host.Ended(); }, 200);
    // The 0.5 s wait and the hide add up to 0.9 s. At 0.45 s the scale was still 1, so the hide
    // cannot have begun early.
    EXPECT_NEAR(host.endedAt - typed, 0.9, 3 * frames);
    EXPECT_NEAR(chat->chatScale->transform().localScale().x, 0, 1e-4);
}

TEST_F(ChatControllerTest, ALineWithoutAClipTypesACharacterAFrameAndPlaysNothing) {
    auto& host = Start(1);
    std::vector<std::string> seen{Shown()};
    for (int i = 0; i < 3; ++i) {
        world.Step();
        seen.push_back(Shown());
    }
    // The first sample comes from Start and the other three follow one step each. The repeated
    // "abc" shows that the text stays as it is once complete.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "abc", "abc"}));
    EXPECT_EQ(channels.calls.size(), 0u);
    world.RunUntil([&] { return chat->isSkipping; }, 3);
    const double typed = Now();
    world.RunUntil([&] { return host.Ended(); }, 200);
    EXPECT_NEAR(host.endedAt - typed, 0.9, 3 * TestWorld::kFrame);
}

TEST_F(ChatControllerTest, MissingAndEmptyLinesShowAnEmptyBubbleThatClosesAfterTheTwoWaitsWhileTheVoicePlaysOn) {
    for (int id : {2, 4}) {
        SCOPED_TRACE(id);
        auto& host = Host();
        host.Run(chat->ShowChat({}, false, id));
        world.RunUntil([this] { return chat->isSkipping; }, 10);
        ASSERT_TRUE(chat->isSkipping);  // at once, no division by zero characters
        const double typed = Now();
        EXPECT_EQ(Shown(), "");
        EXPECT_FALSE(skip->gameObject().activeSelf());
        EXPECT_EQ(channels.Count("sound voice-3-" + std::to_string(id)), 1);
        world.RunUntil([&] { return host.Ended(); }, 200);
        EXPECT_NEAR(host.endedAt - typed, 0.9, 3 * TestWorld::kFrame);
        EXPECT_EQ(channels.Count("stop voice-3-" + std::to_string(id)), 0);
    }
}

TEST_F(ChatControllerTest, ASkipShowsTheWholeLineAtTheNextStepStopsTheVoiceAndClosesFromThePress) {
    auto& host = Start(0);
    // Two frames leave the line partly typed, so the full text seen later can only come from the
    // skip.
    world.RunFrames(2);
    ASSERT_NE(Shown(), "Hello there");
    ASSERT_TRUE(skip->gameObject().activeSelf());
    skip->onClick.Invoke();
    // The closing time counts from the press, not from when the typing would have ended, so a skip
    // really shortens the line.
    const double pressed = Now();
    EXPECT_FALSE(skip->gameObject().activeSelf());
    EXPECT_EQ(channels.Count("stop voice-3-0"), 1);
    world.RunUntil([&] { return Shown() == "Hello there"; }, 20);
    EXPECT_EQ(Shown(), "Hello there");
    world.RunUntil([&] { return host.Ended(); }, 200);
    EXPECT_NEAR(host.endedAt - pressed, 0.9, 3 * TestWorld::kFrame);
    // The skipped typing never calls back: its button stays unwired.
    EXPECT_EQ(skip->onClick.Count(), 0);
}

TEST_F(ChatControllerTest, EveryLineTurnsTheSoundUpWhateverTheSettingWhichStaysOff) {
    Save().settingData.IsSound = false;
    // Starts from a muted channel, so the 0 expected below must have been set by the line itself.
    channels.soundDb = -80;
    auto& host = Start(0);
    EXPECT_EQ(channels.soundDb, 0);
    EXPECT_FALSE(Save().settingData.IsSound);
    world.RunUntil([&] { return host.Ended(); }, 400);
}

TEST_F(ChatControllerTest, AFlippedBubbleIsMirroredWithItsTextOnTheOtherSide) {
    const struct {
        bool flip;
        // The two offsets are not each other's negatives, so negating one x would put the text in
        // the wrong place on the other side.
        float textX;
    } cases[] = {{true, 0.68f}, {false, -0.76f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.flip);
        chat->MoveChat({1, 2, 0}, c.flip);
        EXPECT_EQ(chat->chatScale->transform().localPosition(), Vector3(1, 2, 0));
        EXPECT_EQ(bubbleSprite->flipX, c.flip);
        EXPECT_EQ(text->transform().localPosition(), Vector3(c.textX, 1.31f, 0));
    }
}

TEST_F(ChatControllerTest, TheFirstBubbleStaysTheInstance) {
    EXPECT_EQ(ChatController::Instance(), chat);
    // The second bubble must not take over, and it is not promoted later either: once the first is
    // destroyed the instance reads as null although the second still lives.
    auto& second = world.CreateObject("Second").AddComponent<ChatController>();
    EXPECT_EQ(ChatController::Instance(), chat);
    Object::DestroyImmediate(&chat->gameObject());
    EXPECT_EQ(ChatController::Instance(), nullptr);  // never cleared, but gone reads as none
    (void)second;
}

TEST_F(ChatControllerTest, ABubbleDestroyedMidLineEndsTheWaitingRoutineQuietly) {
    auto& host = Start(0);
    // The routine runs on the host, not on the bubble, so it outlives the bubble and has to notice
    // by itself that it is gone.
    Object::DestroyImmediate(&chat->gameObject());
    world.RunFrames(120);
    EXPECT_TRUE(host.Ended());
}
