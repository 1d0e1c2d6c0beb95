// The chapter scripts of chapters 2 to 19 on small scenes of their own: each test builds only the
// objects a script reads, presses where the player would, and checks what the chapter promises.
#include <cmath>
#include <map>

#include "engine/render/Camera.h"
#include "game/chapters/Chapter11Scripts.h"
#include "game/chapters/Chapter12Scripts.h"
#include "game/chapters/Chapter13Scripts.h"
#include "game/chapters/Chapter15Scripts.h"
#include "game/chapters/Chapter16To19Scripts.h"
#include "game/chapters/Chapter2Scripts.h"
#include "game/chapters/Chapter3Scripts.h"
#include "game/chapters/Chapter4Scripts.h"
#include "game/chapters/Chapter5Scripts.h"
#include "game/chapters/Chapter6Scripts.h"
#include "game/chapters/Chapter9Scripts.h"
#include "game/presentation/TutorialManager.h"
#include "tests/game/chapters/ChapterFixture.h"

using namespace chaptertest;
using Okv::Tutorial::TutorialManager;

namespace {

// Shared scene for the chapter tests: a stage, a speech bubble and a bus that counts the events
// listed in SetUp. A test fills the line bank with Chapter, creates its script with Script, sets
// the fields, wakes it with Begin, and then steps the world until an event or a line turns up.
class StoryChaptersTest : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        SetUpStage();
        BuildBubble();
        bus.Watch({GameEvents::OnTutBtn, GameEvents::OnNextBtn, GameEvents::OffTutBtn, GameEvents::DressUp,
                   GameEvents::OnReward, GameEvents::StartChapter});
        world.Step();
    }
    void TearDown() override {
        // Some tests pause the game with a time scale of 0. Resetting it here also covers a test
        // that an ASSERT ends early, so the pause cannot leak into the next one.
        Time::timeScale = 1;
        ChapterTest::TearDown();
    }

    // Chapter `c`'s bank with lines "c:0", "c:1", ... and no voice, so each line types in frames.
    void Chapter(int c, int lines, std::vector<std::string> clips = {}) {
        // The save has to name the same chapter as the bank written below, because the lines are
        // stored under the chapter number.
        Save().userData.CurrentChapter = c;
        std::vector<std::string> text;
        for (int i = 0; i < lines; ++i) text.push_back(std::to_string(c) + ":" + std::to_string(i));
        clips.resize(lines);
        WriteBank(std::to_string(c), text, clips);
    }
    Transform& Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
        auto& go = world.CreateObject(name, parent);
        go.SetActive(active);
        return go.transform();
    }
    // A state object holding script T, inactive until the test has set its fields.
    template <class T>
    T& Script(const std::string& name = "State") {
        auto& go = world.CreateObject(name);
        // Deactivated before the component is added, not after: on an active object the script
        // could start while its references are still null.
        go.SetActive(false);
        return go.AddComponent<T>();
    }
    template <class T>
    void Begin(T& script) {
        // Activation is what starts the script, so the fields it reads on waking must be set
        // before this call.
        script.gameObject().SetActive(true);
    }
    // The game screen's tap-anywhere press: NextStep, then the hand's stop at the frame's end.
    void PressTapAnywhere() {
        EventManager::TriggerEvent(GameEvents::NextStep);
        TutorialManager::Instance().Stop();
    }
    // Steps until bus event `name` has been seen `count` times; false at the cap.
    bool RunToEvent(const std::string& name, int count = 1, double capSeconds = 60) {
        // The count is a running total, not the number of new events. A test that has seen one
        // OnTutBtn waits for the next with 2, and a total already reached returns at once without
        // a step.
        const double end = Real() + capSeconds;
        while (bus.Count(name) < count && Real() < end) world.Step();
        return bus.Count(name) >= count;
    }
    // Steps until line `id` is in the bubble.
    bool RunToLine(int id, double capSeconds = 60) {
        // Waits for the id and for visible text together, so the loop does not stop on an id whose
        // line has typed nothing yet.
        const double end = Real() + capSeconds;
        while (!(chat->tempId == id && !Shown().empty()) && Real() < end) world.Step();
        return chat->tempId == id;
    }
    // The unscaled clock keeps running at a time scale of 0, so the caps above still end their
    // loops while a test has the game paused.
    double Real() const { return Time::unscaledTimeAsDouble(); }
    MainCharacterController& Character(const std::string& name = "Character") {
        auto& go = world.CreateObject(name);
        return go.AddComponent<MainCharacterController>();
    }
};

