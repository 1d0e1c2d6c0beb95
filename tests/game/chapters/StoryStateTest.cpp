/*
 * Plays the stories of chapters 0 and 1 from activation to the reward and checks the lines told,
 * the final places of the characters and props, and the sounds. The fixture writes the sound list
 * and both line banks, builds the speech bubble and watches OnReward. A test creates its script on
 * an inactive object, fills in the fields, activates it and lets RunToReward collect the lines.
 * Further tests leave position lists or letter pieces short, and expect a logged error and a story
 * that still reaches its reward.
 */
#include "game/chapters/StoryState0.h"
#include "game/chapters/StoryState1.h"

#include "tests/game/chapters/ChapterFixture.h"

using namespace chaptertest;

namespace {

// Holds one bubble and one event log per test. The save must be given its chapter before the story
// object is activated, since both banks exist side by side.
class StoryStateTest : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        std::vector<std::string> others;
        // Twenty entries, others-0 to others-19, so that the ids the story plays, up to 18, are
        // within the list.
        for (int i = 0; i < 20; ++i) others.push_back("others-" + std::to_string(i));
        Write("Audios/Audio Others", nlohmann::json({{"clipList", {{{"AudioClips", others}}}}}).dump());
        WriteBank("0", {"a", "b", "c", "d", "e", "f", "g"}, {"", "", "", "", "", "", ""});
        WriteBank("1", {"", "v", "w", "x", "y", "z"}, {"", "", "", "", "", ""});
        BuildBubble();
        bus.Watch({GameEvents::OnReward});
        world.Step();
    }
    Transform& Make(const char* name, Transform* parent = nullptr, bool active = true) {
        auto& go = world.CreateObject(name, parent);
        go.SetActive(active);
        return go.transform();
    }
    // The lines shown, in order, as the bubble typed them out whole.
    std::vector<std::string> RunToReward(double capSeconds) {
        std::vector<std::string> lines;
        // Reaching the cap ends the loop without a failure, so callers check the OnReward count
        // themselves.
        const double end = Now() + capSeconds;
        while (bus.Count("OnReward") == 0 && Now() < end) {
            world.Step();
            // Records a line on the frame in which the flag turns on. Without the remembered value
            // the same line would be added again on each frame that the flag stays up.
            if (chat->isSkipping && !lastSkipping_) lines.push_back(Shown());
            lastSkipping_ = chat->isSkipping;
        }
        return lines;
    }

private:
    bool lastSkipping_ = false;
};

}  // namespace

TEST_F(StoryStateTest, ChapterZerosStoryGivesTheTrophyBringsTheRivalAndEndsInTheReward) {
    Save().userData.CurrentChapter = 0;
    auto& story = Make("Story 0", nullptr, false);
    auto& character = Make("Character");
    auto& vera = Make("Vera");
    vera.position({8, 0, 0});
    auto& trophy = Make("Trophy");
    auto& angry = Make("Angry", nullptr, false);
    auto& face = world.CreateObject("Vera Face").AddComponent<SpriteRenderer>();
    auto secondFace = Sprite::Load("vera_face_angry", {100, 100});

    auto& script = story.gameObject().AddComponent<StoryState0>();
    script.chatPos = {{0, 3, 0}, {1, 3, 0}, {2, 3, 0}};
    script.trophyEndPos = {1, 2, 0};
    script.veraEndPos = {3, 0, 0};
    script.charPos = {-1, -2, 0};
    script.mainCharacterController = &character.gameObject().AddComponent<MainCharacterController>();
    script.vera = &vera;
    script.trophy = &trophy;
    script.angry = &angry;
    script.verMask = &face;
    script.verMaskSp = secondFace;
    story.gameObject().SetActive(true);

    auto lines = RunToReward(30);
    // The bank has seven lines, a to g, and this part of the chapter tells the last five in order.
    EXPECT_EQ(lines, (std::vector<std::string>{"c", "d", "e", "f", "g"}));
    EXPECT_EQ(bus.Count("OnReward"), 1);
    EXPECT_EQ(character.localPosition(), Vector3(-1, -2, 0));
    EXPECT_EQ(character.localScale(), Vector3(0.5f, 0.5f, 0.5f));
    // The trophy ends as a child of the character and still sits at world x 1, the x of
    // trophyEndPos, although the character itself stands at -1.
    EXPECT_EQ(trophy.parent(), &character);
    EXPECT_NEAR(trophy.position().x, 1, 1e-3);
    EXPECT_NEAR(trophy.eulerAngles().z, -15, 1e-2);
    EXPECT_TRUE(angry.gameObject().activeSelf());
    EXPECT_EQ(face.sprite, secondFace);
    EXPECT_NEAR(vera.position().x, 3, 1e-3);
}

