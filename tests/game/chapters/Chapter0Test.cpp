/*
 * Plays the opening of chapter 0 in a stepped world: choosing a character, cutting it out of
 * paper, and handing over to dress-up. Build assembles the scene in code, Pick presses the
 * picker's button, and the picker's NextStep makes the start script switch the cut panel on. A
 * second NextStep, sent by PressTapAnywhere once the panel has started, sets the scissors moving
 * along the path points. Results are read from the save, the recorded sound calls and the bus log,
 * which share one fixture, so tests that build several scenes clear what they count and destroy
 * the old scene first.
 */
#include "game/chapters/StartChapterState0.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/chapters/StoryState0.h"
#include "game/foundation/FlashScene.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/TutorialManager.h"
#include "tests/game/chapters/ChapterFixture.h"

using namespace chaptertest;
using Okv::Common::FlashScene;
using Okv::Tutorial::TutorialManager;

namespace {

// Plain pointers into one built scene; the world owns the objects, so an Opening must not be used
// after its start object is destroyed. The character is a root object of its own and outlives the
// start.
struct Opening {
    GameObject* start = nullptr;
    StartChapterState0* script = nullptr;
    SelectChar* picker = nullptr;
    CreateChar* cutPanel = nullptr;
    AnimCut* cut = nullptr;
    MainCharacterController* character = nullptr;
    std::vector<Transform*> path;
};

class Chapter0Test : public ChapterTest {
protected:
    std::vector<int> selected;
    // One delegate object serves both registering and unregistering, so TearDown removes exactly
    // the handler that SetUp added.
    Delegate<void(int)> onSelect{this, [this](int box) { selected.push_back(box); }};

    void SetUp() override {
        ChapterTest::SetUp();
        SetUpStage();
        Save().userData.CurrentChapter = 0;
        WriteBank("0", {"a", "b", "c", "d", "e", "f", "g"}, {"", "", "", "", "", "", ""});
        BuildBubble();
        bus.Watch({GameEvents::OnTutBtn, GameEvents::NextStep, GameEvents::DressUp, GameEvents::OnReward});
        EventManager::RegisterEvent<int>(GameEvents::TrackingCharacterSelect, onSelect);
        world.Step();
    }
    void TearDown() override {
        // The handler writes into this fixture, so it has to leave the static event manager before
        // the fixture goes away.
        EventManager::UnRegisterEvent<int>(GameEvents::TrackingCharacterSelect, onSelect);
        ChapterTest::TearDown();
    }