// Catches NaN and infinity, which a division by a zero scale would produce; chapter 11 sets a z
// scale of 0.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TEST_F(StoryChaptersTest, ChapterTwoBringsTheVisitorInFrontOfTheDoorOnlyOnceItIsOpenAndShowsTheMendedLetterSmall) {
    Chapter(2, 13);
    auto& story = Script<StoryState2>();
    auto& step1 = Make("Step 1");
    auto& step2 = Make("Step 2", nullptr, false);
    auto& door = Make("Door", &step1);
    auto& alex = Make("Alex", &step1);
    auto& alexSprite = alex.gameObject().AddComponent<SpriteRenderer>();
    // The visitor starts with both sprites at negative orders. Once the door is open the two are
    // raised by the same 3, from -2 to 1 and from -1 to 2, so the front sprite stays above the
    // body.
    alexSprite.sortingOrder = -2;
    auto& alexFront = Make("Alex Front", &alex).gameObject().AddComponent<SpriteRenderer>();
    alexFront.sortingOrder = -1;
    auto& letter = Make("Letter", &step1).gameObject().AddComponent<SpriteRenderer>();
    // A starting scale of 2 is far from the 0.12 expected at the end, so that check passes only if
    // the script sets the size itself.
    letter.transform().localScale({2, 2, 2});
    auto mended = Sprite::Load("letter_mended", {100, 100});
    story.mainCharacterController = &Character();
    story.letter = &letter;
    story.doneLetter = mended;
    story.alex = &alex;
    story.door = &door;
    story.step1 = &step1.gameObject();
    story.step2 = &step2.gameObject();
    story.alexPos = {2, 0, 0};
    story.chatPos = {{0, 3, 0}, {1, 3, 0}};
    Begin(story);

    ASSERT_TRUE(RunToLine(3));
    // The door starts to open when line 3 has closed; the visitor keeps behind it until it is open.
    world.RunUntil([&] { return door.eulerAngles().y > 1; });
    EXPECT_EQ(alexSprite.sortingOrder, -2);
    // Counted from the first visible turn of the door, 0.35 s is enough for it to finish opening;
    // the order was still -2 just before.
    world.RunSeconds(0.35);
    EXPECT_EQ(alexSprite.sortingOrder, 1);
    EXPECT_EQ(alexFront.sortingOrder, 2);

    ASSERT_TRUE(RunToEvent("OnTutBtn"));
    PressTapAnywhere();
    world.RunSeconds(0.7);
    EXPECT_TRUE(step2.gameObject().activeSelf());
    EXPECT_FALSE(step1.gameObject().activeSelf());
    // The letter is a child of step 1 and would vanish with it anyway. Reading activeSelf looks at
    // the letter's own flag, which shows that the script switched it off separately.
    EXPECT_FALSE(letter.gameObject().activeSelf());

    EventManager::TriggerEvent(GameEvents::NextStep);  // the minigame's Next
    world.RunSeconds(0.7);
    // The minigame's Next reverses the switch: step 1 returns, step 2 goes, and the letter comes
    // back with the mended sprite at its small size.
    EXPECT_TRUE(letter.gameObject().activeSelf());
    EXPECT_EQ(letter.sprite, mended);
    EXPECT_NEAR(letter.transform().localScale().x, 0.12f, 1e-5);
    EXPECT_TRUE(step1.gameObject().activeSelf());
    EXPECT_FALSE(step2.gameObject().activeSelf());
    EXPECT_TRUE(RunToEvent("OnReward"));
}

TEST_F(StoryChaptersTest, ChapterThreeRewardsWhenTheSecondFriendHasLeftNotAfterTheLastLine) {
    Chapter(3, 8);
    auto& story = Script<StoryState3>();
    auto& adam = Make("Adam");
    auto& vera = Make("Vera");
    // Vera starts away from veraPos, so she has a walk to make before the talk; her final x of 16
    // is reached by a second walk, the exit.
    vera.position({9, 0, 0});
    story.mainCharacterController = &Character();
    story.adam = &adam;
    story.vera = &vera;
    story.chatPos = {{0, 3, 0}, {1, 3, 0}, {2, 3, 0}, {3, 3, 0}};
    story.veraPos = {3, 0, 0};
    Begin(story);

    ASSERT_TRUE(RunToLine(7));
    world.RunUntil([&] { return adam.position().x > 0.5f; });
    // Taken at the first frame with Adam past 0.5, a little after he set off. The 0.1 s tolerance
    // below absorbs that delay.
    const double exitStarted = Real();
    ASSERT_TRUE(RunToEvent("OnReward"));
    EXPECT_NEAR(Real() - exitStarted, 3, 0.1);
    EXPECT_NEAR(adam.position().x, 15, 1e-3);
    EXPECT_NEAR(vera.position().x, 16, 1e-3);
}

