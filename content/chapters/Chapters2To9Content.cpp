/*
 * Builds the scenery and state objects of chapters 2 to 9 from shared prop helpers, one function
 * for each chapter. Each function adds a story state to the frame it is given, and chapters 2, 5,
 * 6, 7 and 9 add a start state before it. Props are parented under a state, then pointers and
 * positions are written into that state's public fields. A unit is 100 pixels, so the 1080-wide
 * backdrop ends at x 5.4 on either side. RegisterChapters2To9 ties each function to its chapter
 * number.
 */
#include "content/chapters/ChapterFrame.h"
#include "content/chapters/minigames/MinigameContent.h"
#include "content/chapters/PropBuilders.h"
#include "content/chapters/StoryChaptersContent.h"
#include "engine/fx/ParticleSystem.h"
#include "game/chapters/Chapter2Scripts.h"
#include "game/chapters/Chapter3Scripts.h"
#include "game/chapters/Chapter4Scripts.h"
#include "game/chapters/Chapter5Scripts.h"
#include "game/chapters/Chapter6Scripts.h"
#include "game/chapters/Chapter8Scripts.h"
#include "game/chapters/Chapter9Scripts.h"
#include "game/chapters/minigames/MiniGame5.h"
#include "game/dressup/MainCharacterController.h"
#include "game/presentation/AnimationObject.h"