    // The chapter-0 start object as the template has it, with `boxes` boxes and `points` path points.
    Opening Build(int boxes, int points) {
        Opening o;
        o.start = &world.CreateObject("Start Chapter 0");
        // The start stays inactive while its children and fields are filled in, so its script
        // first runs with the picker and cut panel already assigned.
        o.start->SetActive(false);
        auto& character = world.CreateObject("Character");
        character.SetActive(false);
        o.character = &character.AddComponent<MainCharacterController>();

        auto& pickerGo = world.CreateObject("Select Char", &o.start->transform());
        pickerGo.AddComponent<CanvasGroup>();
        pickerGo.AddComponent<AnimationFade>()._showOnCreate = false;
        auto& list = world.CreateObject("List", &pickerGo.transform()).AddComponent<CircularScrollingList>();
        for (int i = 0; i < boxes; ++i) {
            auto& box = world.CreateObject("Box " + std::to_string(i), &list.transform()).AddComponent<ListBox>();
            // The ID equals the creation index, which lets Pick name a box by number.
            box.listBoxID = i;
            box.list = &list;
        }
        auto& select = world.CreateObject("Select", &pickerGo.transform()).AddComponent<Button>();
        pickerGo.SetActive(false);
        o.picker = &pickerGo.AddComponent<SelectChar>();
        o.picker->circularScrollingList = &list;
        o.picker->select = &select;

        auto& cutGo = world.CreateObject("Create Char", &o.start->transform());
        cutGo.AddComponent<CanvasGroup>();
        cutGo.AddComponent<AnimationFade>()._showOnCreate = false;
        // The panel is off by its own flag, not just through its inactive parent, so a later
        // activeSelf of true proves that something switched it on.
        cutGo.SetActive(false);
        o.cutPanel = &cutGo.AddComponent<CreateChar>();
        o.cutPanel->startTutPos = {0, -2, 0};
        auto& animGo = world.CreateObject("Anim Cut", &cutGo.transform());
        o.cut = &animGo.AddComponent<AnimCut>();
        o.cutPanel->animCut = o.cut;
        o.cut->character = o.character;
        auto blade = [&](const char* name) {
            auto& go = world.CreateObject(name, &animGo.transform());
            go.SetActive(false);
            return &go.AddComponent<SpriteRenderer>();
        };
        o.cut->cut0 = blade("Cut 0");
        o.cut->cut1 = blade("Cut 1");
        o.cut->contCharacter = &world.CreateObject("Paper", &animGo.transform()).AddComponent<SpriteRenderer>();
        o.cut->contEndPos = {0, -12, 0};
        o.cut->cut = &world.CreateObject("Scissors", &animGo.transform()).transform();
        // Movement and rotation share one transform here, so the scissors turn on the same object
        // whose position the tests read.
        o.cut->cutRotate = o.cut->cut;
        for (int i = 0; i < points; ++i) {
            auto& p = world.CreateObject("Point " + std::to_string(i), &animGo.transform());
            // The points zigzag to the right and turn 10 degrees more at each step: point 0 is at
            // (0, 0), point 1 at (1, 1) with 10 degrees, point 2 at (2, 0) with 20.
            p.transform().position({static_cast<float>(i), static_cast<float>(i % 2), 0});
            p.transform().localEulerAngles({0, 0, static_cast<float>(10 * i)});
            o.cut->transformsMove.push_back(&p.transform());
            o.path.push_back(&p.transform());
        }
        o.cut->chatPos = {0, 3, 0};

        o.script = &o.start->AddComponent<StartChapterState0>();
        o.script->selectChar = o.picker;
        o.script->createChar = o.cutPanel;
        o.start->SetActive(true);
        world.Step();
        return o;
    }
    // Centres the box by ID and invokes the click directly. No frame is stepped, so whatever a
    // test sees right afterwards happened inside the press itself.
    void Pick(Opening& o, int box) {
        o.picker->circularScrollingList->SelectContentID(box, false);
        o.picker->select->onClick.Invoke();
    }
    void PressTapAnywhere() {
        EventManager::TriggerEvent(GameEvents::NextStep);
        TutorialManager::Instance().Stop();
    }
};

}  // namespace

TEST_F(Chapter0Test, TheCentredBoxStoresItsCharacterAndReportsTheBox) {
    const struct {
        // Boxes 0 and 1 store characters 1 and 0, and box 2 stores 2. Box 3 has no character of
        // its own: it keeps what was saved, shown with 2 and then 1, yet is still reported as 3.
        // In the first three rows the saved value differs from the expected one, so a press that
        // stored nothing would fail.
        int box, stored, character;
    } cases[] = {{0, 0, 1}, {1, 2, 0}, {2, 0, 2}, {3, 2, 2}, {3, 1, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " stored " << c.stored);
        selected.clear();
        Save().userData.CharacterId = c.stored;
        Opening o = Build(4, 2);
        Pick(o, c.box);
        EXPECT_EQ(Save().userData.CharacterId, c.character);
        EXPECT_EQ(selected, std::vector<int>{c.box});
        EXPECT_TRUE(o.cutPanel->gameObject().activeSelf());  // the NextStep reached the start script
        // The next pass builds a new scene, and a start left alive would hear its NextStep as
        // well. The character needs its own call because it is not a child of the start.
        Object::DestroyImmediate(o.start);
        Object::DestroyImmediate(&o.character->gameObject());
    }
}