TEST_F(StoryChaptersTest, ChapterFourRainsFromTheFirstFrameAndItsSoundStopsJustBeforeTheReward) {
    Chapter(4, 10);
    auto& story = Script<StoryState4>();
    auto& rain = Make("Rain", nullptr, false).gameObject().AddComponent<ParticleSystem>();
    auto& cat = Make("Cat");
    auto& alex = Make("Alex");
    story.mainCharacterController = &Character();
    story.cat = &cat;
    story.alex = &alex;
    story.rain = &rain;
    story.chatPos = {{0, 3, 0}, {1, 3, 0}};
    story.tutPos = {{0, 0, 0}, {1, -2, 0}};
    // The y of 5 is there to be ignored: the cat starts at y 0 and must end at x 2 and still y 0,
    // which a move to the full position would break.
    story.catPos = {2, 5, 0};
    story.alexPos = {3, 5, 0};
    Begin(story);
    world.Step();
    EXPECT_TRUE(rain.gameObject().activeSelf());
    world.RunSeconds(0.1);  // clips load asynchronously
    EXPECT_EQ(channels.Count("sound others-1 loop"), 1);
    EXPECT_EQ(channels.Count("sound others-10"), 1);

    ASSERT_TRUE(RunToEvent("OnTutBtn"));
    // A long idle wait shows that the rain loop is not on a timer: twenty seconds later it has
    // still not been stopped.
    world.RunSeconds(20);  // however long the player takes
    EXPECT_EQ(channels.Count("stop others-1"), 0);
    PressTapAnywhere();
    ASSERT_TRUE(RunToLine(9));
    EXPECT_EQ(channels.Count("stop others-1"), 0);
    ASSERT_TRUE(RunToEvent("OnReward"));
    EXPECT_EQ(channels.Count("stop others-1"), 1);
    // Being the last entry in the call log means that no other sound call came between stopping
    // the rain and the reward. The rain object itself stays active.
    EXPECT_EQ(channels.calls.back(), "stop others-1");
    EXPECT_TRUE(rain.gameObject().activeSelf());
    EXPECT_NEAR(cat.position().x, 2, 1e-3);
    EXPECT_NEAR(cat.position().y, 0, 1e-3);  // only x moves
}

TEST_F(StoryChaptersTest, ChapterFivesCharacterStandsAsideDuringTheMinigameAndIsPlacedForTheTalkAfter) {
    Chapter(5, 12);
    auto& start = Script<StartChapterState5>();
    auto& step1 = Make("Step 1");
    auto& step2 = Make("Step 2", nullptr, false);
    auto& cat = Make("Cat", &step1);
    auto& character = Character();
    start.characterController = &character;
    start.chatPos = {{0, 3, 0}, {1, 3, 0}};
    start.step1 = &step1.gameObject();
    start.step2 = &step2.gameObject();
    start.cat = &cat;
    Begin(start);

    ASSERT_TRUE(RunToEvent("OnNextBtn"));
    EventManager::TriggerEvent(GameEvents::NextStep);
    world.RunSeconds(0.7);
    EXPECT_TRUE(step2.gameObject().activeSelf());
    // The character is put aside with a fixed local position while step 2 is up.
    EXPECT_EQ(character.transform().localPosition(), Vector3(3.34f, 0, 0));

    // Both are moved to arbitrary places on purpose. The positions checked after the next press
    // can then only come from the script placing them again, not from values left over from the
    // first scene.
    character.transform().localPosition({7, 7, 0});  // wherever the minigame left things
    cat.localPosition({5, 5, 0});
    EventManager::TriggerEvent(GameEvents::NextStep);
    world.RunSeconds(0.35);  // the cover: the talk starts while the curtain fades out
    EXPECT_EQ(character.transform().localPosition(), Vector3(-1.5f, -0.5f, 0));
    EXPECT_EQ(cat.localPosition(), Vector3(0, -3.43f, 0));
    EXPECT_EQ(chat->tempId, 1);
    // The total is 2 because the Next button before the minigame has already been counted once.
    ASSERT_TRUE(RunToEvent("OnNextBtn", 2));
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_TRUE(RunToEvent("DressUp"));
}