TEST_F(StoryStateTest, ChapterOnesStoryStainsTheOutfitTearsTheLetterInNinePiecesAndEndsInTheReward) {
    Save().userData.CurrentChapter = 1;
    auto& story = Make("Story 1", nullptr, false);
    auto& character = Make("Character");
    auto& vera = Make("Vera");
    vera.position({8, 0, 0});
    auto& letter = Make("Letter", nullptr, false);
    std::vector<Ref<Transform>> pieces;
    for (int i = 0; i < 9; ++i) pieces.push_back(&Make("Piece", &letter));
    auto& coffee = Make("Coffee");
    auto& dirty = Make("Dirty", nullptr, false);
    auto& dirty2 = Make("Dirty 2", nullptr, false);
    auto& splash = Make("Splash", nullptr, false);

    auto& script = story.gameObject().AddComponent<StoryState1>();
    script.charPos = {0, -1, 0};
    script.veraPos = {3, 0, 0};
    script.veraPos1 = {2, 0, 0};
    script.coffeePos = {{1, 1, 0}, {1, 0, 0}};
    script.chatPos = {{0, 3, 0}, {2, 3, 0}};
    script.vera = &vera;
    script.letter = &letter;
    script.coffee = &coffee;
    script.dirty = &dirty;
    script.dirty2 = &dirty2;
    script.coffeeDirty = {&splash};
    script.letterChilds = pieces;
    script.mainCharacterController = &character.gameObject().AddComponent<MainCharacterController>();
    story.gameObject().SetActive(true);

    // Stops partway to look at the opening: Vera has reached veraPos from x 8, the letter is out
    // and the character has its 0.45 scale. The rest is then run to the reward.
    world.RunSeconds(3.4);
    EXPECT_NEAR(vera.position().x, 3, 1e-3);
    EXPECT_TRUE(letter.gameObject().activeSelf());
    EXPECT_NEAR(character.localScale().x, 0.45f, 1e-4);
    EXPECT_EQ(coffee.parent(), &story);
    auto lines = RunToReward(40);
    EXPECT_EQ(lines, (std::vector<std::string>{"v", "w", "x", "y", "z"}));
    EXPECT_EQ(bus.Count("OnReward"), 1);
    EXPECT_TRUE(dirty.gameObject().activeSelf() && dirty2.gameObject().activeSelf());
    EXPECT_FALSE(splash.gameObject().activeSelf());
    EXPECT_EQ(letter.parent(), &story);
    for (auto& piece : pieces) {
        Vector3 p = piece->localPosition();
        // The pieces scatter, so a range is checked instead of exact points. An unmoved piece at y
        // 0 would fail, because y has to lie between -32 and -22.
        EXPECT_TRUE(p.x >= -10 && p.x <= 20 && p.y >= -32 && p.y <= -22) << p.x << ", " << p.y;
    }
    for (int id : {16, 17, 18}) EXPECT_EQ(channels.Count("sound others-" + std::to_string(id)), 1) << id;
    EXPECT_EQ(channels.Count("stop others-16"), 1);
}

TEST_F(StoryStateTest, ALetterOfFewerThanNinePiecesIsReportedAndTheSceneGoesOn) {
    Save().userData.CurrentChapter = 1;
    auto& story = Make("Story 1", nullptr, false);
    auto& script = story.gameObject().AddComponent<StoryState1>();
    script.coffeePos = {{1, 1, 0}, {1, 0, 0}};
    script.chatPos = {{0, 3, 0}, {2, 3, 0}};
    auto& piece = Make("Piece");
    // One piece instead of nine, with most other references left null as well. The story has to
    // log the mismatch, still move the piece it has and carry on to the reward.
    script.letterChilds = {&piece};
    story.gameObject().SetActive(true);
    RunToReward(40);
    EXPECT_EQ(bus.Count("OnReward"), 1);
    EXPECT_TRUE(world.LoggedError("has 1 pieces, not 9"));
    EXPECT_NE(piece.localPosition(), Vector3(0, 0, 0));
}

TEST_F(StoryStateTest, ShortPositionListsInChapterZeroAreReportedAndTheStoryReachesTheReward) {
    Save().userData.CurrentChapter = 0;
    auto& story = Make("Story 0", nullptr, false);
    auto& script = story.gameObject().AddComponent<StoryState0>();
    // One position where the story reads indexes 0, 1 and 2. Index 0 is valid; 1 and 2 are each
    // reported, and the five lines are told as in the full run.
    script.chatPos = {{0, 3, 0}};
    script.mainCharacterController = &Make("Character").gameObject().AddComponent<MainCharacterController>();
    script.vera = &Make("Vera");
    script.trophy = &Make("Trophy");
    script.angry = &Make("Angry", nullptr, false);
    script.verMask = &world.CreateObject("Vera Face").AddComponent<SpriteRenderer>();
    story.gameObject().SetActive(true);
    auto lines = RunToReward(30);
    EXPECT_EQ(bus.Count("OnReward"), 1);
    EXPECT_EQ(lines.size(), 5u) << "every line is still told";
    EXPECT_TRUE(world.LoggedError("reads position 1 of a list of 1"));
    EXPECT_TRUE(world.LoggedError("reads position 2 of a list of 1"));
}

TEST_F(StoryStateTest, ShortPositionListsInChapterOneAreReportedAndTheStoryReachesTheReward) {
    Save().userData.CurrentChapter = 1;
    auto& story = Make("Story 1", nullptr, false);
    auto& script = story.gameObject().AddComponent<StoryState1>();
    script.coffee = &Make("Coffee");
    std::vector<Ref<Transform>> pieces;
    // All nine pieces are supplied so that the letter is complete and the position lists, left
    // empty here, are what gets reported. Even index 0 is then out of range.
    for (int i = 0; i < 9; ++i) pieces.push_back(&Make("Piece"));
    script.letterChilds = pieces;
    story.gameObject().SetActive(true);
    auto lines = RunToReward(40);
    EXPECT_EQ(bus.Count("OnReward"), 1);
    EXPECT_EQ(lines.size(), 5u) << "every line is still told";
    EXPECT_TRUE(world.LoggedError("reads position 0 of a list of 0"));
    EXPECT_TRUE(world.LoggedError("reads position 1 of a list of 0"));
}