TEST_F(Chapter0Test, ASecondPressOfSelectDoesNothing) {
    Opening o = Build(3, 2);
    Pick(o, 2);
    // Box 0 would store character 1 and log a second NextStep, so the checks below tell the two
    // presses apart.
    Pick(o, 0);
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(Save().userData.CharacterId, 2);
    EXPECT_EQ(bus.Count("NextStep"), 1);
}

TEST_F(Chapter0Test, TheCutPanelStartsTheFrameAfterThePressWithTheCharacterJustStored) {
    Opening o = Build(3, 2);
    Pick(o, 0);
    EXPECT_FALSE(o.character->gameObject().activeSelf());
    EXPECT_EQ(bus.Count("OnTutBtn"), 0);
    world.Step();
    EXPECT_TRUE(o.character->gameObject().activeSelf());
    EXPECT_EQ(o.character->charId, 1);
    EXPECT_EQ(bus.Count("OnTutBtn"), 1);
}

TEST_F(Chapter0Test, ACutOfNPointsEndsNTimesAFifthOfASecondAfterTheTapThenTwoLinesAndDressUpWithoutAFlash) {
    // Without a flash scene the count of zero at the end would prove nothing.
    ASSERT_TRUE(FlashScene::Instance()) << "a flash could play";
    struct FlashCount {
        int flashes = 0;
        Delegate<void()> seen{this, [this] { ++flashes; }};
        // Registration is tied to the object's lifetime, so the handler is removed even when a
        // failed assertion leaves the test early.
        FlashCount() { FlashScene::OnLoadComplete.Add(seen); }
        ~FlashCount() { FlashScene::OnLoadComplete.Remove(seen); }
    } flash;
    for (int n : {0, 3, 12}) {
        SCOPED_TRACE(n);
        // The counts below are totals for one pass, so both logs start empty.
        channels.calls.clear();
        bus.lines.clear();
        Opening o = Build(3, n);
        Pick(o, 2);
        // The panel starts a frame after the press, so the tap has to wait for this step.
        world.Step();
        PressTapAnywhere();
        const double tapped = Time::unscaledTimeAsDouble();
        world.RunUntil([&] { return channels.Count("stop others-11") > 0; }, 2000);
        const double stopped = Time::unscaledTimeAsDouble();
        EXPECT_EQ(channels.Count("sound others-11 loop"), 1);
        // Each point takes 0.2 s: no points end at once, 3 take 0.6 s and 12 take 2.4 s, give or
        // take two frames.
        EXPECT_NEAR(stopped - tapped, n * 0.2, 2 * TestWorld::kFrame);
        // With no points the path is empty and has no last element to compare with.
        if (n > 0) {
            EXPECT_NEAR(o.cut->cut->position().x, o.path.back()->position().x, 1e-3);
        }
        // The paper starts to fall in the same moment.
        world.Step();
        EXPECT_LT(o.cut->contCharacter->color.a, 1);
        EXPECT_EQ(bus.Count("DressUp"), 0);
        world.RunUntil([&] { return bus.Count("DressUp") > 0; }, 600);
        EXPECT_EQ(bus.Count("DressUp"), 1);
        // No flash: the last bubble closed and DressUp followed at once; the blades' swing is over.
        EXPECT_FALSE(Tweens::IsTweening(&o.cut->cut0->transform()));
        world.RunSeconds(2.5);  // a flash to the dress-up would have ended by now
        EXPECT_EQ(flash.flashes, 0);
        Object::DestroyImmediate(o.start);
        Object::DestroyImmediate(&o.character->gameObject());
    }
}

TEST_F(Chapter0Test, SwitchingTheStartOffDropsItsPendingHandler) {
    Opening o = Build(3, 2);
    o.start->SetActive(false);
    EventManager::TriggerEvent(GameEvents::NextStep);
    // activeSelf is needed here: under the switched-off start, activeInHierarchy would be false
    // whether or not the handler had run.
    EXPECT_FALSE(o.cutPanel->gameObject().activeSelf());
}