TEST_F(StoryChaptersTest, ChapterSixsThirdLineOpensThreePointOneSecondsAfterTheRivalSetOff) {
    Chapter(6, 11);
    auto& start = Script<StartChapterState6>();
    auto& vera = Make("Vera");
    vera.position({9, 0, 0});
    start.characterController = &Character();
    start.chatPos = {{0, 3, 0}, {1, 3, 0}, {2, 3, 0}};
    start.vera = &vera;
    start.veraPos = {3, 0, 0};
    Begin(start);

    // Vera starts at x 9, so falling below 8.999 marks the first frame in which she has visibly
    // moved.
    world.RunUntil([&] { return vera.position().x < 8.999f; });
    // The movement shows up one frame after the walk began, so that frame is subtracted to get the
    // moment she set off.
    const double setOff = Real() - TestWorld::kFrame;
    ASSERT_TRUE(RunToLine(3));
    EXPECT_NEAR(Real() - setOff, 3.1, 0.05);
}

TEST_F(StoryChaptersTest, ChapterNineShowsNextWithTheSecondClipAndNeverRaisesTheStartEvent) {
    // Two lines have a voice clip. The test times the Next button against the first clip and
    // checks that the second has started by then.
    Chapter(9, 15, {"letter-0", "letter-1"});
    auto& start = Script<StartChapterState9>();
    auto& door = Make("Door");
    door.localPosition({3, 0, 0});
    auto& letter = Make("Letter");
    auto& step0 = Make("Step 0");
    auto& step1 = Make("Step 1", nullptr, false);
    auto& character = Character();
    // Hidden beforehand, so finding the character active after a single step proves that the
    // script switched it on.
    character.gameObject().SetActive(false);
    start.characterController = &character;
    start.door = &door;
    start.letter = &letter;
    start.step0 = &step0;
    start.step1 = &step1;
    Begin(start);
    world.Step();
    EXPECT_TRUE(character.gameObject().activeSelf());
    ASSERT_EQ(bus.Count("OnTutBtn"), 1);

    PressTapAnywhere();
    world.RunSeconds(0.35);
    // The door slides from x 3 to -1.19 within 0.35 s of the first tap, and the second tap is
    // armed by then.
    EXPECT_NEAR(door.localPosition().x, -1.19f, 1e-4);
    ASSERT_EQ(bus.Count("OnTutBtn"), 2);
    PressTapAnywhere();
    // Waits for the sound itself and not for the tap, since the clip loads asynchronously and the
    // 3.2 s below are measured from when it is heard.
    world.RunUntil([&] { return channels.Count("sound letter-0") == 1; });
    const double firstClip = Time::timeAsDouble();
    EXPECT_FALSE(step0.gameObject().activeSelf());
    EXPECT_TRUE(step1.gameObject().activeSelf());
    EXPECT_FALSE(character.gameObject().activeSelf());
    ASSERT_TRUE(RunToEvent("OnNextBtn"));
    EXPECT_NEAR(Time::timeAsDouble() - firstClip, 3.2, 0.04);
    EXPECT_EQ(channels.Count("sound letter-1"), 1);
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_TRUE(RunToEvent("DressUp"));
    // StartChapter is among the events watched in SetUp, so a count of 0 really means that it was
    // not raised.
    EXPECT_EQ(bus.Count("StartChapter"), 0);
}

TEST_F(StoryChaptersTest, ChapterThirteenShowsTheSavedCharactersFaceOrTheFirstForAnUnknownOne) {
    // There are three faces, 0 to 2. A saved 2 is in range and shown as it is; 7 is past the end
    // and -1 is below the start, so both fall back to face 0 and log a warning naming the saved
    // id.
    const struct { int saved; int shown; bool warned; } cases[] = {{2, 2, false}, {7, 0, true}, {-1, 0, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.saved);
        Chapter(13, 14);
        chat->tempId = -1;  // the last case's line 4 is not this one's
        Save().userData.CharacterId = c.saved;
        auto& story = Script<StoryState13>();
        story.character = &Make("Character", nullptr, false);
        story.adam = &Make("Adam");
        for (int i = 0; i < 3; ++i) story.maskChars.push_back(&Make("Face " + std::to_string(i), nullptr, false).gameObject());
        story.chatPos = {{0, 3, 0}, {1, 3, 0}, {2, 3, 0}};
        Begin(story);
        ASSERT_TRUE(RunToLine(4));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(story.maskChars[i]->activeSelf(), i == c.shown) << i;
        EXPECT_EQ(world.LoggedWarning("Chapter 13 has no face for character " + std::to_string(c.saved)), c.warned);
        // The world lives on through the loop, so the script is removed at once; otherwise it
        // would still be running beside the one built for the next case.
        Object::DestroyImmediate(&story.gameObject());
    }
}