namespace content::chapters {
namespace {

// Some states take the character's controller and others its transform; this serves the latter. It
// dereferences f.character, so the frame must already have one.
engine::Transform& CharacterOf(ChapterFrame& f) { return f.character->transform(); }

void Chapter2(ChapterFrame& f) {
    auto& start = f.AddStart<StartChapterState2>();
    Backdrop(start.transform(), "bg_ch2_home");
    start.characterController = f.character;
    start.chatPos = kChatOverHeroine;

    auto& story = f.AddStory<StoryState2>();
    auto& step1 = Group(story.transform(), "Step 1");
    Backdrop(step1.transform(), "bg_ch2_hall");
    // The draw orders stack the doorway: backdrop -20, Alex -2, the face -1, door 0. At scale 0.3
    // Alex is 0.9 by 2.1 units and fits inside the door's 2.6 by 5.2, so the door covers the
    // figure while it is in place.
    auto& door = PropT(step1.transform(), "Door", "ch2_door", {260, 520}, {3.3f, 0.6f, 0}, 0);
    auto& alex = Prop(step1.transform(), "Alex", "char_alex", {300, 700}, {3.3f, 0.4f, 0}, -2);
    alex.transform().localScale(engine::Vector3::one() * 0.3f);
    // As a child the face inherits the 0.3 scale: local y 2.3 puts it 0.69 above Alex's origin,
    // and it follows when Alex moves or grows.
    Prop(alex.transform(), "Alex Face", "char_alex_face", {160, 160}, {0, 2.3f, 0}, -1);
    auto& letter = Prop(step1.transform(), "Letter", "ch2_letter_torn", {300, 220}, {-0.4f, -4.2f, 0});
    auto& step2 = content::BuildMiniGame2(&story.transform());
    step2.SetActive(false);

    story.mainCharacterController = f.character;
    story.letter = &letter;
    // Loaded at the torn letter's 300 x 220, so swapping the sprite leaves the size on screen
    // unchanged.
    story.doneLetter = engine::Sprite::Load("ch2_letter_mended", {300, 220});
    story.alex = &alex.transform();
    story.door = &door;
    story.step1 = &step1;
    story.step2 = &step2;
    story.charPos = {-2.2f, -0.9f, 0};
    story.letterPos = {0.6f, -4.6f, 0};
    story.alexPos = {2.2f, -0.7f, 0};
    story.stopTut = {0.6f, -4.6f, 0};
    story.chatPos = {{-1.9f, 3.3f, 0}, {2.2f, 1.8f, 0}};  // over the heroine, over Alex (at half size)
}

void Chapter3(ChapterFrame& f) {
    auto& story = f.AddStory<StoryState3>();
    Backdrop(story.transform(), "bg_ch3_park");
    // Adam is already in the scene; only Vera walks in.
    auto& adam = PropT(story.transform(), "Adam", "char_adam", {300, 700}, {1.6f, -0.8f, 0});
    // At 0.9 Adam is 6.3 units tall instead of 7, so the chat point over him is at y 3.0 and not
    // the 3.4 that ChatOverFriendAt gives for an unscaled friend.
    adam.localScale(engine::Vector3::one() * 0.9f);
    // Vera waits outside the picture: she is 3 units wide, so at x 9 her left edge is at 7.5,
    // beyond the backdrop's 5.4. veraPos has the same y, which keeps her path level.
    auto& vera = PropT(story.transform(), "Vera", "char_vera", {300, 700}, {9, -0.8f, 0});
    story.mainCharacterController = f.character;
    story.adam = &adam;
    story.vera = &vera;
    // Over the heroine as she first stops, and after her few more steps; over Adam; over Vera.
    story.chatPos = {{-3.2f, 3.0f, 0}, {-2.0f, 3.0f, 0}, {1.1f, 3.0f, 0}, {3.2f, 3.4f, 0}};
    story.veraPos = {3.4f, -0.8f, 0};
}

void Chapter4(ChapterFrame& f) {
    auto& story = f.AddStory<StoryState4>();
    Backdrop(story.transform(), "bg_ch4_street_rain");
    auto& cat = PropT(story.transform(), "Cat", "ch4_cat", {220, 180}, {3.6f, -4.6f, 0});
    auto& alex = PropT(story.transform(), "Alex", "char_alex", {300, 700}, {9, -0.8f, 0});
    // The caption is a sibling of the cat, 1.7 units above it, so moving or scaling the cat does
    // not carry it along.
    auto& caption = engine::GameObject::Create("Cat Caption", &story.transform());
    caption.transform().localPosition({3.6f, -2.9f, 0});
    auto& captionSprite = caption.AddComponent<engine::SpriteRenderer>();
    captionSprite.sprite = engine::Sprite::Load("ch4_cat_caption", {300, 120});
    captionSprite.sortingOrder = kPropOrder + 1;
    auto& captionAnim = caption.AddComponent<AnimationScale>();
    auto& rainGo = engine::GameObject::Create("Rain", &story.transform());
    // The backdrop's top edge is at y 9.6, so the emitter sits just outside the picture.
    rainGo.transform().localPosition({0, 10, 0});
    auto& rain = rainGo.AddComponent<engine::ParticleSystem>();
    rainGo.SetActive(false);

    story.chatPos = {{-1.9f, 2.2f, 0}, ChatOverFriendAt(2.4f)};  // over the heroine, over Alex
    // Both tutorial points are the cat's own starting place; if the cat moves, they have to move
    // with it.
    story.tutPos = {{3.6f, -4.6f, 0}, {3.6f, -4.6f, 0}};
    story.charPos = {-2.2f, -0.9f, 0};
    story.alexPos = {2.4f, 0, 0};
    story.catPos = {0.6f, 0, 0};
    story.mainCharacterController = f.character;
    story.alex = &alex;
    story.cat = &cat;
    story.catText = &captionAnim;
    story.rain = &rain;
}

void Chapter5(ChapterFrame& f) {
    auto& start = f.AddStart<StartChapterState5>();
    // The group hangs under the start, but the story uses it as well, through its step0.
    auto& step1 = Group(start.transform(), "Step 1");
    Backdrop(step1.transform(), "bg_ch5_garden");
    // Alex is with her, as the day she found the cat.
    PropT(step1.transform(), "Alex", "char_alex", {300, 700}, {2.8f, -0.8f, 0});
    auto& step2 = content::BuildMiniGame5(&start.transform());
    step2.SetActive(false);
    // One cat for the whole chapter: the one the minigame cares for, seen hurt before it and
    // cured after it. It waits at the side until the minigame places it.
    auto& cat = *step2.GetComponent<MiniGame5>()->cat;
    // The cat hangs on the start itself, not on step1 or step2, so switching either group off does
    // not hide it. This has to come after BuildMiniGame5, which creates the cat under step2.
    cat.SetParent(&start.transform(), false);
    cat.localPosition({-2.6f, -4.4f, 0});
    start.characterController = f.character;
    start.chatPos = {{-0.65f, 4.1f, 0}, ChatOverFriendAt(2.8f)};  // over the heroine, over Alex
    start.step1 = &step1;
    start.step2 = &step2;
    start.cat = &cat;

    auto& story = f.AddStory<Story5>();
    // The story has no props of its own: its scene and its cat both live under the start object,
    // so that object has to stay active while they are to be seen.
    story.step0 = &step1;
    story.cat = &cat.gameObject();
    story.character = &CharacterOf(f);
    story.chatPos = {{-1.3f, 4.3f, 0}, ChatOverFriendAt(2.8f)};
}

void Chapter6(ChapterFrame& f) {
    auto& start = f.AddStart<StartChapterState6>();
    Backdrop(start.transform(), "bg_ch6_school");
    auto& vera = PropT(start.transform(), "Vera", "char_vera", {300, 700}, {9, -0.8f, 0});
    // Alex waits with her at the school gate.
    PropT(start.transform(), "Alex", "char_alex", {300, 700}, {-3.4f, -0.8f, 0});
    start.characterController = f.character;
    // The points carry no speaker's name, so their order matters, and here a friend comes first.
    // Alex stands at x -3.4, but the point stops at -3.2, the furthest a tail may go from the
    // middle.
    start.chatPos = {ChatOverFriendAt(-3.2f), {0, 6.2f, 0}, ChatOverFriendAt(3.0f)};  // Alex, the heroine, Vera
    start.vera = &vera;
    start.veraPos = {2.6f, -0.8f, 0};

    auto& story = f.AddStory<StoryState6>();
    Backdrop(story.transform(), "bg_ch6_party");
    // A second Vera object, standing exactly where the start's veraPos puts the first, so she does
    // not jump when the story takes over.
    PropT(story.transform(), "Vera", "char_vera", {300, 700}, {2.6f, -0.8f, 0});
    // Starts switched off; at order 22 it draws over both friends, who have the default 20.
    auto& angry = PropT(story.transform(), "Angry", "ch6_angry_mark", {120, 120}, {3.4f, 2.6f, 0}, kPropOrder + 2, false);
    // Adam pays the compliment; Vera watches it.
    PropT(story.transform(), "Adam", "char_adam", {300, 700}, {0.2f, -0.8f, 0});
    story.character = &CharacterOf(f);
    story.chatPos = {ChatOverFriendAt(0.1f), {-2.4f, 3.3f, 0}, ChatOverFriendAt(3.0f)};  // Adam, the heroine, Vera
    story.angry = &angry.gameObject();
}

// Nobody waits outside the picture in this chapter, so neither state is given a place to bring a
// friend to.
void Chapter7(ChapterFrame& f) {
    auto& start = f.AddStart<StartChapterState7>();
    Backdrop(start.transform(), "bg_ch7_bedroom");
    start.characterController = f.character;
    start.chatPos = {{-1.7f, 5.8f, 0}, {-1.3f, 5.8f, 0}};  // she is alone: both over her

    auto& story = f.AddStory<StoryState7>();
    Backdrop(story.transform(), "bg_ch7_cafe");
    PropT(story.transform(), "Adam", "char_adam", {300, 700}, {2.4f, -0.8f, 0});
    story.character = &CharacterOf(f);
    story.chatPos = {{-1.7f, 3.9f, 0}, ChatOverFriendAt(2.4f)};  // over the heroine, over Adam
}

void Chapter8(ChapterFrame& f) {
    auto& story = f.AddStory<StorySate8>();
    auto& step1 = Group(story.transform(), "Step 1");
    Backdrop(step1.transform(), "bg_ch8_icecream_shop");
    auto& adam = PropT(step1.transform(), "Adam", "char_adam", {300, 700}, {2.6f, -0.76f, 0});
    // Alex waits beyond the left edge. No target place is passed for this entrance, so the later
    // chat point at x -2.9 has to agree with where the state brings Alex.
    auto& alex = PropT(step1.transform(), "Alex", "char_alex", {300, 700}, {-9, -0.76f, 0});
    auto& step2 = content::BuildMinigame8(&story.transform());
    step2.SetActive(false);
    // She holds the ice cream she builds, and keeps it when the story goes on: the story stands
    // her at 0.55 in the character holder (0.85), so this draws it at 0.8 beside her hands.
    if (auto* iceCream = step2.transform().Find(kIceCreamName)) {
        // Once out of step2 the ice cream no longer shows and hides with that group but goes with
        // the character. If no child has the name, the chapter is built without this step.
        iceCream->SetParent(&CharacterOf(f), false);
        // The parents' scales shrink the offset too: 1.3 x 0.55 x 0.85 is about 0.61 units to the
        // right.
        iceCream->localPosition({1.3f, 2.12f, 0});
        iceCream->localScale(engine::Vector3::one() * 1.71f);
    }
    story.character = &CharacterOf(f);
    story.adam = &adam;
    story.alex = &alex;
    // Before the ice cream: the heroine, Adam; after it: the heroine in the middle, Alex, Adam.
    story.chatPos = {{-0.9f, 3.5f, 0}, ChatOverFriendAt(2.6f), {0, 3.5f, 0}, ChatOverFriendAt(-2.9f),
                     ChatOverFriendAt(2.8f)};
    story.step1 = &step1;
    story.step2 = &step2;
}

void Chapter9(ChapterFrame& f) {
    auto& start = f.AddStart<StartChapterState9>();
    auto& step0 = Group(start.transform(), "Step 0");
    Backdrop(step0.transform(), "bg_ch9_doorway");
    // Order 0 puts the door in front of the backdrop but below the range for props in front of the
    // character; the letter keeps the default 20 and lies in front.
    auto& door = PropT(step0.transform(), "Door", "ch9_sliding_door", {300, 620}, {0.6f, 0.4f, 0}, 0);
    auto& letter = PropT(step0.transform(), "Letter", "ch9_letter", {220, 160}, {2.4f, -4.8f, 0});
    // The opened letter is a full-screen backdrop with the same order as the doorway's, so the two
    // steps are meant to take turns and this one starts off.
    auto& step1 = Group(start.transform(), "Step 1", false);
    Backdrop(step1.transform(), "ch9_letter_open");
    start.characterController = f.character;
    start.door = &door;
    start.letter = &letter;
    start.step0 = &step0.transform();
    start.step1 = &step1.transform();

    auto& story = f.AddStory<StoryState9>();
    Backdrop(story.transform(), "bg_ch9_living_room");
    auto& adam = PropT(story.transform(), "Adam", "char_adam", {300, 700}, {9, -0.8f, 0});
    story.chatPos = {{-2.2f, 5.1f, 0}, ChatOverFriendAt(2.4f)};  // over the heroine, over Adam
    story.adamPos = {2.4f, -0.8f, 0};
    story.charPos = {-2.2f, 0.65f, 0};
    story.character = &CharacterOf(f);
    story.adam = &adam;
}

}  // namespace

// A chapter added to this range needs both a builder above and a line here with its number.
void RegisterChapters2To9() {
    RegisterChapterTemplate(2, Chapter2);
    RegisterChapterTemplate(3, Chapter3);
    RegisterChapterTemplate(4, Chapter4);
    RegisterChapterTemplate(5, Chapter5);
    RegisterChapterTemplate(6, Chapter6);
    RegisterChapterTemplate(7, Chapter7);
    RegisterChapterTemplate(8, Chapter8);
    RegisterChapterTemplate(9, Chapter9);
}

}  // namespace content::chapters