TEST_F(StoryChaptersTest, ChapterThirteensCakePiecesNeverFlyRightOrUpAndTheCharacterStepsAsideUnderTheWalk) {
    Chapter(13, 14);
    auto& story = Script<StoryState13>();
    auto& character = Make("Character", nullptr, false);
    auto& adam = Make("Adam");
    adam.position({9, 0, 0});
    story.character = &character;
    story.adam = &adam;
    story.dust = &Make("Dust", nullptr, false);
    story.flash = &Make("Flash", nullptr, false);
    std::vector<Vector3> before;
    // Several pieces are used because each may move differently. Their start positions are stored
    // in the same order, so that the shift of piece i can be worked out later.
    for (int i = 0; i < 12; ++i) {
        auto& piece = Make("Cake " + std::to_string(i));
        piece.localPosition({static_cast<float>(i), 0, 0});
        story.cake.push_back(&piece);
        before.push_back(piece.localPosition());
    }
    story.chatPos = {{0, 3, 0}, {1, 3, 0}, {2, 3, 0}};
    Begin(story);
    world.Step();
    EXPECT_TRUE(character.gameObject().activeSelf());

    ASSERT_TRUE(RunToLine(7));
    EXPECT_TRUE(story.flash->gameObject().activeSelf());
    // Piece 0 is left out because it goes its own way, down to y -3.5, and is checked after the
    // loop. For the others each axis shifts by exactly 0 or -1: piece 4, starting at x 4, may end
    // at 4 or 3 but not at 5 or 3.5.
    for (std::size_t i = 1; i < story.cake.size(); ++i) {
        const Vector3 d = story.cake[i]->localPosition() - before[i];
        EXPECT_TRUE(d.x == 0 || d.x == -1) << i << ": " << d.x;
        EXPECT_TRUE(d.y == 0 || d.y == -1) << i << ": " << d.y;
    }
    EXPECT_NEAR(story.cake[0]->position().y, -3.5f, 1e-3);

    world.RunUntil([&] { return adam.position().x < 8.999f; });
    // After 0.35 s the character has already stepped aside to -3.82, while Adam, who started at 9,
    // is still on the positive side. The two movements therefore overlap instead of following each
    // other.
    world.RunSeconds(0.35);
    EXPECT_NEAR(character.position().x, -3.82f, 1e-3);
    EXPECT_GT(adam.position().x, 0);  // still on its 3 s walk
}

TEST_F(StoryChaptersTest, ChapterElevenArmsEachTapOnlyWhenTheLastAnimationEnds) {
    Chapter(11, 14);
    auto& story = Script<StoryState11>();
    auto names = {"salt", "pepper", "oil", "meat", "garlic", "vegetable", "vegetable1", "egg", "potato"};
    std::map<std::string, Transform*> t;
    for (auto n : names) t[n] = &Make(n);
    // The script works on the children of some ingredients, so they are given sprites here: two
    // under the oil, one under the meat, three under the egg. The seasoning on the meat starts
    // fully transparent so that its fade can be seen.
    for (int i = 0; i < 2; ++i) Make("oil child", t["oil"]).gameObject().AddComponent<SpriteRenderer>();
    Make("seasoning", t["meat"]).gameObject().AddComponent<SpriteRenderer>().color.a = 0;
    for (int i = 0; i < 3; ++i) Make("egg child", t["egg"]).gameObject().AddComponent<SpriteRenderer>();
    story.salt = t["salt"], story.pepper = t["pepper"], story.oil = t["oil"], story.meat = t["meat"];
    story.garlic = t["garlic"], story.vegetable = t["vegetable"], story.vegetable1 = t["vegetable1"];
    story.egg = t["egg"], story.potato = t["potato"];
    story.saltPos = story.pepperPos = {{-1, 0, 0}, {1, 0, 0}, {-1, -0.5f, 0}};
    story.oilPos = {{-1, 1, 0}, {2, 0, 0}};
    story.meatPos = story.eggPos = {{-2, 0, 0}};
    story.vegetablePos = {{-3, 0, 0}, {-2.5f, 0, 0}, {-2, 0, 0}, {-1.5f, 0, 0}};
    story.chatPos = {{0, 3, 0}, {1, 3, 0}, {2, 3, 0}, {3, 3, 0}, {4, 3, 0}};
    auto& basket = Make("Basket", nullptr, false);
    auto& fruit = Make("Fruit");
    story.basketItem = {&basket, &fruit};
    // The lists are offset by one: basketItem begins with the basket, whereas itemPos holds
    // positions for the items after it. One position for two entries is therefore enough, and {4,
    // -4, 0} belongs to the fruit.
    story.itemPos = {{4, -4, 0}};
    auto& character = Make("Character");
    auto& hat = Make("Hat", &character);
    // The child sits off the origin on y and z, so the later checks exercise real coordinates
    // under a parent whose z scale is 0.
    hat.localPosition({0, 2, 1});
    story.character = &character;
    story.step0 = &Make("Step 0");
    story.step1 = &Make("Step 1", nullptr, false);
    Begin(story);
    world.Step();
    EXPECT_FALSE(character.gameObject().activeSelf());

    // Salt and pepper, then the oil's tap: pressing during the animation does nothing.
    ASSERT_EQ(bus.Count("OnTutBtn"), 1);
    PressTapAnywhere();
    world.RunSeconds(1);
    PressTapAnywhere();
    ASSERT_TRUE(RunToEvent("OnTutBtn", 2, 10));
    // By the time the oil can be tapped the seasoning has faded in from alpha 0 to 1.
    EXPECT_NEAR(story.meat->GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->color.a, 1, 1e-4);

    PressTapAnywhere();  // the oil
    const double oilTap = Real();
    ASSERT_TRUE(RunToEvent("OnTutBtn", 3, 10));
    // The next tap is armed 1.8 + 0.25 = 2.05 s after the oil was pressed, give or take 0.05 s.
    EXPECT_NEAR(Real() - oilTap, 1.8 + 0.25, 0.05);  // the meat's hand

    PressTapAnywhere();  // the meat: the pan fries until the dish is done
    ASSERT_TRUE(RunToEvent("OnTutBtn", 4, 10));
    world.RunSeconds(0.1);  // the frying clip loads asynchronously
    EXPECT_EQ(channels.Count("sound others-12"), 1);
    PressTapAnywhere();  // the vegetables
    ASSERT_TRUE(RunToEvent("OnTutBtn", 5, 10));
    // The potato ends at the last of the four vegetable positions, {-1.5, 0, 0}.
    EXPECT_EQ(story.potato->localPosition(), Vector3(-1.5f, 0, 0));
    PressTapAnywhere();  // the egg
    ASSERT_TRUE(RunToEvent("OnNextBtn", 1, 10));
    // The frying sound that began with the meat has been stopped exactly once by the time Next
    // appears.
    EXPECT_EQ(channels.Count("stop others-12"), 1);
    EXPECT_EQ(channels.Count("sound others-8"), 1);

    EventManager::TriggerEvent(GameEvents::NextStep);
    world.Step();
    EXPECT_TRUE(character.gameObject().activeSelf());
    EXPECT_EQ(character.localScale(), Vector3(0.45f, 0.45f, 0));
    EXPECT_TRUE(Finite(hat.position()));
    // Going from world to local space divides by the scale. With z at 0 this must still give
    // finite numbers, or everything under the character would be placed at NaN or infinity.
    EXPECT_TRUE(Finite(hat.InverseTransformPoint({1, 1, 1})));
    ASSERT_TRUE(RunToEvent("OnReward"));
    EXPECT_TRUE(basket.gameObject().activeSelf());
    EXPECT_EQ(basket.localPosition(), Vector3(0, 0, 0));  // the basket itself never jumps
    EXPECT_NEAR(fruit.localPosition().x, 4, 1e-3);
    EXPECT_NEAR(fruit.localPosition().y, -4, 1e-3);
}

TEST_F(StoryChaptersTest, ChapterTwelvesBalloonsAreStillRisingWhenTheRewardComes) {
    Chapter(12, 10);
    auto& story = Script<StoryState12>();
    story.character = &Make("Character");
    story.alex = &Make("Alex");
    story.flower = &Make("Flower");
    for (int i = 0; i < 3; ++i) story.balloon.push_back(&Make("Balloon " + std::to_string(i)));
    story.chatPos = {{0, 3, 0}, {1, 3, 0}};
    Begin(story);

    ASSERT_TRUE(RunToEvent("OnTutBtn"));
    PressTapAnywhere();
    world.RunSeconds(0.3);
    EXPECT_EQ(bus.Count("OnTutBtn"), 1);  // the balloons' tap waits for the flower's turn
    // The balloons' tap has to arrive within 2 s; the check above showed that it was not yet armed
    // 0.3 s after the flower was pressed.
    ASSERT_TRUE(RunToEvent("OnTutBtn", 2, 2));
    PressTapAnywhere();
    ASSERT_TRUE(RunToEvent("OnReward"));
    for (auto& b : story.balloon) {
        // Strictly between the two heights: the balloons have left 0 but not reached 20, so the
        // reward did not wait for the climb to end.
        EXPECT_GT(b->localPosition().y, 0);
        EXPECT_LT(b->localPosition().y, 20);
    }
}

TEST_F(StoryChaptersTest, ChapterFifteenShowsTheLastTwoPrizesOnly) {
    auto a = Sprite::Load("prize_a", {50, 50}), b = Sprite::Load("prize_b", {50, 50}), c = Sprite::Load("prize_c", {50, 50});
    const struct {
        StoryState15::Prizes won;
        // The newest prize goes to the left display and the one before it to the right. With a, b
        // and c won, left shows c, right shows b and a is dropped; with one prize the right
        // display stays hidden, and with none both do.
        SpritePtr left, right;
    } cases[] = {{{}, nullptr, nullptr}, {{a}, a, nullptr}, {{a, b, c}, c, b}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.won.size());
        Chapter(15, 8);
        auto& story = Script<StoryState15>();
        story.step1 = &Make("Step 1");
        story.step2 = &Make("Step 2", nullptr, false);
        story.step3 = &Make("Step 3", nullptr, false);
        story.doors = {&Make("Door L"), &Make("Door R")};
        story.machine = &Make("Machine");
        story.characterStatsController = &Make("Character");
        story.fin = &Make("Fin");
        auto& left = Make("Left", nullptr, false).gameObject().AddComponent<SpriteRenderer>();
        auto& right = Make("Right", nullptr, false).gameObject().AddComponent<SpriteRenderer>();
        story.itemleft = &left.transform();
        story.itemRight = &right.transform();
        story.chatPos = {{0, 3, 0}, {1, 3, 0}, {2, 3, 0}, {3, 3, 0}};
        Begin(story);
        ASSERT_TRUE(RunToEvent("OnTutBtn", 1));
        PressTapAnywhere();
        ASSERT_TRUE(RunToEvent("OnTutBtn", 2));
        PressTapAnywhere();  // no interstitial here: the zoom and the flash follow at once
        world.Step();
        // One step after the second tap the first scene is already larger than its normal scale,
        // so the zoom began without a delay.
        EXPECT_GT(story.step1->localScale().x, 1);
        world.RunSeconds(1.05);
        EXPECT_TRUE(story.step2->gameObject().activeSelf());
        // OnTakeItems belongs to the class, not to one script object, so the prizes reach
        // whichever script is subscribed. They must be sent before NextStep, because the displays
        // are checked right after it.
        StoryState15::OnTakeItems.Invoke(k.won);
        EventManager::TriggerEvent(GameEvents::NextStep);  // the claw machine's close
        EXPECT_EQ(left.gameObject().activeSelf(), k.left != nullptr);
        EXPECT_EQ(right.gameObject().activeSelf(), k.right != nullptr);
        EXPECT_EQ(left.sprite, k.left);
        EXPECT_EQ(right.sprite, k.right);
        Object::DestroyImmediate(&story.gameObject());
        // Destroying the script has to unsubscribe it. A handler left in the shared event would be
        // called for a dead object when the next case sends its prizes.
        EXPECT_TRUE(StoryState15::OnTakeItems.Empty());
        // The loop waits for totals of 1 and 2 again, so the log is emptied to start the next case
        // from zero.
        bus.lines.clear();
    }
}

TEST_F(StoryChaptersTest, ChapterFifteensPhotoLastsSixRealSecondsWithThePrizeDisplaysHiddenBeforeTheBooth) {
    Chapter(15, 8);
    auto& story = Script<StoryState15>();
    story.step1 = &Make("Step 1");
    story.step2 = &Make("Step 2", nullptr, false);
    story.step3 = &Make("Step 3", nullptr, false);
    story.step4 = &Make("Step 4", nullptr, false);
    story.doors = {&Make("Door L"), &Make("Door R")};
    story.machine = &Make("Machine");
    story.iconTakePhoto = &Make("Camera", story.step3.get());
    story.iconMusic = &Make("Music", story.step4.get());
    story.characterStatsController = &Make("Character");
    story.fin = &Make("Fin");
    story.itemleft = &Make("Left", nullptr, false);
    story.itemRight = &Make("Right", nullptr, false);
    story.chatPos = {{0, 3, 0}, {1, 3, 0}, {2, 3, 0}, {3, 3, 0}};
    Begin(story);
    ASSERT_TRUE(RunToEvent("OnTutBtn", 1));
    PressTapAnywhere();
    ASSERT_TRUE(RunToEvent("OnTutBtn", 2));
    PressTapAnywhere();
    world.RunSeconds(1.2);
    // A single prize fills the left display, which is then the one to watch being hidden.
    StoryState15::OnTakeItems.Invoke({Sprite::Load("prize", {50, 50})});
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_TRUE(story.itemleft->gameObject().activeSelf());
    ASSERT_TRUE(RunToEvent("OnNextBtn"));
    EventManager::TriggerEvent(GameEvents::NextStep);
    // Checked with no step after the press: the display goes at once, while step 3 is given 0.6 s
    // to appear.
    EXPECT_FALSE(story.itemleft->gameObject().activeSelf());
    world.RunSeconds(0.6);
    EXPECT_TRUE(story.step3->gameObject().activeSelf());
    // The character is moved under step 3, so from here on it is shown and hidden together with
    // that scene.
    EXPECT_EQ(story.characterStatsController->parent(), story.step3.get());

    ASSERT_TRUE(RunToEvent("OnTutBtn", 3));
    PressTapAnywhere();
    const double tapped = Real();
    Time::timeScale = 0;  // paused: the flash waits, the photo's end does not
    // With game time stopped, only a wait on the real clock can finish. The reward is absent at
    // 5.9 s and has come once by 6.05 s.
    world.RunUntilRealTime(tapped + 5.9);
    EXPECT_EQ(bus.Count("OnReward"), 0);
    world.RunUntilRealTime(tapped + 6.05);
    EXPECT_EQ(bus.Count("OnReward"), 1);
    EXPECT_FALSE(story.step4->gameObject().activeSelf());
}

TEST_F(StoryChaptersTest, ChapterSeventeensBottlesArmTheirTapsHalfASecondApartAndTheTalkStartsThreeRealSecondsAfterTheBook) {
    Chapter(17, 11);
    auto& story = Script<StoryChapter17>();
    story.mainCharacterController = &Make("Character");
    story.book = &Make("Book");
    story.bottle = &Make("Bottle");
    story.bottle1 = &Make("Bottle 1");
    story.bottle2 = &Make("Bottle 2");
    story.adam = &Make("Adam");
    story.spider = &Make("Spider");
    story.chatPos = {{0, 3, 0}, {1, 3, 0}};
    Begin(story);
    ASSERT_TRUE(RunToEvent("OnTutBtn", 1));
    // One OnTutBtn has been counted before the loop, so bottle 0 waits for a total of 2, bottle 1
    // for 3 and bottle 2 for 4. That fourth tap is the one for the book.
    for (int bottle = 0; bottle < 3; ++bottle) {
        SCOPED_TRACE(bottle);
        PressTapAnywhere();
        const double tapped = Real();
        ASSERT_TRUE(RunToEvent("OnTutBtn", bottle + 2, 2));
        EXPECT_NEAR(Real() - tapped, 0.5, 0.03);
    }
    PressTapAnywhere();  // the book
    const double tapped = Real();
    EXPECT_FALSE(story.spider->gameObject().activeSelf());
    // Pausing right after the tap separates the two clocks: a wait in game time would not move,
    // yet the talk has to start between 2.95 and 3.1 real seconds.
    Time::timeScale = 0;
    world.RunUntilRealTime(tapped + 2.95);
    EXPECT_NE(chat->tempId, 3);
    world.RunUntilRealTime(tapped + 3.1);
    Time::timeScale = 1;
    ASSERT_TRUE(RunToLine(3, 1));
    EXPECT_TRUE(RunToEvent("OnReward"));
}

TEST_F(StoryChaptersTest, ChapterNineteenMasksTheCharacterInItsStartAndUnmasksItFromDressUp) {
    Chapter(19, 8);
    auto& character = Character();
    auto& body = Make("Body", &character.transform()).gameObject().AddComponent<BodyBase>();
    body.ItemSp = &Make("Item Sp", &body.transform()).gameObject().AddComponent<SpriteRenderer>();
    // The mask is applied to the sprite of a body part in this list, so the character needs at
    // least one part with an ItemSp for the test to see anything.
    character.bodys = {&body};
    character.gameObject().SetActive(false);
    auto& start = Script<StartChapter19>();
    start.characterController = &character;
    start.chatPos = {{0, 3, 0}, {1, 3, 0}};
    Begin(start);
    world.Step();
    EXPECT_TRUE(character.gameObject().activeSelf());
    // After one step the item is drawn inside the mask, and the character, hidden before, is
    // active.
    EXPECT_EQ(body.ItemSp->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    ASSERT_TRUE(RunToEvent("OnNextBtn"));
    EventManager::TriggerEvent(GameEvents::NextStep);
    ASSERT_TRUE(RunToEvent("DressUp", 1, 2));
    // DressUp ends the masking; if the setting stayed, the item would go on being cut off wherever
    // no mask covers it.
    EXPECT_EQ(body.ItemSp->maskInteraction, SpriteMaskInteraction::None);
}
