/*
 * Fills in the start and story objects of chapters 10 to 19 on top of the shared chapter frame.
 * Each chapter function adds its scripts through the frame, which also links them to the chapter's
 * state machine, then builds backdrops and props under them and stores the resulting pointers and
 * positions in the scripts' fields. The functions run when a template is instantiated, after the
 * frame has made the character they refer to. Entries in the position lists are told apart only by
 * index, so their order is part of the contract with the scripts.
 */
#include <string>

#include "content/chapters/ChapterFrame.h"
#include "content/chapters/minigames/MinigameContent.h"
#include "content/chapters/PropBuilders.h"
#include "content/chapters/StoryChaptersContent.h"
#include "engine/render/SpriteMask.h"
#include "game/chapters/Chapter10Scripts.h"
#include "game/chapters/Chapter11Scripts.h"
#include "game/chapters/Chapter12Scripts.h"
#include "game/chapters/Chapter13Scripts.h"
#include "game/chapters/Chapter15Scripts.h"
#include "game/chapters/Chapter16To19Scripts.h"
#include "game/chapters/PhoneIntro.h"
#include "game/dressup/MainCharacterController.h"

namespace content::chapters {
namespace {

// Some scripts hold the character's transform and others its MainCharacterController; this serves
// the first kind. It needs f.character to be set, which BuildChapterFrame does before a chapter
// function runs.
engine::Transform& CharacterOf(ChapterFrame& f) { return f.character->transform(); }

// The phone of the message intro, off screen to the side it slides in from.
template <class Intro>
void PhoneStart(ChapterFrame& f, const std::string& backdrop, float offX) {
    // Intro has to derive from StartChapterStateController, since AddStart passes it to SetStart,
    // and must have the phone, message and startTutPos fields filled below.
    auto& start = f.AddStart<Intro>();
    Backdrop(start.transform(), backdrop);
    auto& phone = PropT(start.transform(), "Phone", "phone_body", {420, 820}, {offX, 0.6f, 0}, kPropOrder);
    auto& time = Prop(phone, "Time", "phone_time", {300, 120}, {0, 1.8f, 0}, kPropOrder + 1);
    // The group and both messages start inactive, so a message appears only when the group and
    // that message are both switched on. The time label is a direct child of the phone and does
    // not depend on the group.
    auto& messaging = Group(phone, "Messaging", false);
    auto& mess1 = Prop(messaging.transform(), "Message 1", "phone_message_1", {340, 140}, {0, 1.2f, 0}, kPropOrder + 1, false);
    auto& mess2 = Prop(messaging.transform(), "Message 2", "phone_message_2", {340, 140}, {0, -0.4f, 0}, kPropOrder + 1, false);
    start.characterController = f.character;
    start.phone = &phone;
    start.messaging = &messaging;
    start.time = &time.gameObject();
    start.mess1 = &mess1.gameObject();
    start.mess2 = &mess2.gameObject();
    // The target keeps the side the phone comes from and its height: offX 9 gives x 2.5, offX -9
    // gives x -2.5. The slide is therefore purely horizontal and stops short of the centre.
    start.startTutPos = {offX > 0 ? 2.5f : -2.5f, 0.6f, 0};
}

// A background mask the character's slots show inside when masking is on.
void BackgroundMask(engine::Transform& parent, const std::string& sprite) {
    // The mask is a child of the object passed in, so it is switched off together with it. A
    // character still masked at that point would have no background mask from here to show inside.
    auto& go = engine::GameObject::Create("Background Mask", &parent);
    go.AddComponent<engine::SpriteMask>().sprite = engine::Sprite::Load(sprite, {1080, 1500});
}

void Chapter10(ChapterFrame& f) {
    PhoneStart<StartChapterState10>(f, "bg_ch10_bedroom", 9);
    auto& story = f.AddStory<StoryState10>();
    Backdrop(story.transform(), "bg_ch10_park");
    auto& adam = PropT(story.transform(), "Adam", "char_adam", {300, 700}, {9, -0.7f, 0});
    story.chatPos = {{-2.55f, 3.8f, 0}, {2.4f, 3.5f, 0}};  // over the heroine, over Adam
    // Same height as Adam's starting place at x 9, so going from one to the other changes only x.
    // It also matches the x of his chat position.
    story.adamLex = {2.4f, -0.7f, 0};
    story.character = &CharacterOf(f);
    story.adam = &adam;
}

// No start script is added here, so f.start stays null and the chapter's own content begins with
// the story object. The story has two sets, the kitchen in step 0 and the dining room in step 1,
// and step 1 is built inactive so that they do not overlap.
void Chapter11(ChapterFrame& f) {
    auto& story = f.AddStory<StoryState11>();
    auto& step0 = Group(story.transform(), "Step 0");
    Backdrop(step0.transform(), "bg_ch11_kitchen");
    PropT(step0.transform(), "Pan", "ch11_pan", {520, 260}, {-2.6f, -3.4f, 0}, kPropOrder - 1);
    auto& salt = PropT(step0.transform(), "Salt", "ch11_salt", {120, 200}, {2.2f, -1.0f, 0});
    auto& pepper = PropT(step0.transform(), "Pepper", "ch11_pepper", {120, 200}, {3.4f, -1.0f, 0});
    auto& oil = PropT(step0.transform(), "Oil", "ch11_oil", {140, 320}, {4.2f, -3.2f, 0});
    // No story field is set to the drop or the splash, nor to the seasoning and egg parts below;
    // the story receives only their parent's transform. Take care when renaming, reordering or
    // reparenting these children.
    Prop(oil, "Oil Drop", "ch11_oil_drop", {60, 80}, {0, 0.2f, 0}, kPropOrder + 1);
    Prop(oil, "Oil Splash", "ch11_oil_splash", {120, 80}, {0, 0.3f, 0}, kPropOrder + 1);
    auto& meat = PropT(step0.transform(), "Meat", "ch11_meat", {260, 180}, {2.6f, -5.6f, 0});
    // The seasoning is hidden by zero alpha instead of being switched off, so it becomes visible
    // by raising the alpha, without activating anything.
    Prop(meat, "Seasoning", "ch11_seasoning", {240, 160}, {0, 0, 0}, kPropOrder + 1).color.a = 0;
    auto& garlic = PropT(step0.transform(), "Garlic", "ch11_garlic", {100, 100}, {0.2f, -7.0f, 0});
    auto& vegetable = PropT(step0.transform(), "Vegetable", "ch11_carrot", {160, 100}, {1.4f, -7.0f, 0});
    auto& vegetable1 = PropT(step0.transform(), "Vegetable 1", "ch11_pepper_slice", {120, 100}, {2.6f, -7.0f, 0});
    auto& potato = PropT(step0.transform(), "Potato", "ch11_potato", {130, 110}, {3.8f, -7.0f, 0});
    auto& egg = PropT(step0.transform(), "Egg", "ch11_egg", {120, 150}, {-4.2f, -1.0f, 0});
    Prop(egg, "Shell Left", "ch11_shell_left", {70, 120}, {-0.3f, 0, 0}, kPropOrder + 1);
    Prop(egg, "Shell Right", "ch11_shell_right", {70, 120}, {0.3f, 0, 0}, kPropOrder + 1);
    // One order below the two shell halves, so they cover the yolk wherever they overlap it.
    Prop(egg, "Yolk", "ch11_yolk", {100, 100}, {0, 0, 0}, kPropOrder);

    auto& step1 = Group(story.transform(), "Step 1", false);
    Backdrop(step1.transform(), "bg_ch11_dining");
    auto& alex = PropT(step1.transform(), "Alex", "char_alex", {300, 700}, {9, 0.95f, 0});
    // He first stops at x 4.42, near the window's edge: drawn left of where he stands, he shows
    // whole; drawn behind Alex and the heroine, neither is hidden by him when they stand close.
    auto& adam = PropT(step1.transform(), "Adam", "char_adam", {300, 700}, {11, 0.95f, 0}, -1);
    // Replaces the sprite with one whose pivot is off centre. At 0.68 of a 300 wide image, 204
    // lies left of his position and 96 right of it, instead of 150 on either side.
    adam.GetComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Load("char_adam", {300, 700}, {0.68f, 0.5f});
    auto& basket = PropT(step1.transform(), "Basket", "ch11_basket", {300, 220}, {0.4f, -3.8f, 0}, kPropOrder, false);
    // The basket takes index 0, so the three foods are at 1 to 3, while their itemPos entries run
    // from 0 to 2. The food made in pass k is basketItem[k + 1], and that pass adds itemPos[k], at
    // x -2, 0 or 2.
    story.basketItem = {&basket};
    const char* fruits[] = {"ch11_apple", "ch11_orange", "ch11_bread"};
    for (int k = 0; k < 3; ++k) {
        story.basketItem.push_back(&PropT(step1.transform(), "Basket Item " + std::to_string(k + 1), fruits[k],
                                          {110, 110}, {0.4f, -3.6f, 0}, kPropOrder + 1));
        story.itemPos.push_back({-2.0f + 2.0f * k, -6.2f, 0});
    }

    story.character = &CharacterOf(f);
    story.adam = &adam;
    story.alex = &alex;
    story.step0 = &step0.transform();
    story.step1 = &step1.transform();
    story.salt = &salt;
    story.pepper = &pepper;
    story.oil = &oil;
    story.meat = &meat;
    story.garlic = &garlic;
    story.vegetable = &vegetable;
    story.vegetable1 = &vegetable1;
    story.egg = &egg;
    story.potato = &potato;
    // The second entry of the salt, pepper and oil lists repeats the place where that prop was
    // created above. If one of these props is moved, change both, or the list no longer holds its
    // resting place.
    story.saltPos = {{-2.8f, -1.6f, 0}, {2.2f, -1.0f, 0}, {-2.4f, -1.9f, 0}};
    story.pepperPos = {{-2.0f, -1.6f, 0}, {3.4f, -1.0f, 0}, {-1.6f, -1.9f, 0}};
    story.oilPos = {{-1.6f, -2.0f, 0}, {4.2f, -3.2f, 0}};
    story.meatPos = {{-2.6f, -3.3f, 0}};
    story.eggPos = {{-2.4f, -2.2f, 0}};
    story.vegetablePos = {{-3.4f, -3.2f, 0}, {-2.9f, -3.5f, 0}, {-2.3f, -3.2f, 0}, {-1.8f, -3.5f, 0}};
    // At the door: the heroine, Alex in front of Adam; at the table: the heroine in the middle,
    // Alex, Adam.
    story.chatPos = {{-2.7f, 4.6f, 0}, {2.2f, 5.0f, 0}, {0, 4.6f, 0}, {-2.24f, 5.0f, 0}, {2.32f, 5.0f, 0}};
}

void Chapter12(ChapterFrame& f) {
    auto& start = f.AddStart<StartChapter12>();
    Backdrop(start.transform(), "bg_ch12_bedroom");
    // This start script takes the character's transform, unlike those of chapters 14, 15, 17 and
    // 19, which take the controller.
    start.character = &CharacterOf(f);
    start.chatPos = {kChatOverHeroine, kChatOverHeroineRight};

    auto& story = f.AddStory<StoryState12>();
    Backdrop(story.transform(), "bg_ch12_fair");
    auto& alex = PropT(story.transform(), "Alex", "char_alex", {300, 700}, {9, -0.68f, 0});
    auto& flower = PropT(story.transform(), "Flower", "ch12_flower", {160, 260}, {0.4f, -4.6f, 0});
    story.character = &CharacterOf(f);
    story.alex = &alex;
    story.flower = &flower;
    const char* colours[] = {"ch12_balloon_red", "ch12_balloon_blue", "ch12_balloon_yellow", "ch12_balloon_green"};
    for (int i = 0; i < 4; ++i) {
        // Balloons are 0.8 apart and alternate in height: (-1.2, 3.2), (-0.4, 3.5), (0.4, 3.2),
        // (1.2, 3.5). The loop bound must match the length of the colours array.
        story.balloon.push_back(&PropT(story.transform(), "Balloon " + std::to_string(i), colours[i], {140, 180},
                                       {-1.2f + 0.8f * i, 3.2f + 0.3f * (i % 2), 0}));
    }
    story.chatPos = {{-2.05f, 3.2f, 0}, {2.6f, 3.5f, 0}};  // over the heroine, over Alex
}

void Chapter13(ChapterFrame& f) {
    PhoneStart<StartChapter13>(f, "bg_ch13_bedroom", -9);
    auto& story = f.AddStory<StoryState13>();
    Backdrop(story.transform(), "bg_ch13_party");
    auto& adam = PropT(story.transform(), "Adam", "char_adam", {300, 700}, {9, 0.34f, 0});
    auto& vera = PropT(story.transform(), "Vera", "char_vera", {300, 700}, {2.8f, 0, 0});
    auto& maskVera1 = Prop(vera, "Vera Face Smile", "char_vera_face_smile", {160, 160}, {0, 2.3f, 0}, kPropOrder + 1);
    // Shares its place and order with the smile and is created off. The two faces are meant to be
    // swapped: with both on, they would overlap at the same depth.
    auto& maskVera2 = Prop(vera, "Vera Face Shock", "char_vera_face_shock", {160, 160}, {0, 2.3f, 0}, kPropOrder + 1, false);
    auto& flash = PropT(story.transform(), "Photo Flash", "ch13_flash", {1080, 1920}, {0, 0, 0}, kPropOrder + 10, false);
    auto& dust = PropT(story.transform(), "Dust", "ch13_dust", {360, 200}, {-0.9f, -3.4f, 0}, kPropOrder + 2, false);
    for (int i = 0; i < 4; ++i) {
        // Index 0 is the whole cake at (0.4, -1.2). Indices 1 to 3 are pieces lying lower, at y
        // -3.6 and x 0.7, 1.0 and 1.3.
        story.cake.push_back(&PropT(story.transform(), i == 0 ? "Cake" : "Cake Piece " + std::to_string(i),
                                    i == 0 ? "ch13_cake" : "ch13_cake_piece", i == 0 ? engine::Vector2{220, 200} : engine::Vector2{80, 60},
                                    {0.4f + 0.3f * i, i == 0 ? -1.2f : -3.6f, 0}));
    }
    // The character's face for the party, one per character; the template shows none.
    for (int id = 0; id < 3; ++id) {
        // The faces are children of the character, not of the story, so they move and scale with
        // the character, and switching the story off does not hide them. They are pushed in id
        // order, which makes the id the index into maskChars.
        story.maskChars.push_back(&Prop(CharacterOf(f), "Party Face " + std::to_string(id),
                                        "char_face_party_" + std::to_string(id), {200, 200}, {0, 7.4f, 0}, 12, false)
                                       .gameObject());
    }
    story.adam = &adam;
    story.character = &CharacterOf(f);
    story.flash = &flash;
    story.dust = &dust;
    // Over the heroine, over Vera the host, over Adam once he has come in.
    story.chatPos = {{-1.86f, 4.7f, 0}, {2.8f, 4.1f, 0}, {-1.1f, 4.5f, 0}};
    story.maskVera1 = &maskVera1.gameObject();
    story.maskVera2 = &maskVera2.gameObject();
}

void Chapter14(ChapterFrame& f) {
    auto& start = f.AddStart<StartChapter14>();
    Backdrop(start.transform(), "bg_ch14_street");
    start.character = f.character;
    start.chatPos = {kChatOverHeroine, kChatOverHeroineRight};

    auto& story = f.AddStory<StoryState14>();
    Backdrop(story.transform(), "bg_ch14_gallery");
    // Alex is scenery here: his transform goes into no story field. His x of 2.6 is repeated in
    // the chat position below, so the two have to change together.
    PropT(story.transform(), "Alex", "char_alex", {300, 700}, {2.6f, -0.8f, 0});
    story.character = &CharacterOf(f);
    story.chatPos = {{-1.3f, 3.1f, 0}, ChatOverFriendAt(2.6f)};  // over the heroine, over Alex
}

// Behind the character (whose sprites sort from 0 up), in front of the backdrop.
constexpr int kDoorSceneOrder = -8;

void Chapter15(ChapterFrame& f) {
    auto& start = f.AddStart<StartChapter15>();
    Backdrop(start.transform(), "bg_ch15_arcade_front");
    BackgroundMask(start.transform(), "ch15_window_mask");
    start.characterController = f.character;
    start.chatPos = {kChatOverHeroine, kChatOverHeroineRight};

    auto& story = f.AddStory<StoryState15>();
    auto& step1 = Group(story.transform(), "Step 1");
    Backdrop(step1.transform(), "bg_ch15_arcade_door");
    // The pair stands in front of the door; the claw machine waits behind its wings, in the
    // opening they leave (x -2.22 to 1.93).
    auto& fin = PropT(step1.transform(), "Fin", "char_fin", {300, 700}, {1.04f, -2.42f, 0}, kDoorSceneOrder + 3);
    auto& doorLeft = PropT(step1.transform(), "Door Left", "ch15_door_left", {300, 900}, {-1.5f, 0, 0}, kDoorSceneOrder + 2);
    auto& doorRight = PropT(step1.transform(), "Door Right", "ch15_door_right", {300, 900}, {1.5f, 0, 0}, kDoorSceneOrder + 2);
    // Orders in this scene are -8 for the machine, -6 for the doors and -5 for Fin. Staying below
    // 0 keeps the whole group behind the character's sprites.
    auto& machine = PropT(step1.transform(), "Claw Machine", "ch15_claw_machine", {360, 720}, {-0.15f, 0.9f, 0}, kDoorSceneOrder);
    auto& left = PropT(step1.transform(), "Prize Left", "ch15_prize", {140, 140}, {-2.6f, -4.8f, 0}, kPropOrder + 3, false);
    auto& right = PropT(step1.transform(), "Prize Right", "ch15_prize", {140, 140}, {2.6f, -4.8f, 0}, kPropOrder + 3, false);
    auto& step2 = content::BuildClawMachine(&story.transform());
    // The builder is given only a parent, so its root is switched off here. Steps 3 and 4 get the
    // same through Group's flag, which leaves step 1 as the one step not switched off at the
    // start.
    step2.SetActive(false);
    auto& step3 = Group(story.transform(), "Step 3", false);
    Backdrop(step3.transform(), "bg_ch15_photo_booth");
    auto& camera = PropT(step3.transform(), "Take Photo", "ch15_icon_camera", {160, 160}, {3.4f, -6.2f, 0}, kPropOrder + 3);
    auto& step4 = Group(story.transform(), "Step 4", false);
    Prop(step4.transform(), "Photo", "ch15_photo_frame", {900, 1200}, {0, 0.4f, 0}, kPropOrder + 6);
    auto& music = PropT(step4.transform(), "Music", "ch15_icon_music", {140, 140}, {3.2f, 5.6f, 0}, kPropOrder + 7);

    story.charPos = {-0.97f, -2.52f, 0};
    // At the door: over the heroine, over Fin; in the booth: over Fin, over the heroine.
    story.chatPos = {{-1.0f, 1.4f, 0}, {1.3f, 1.8f, 0}, {-2.3f, 1.4f, 0}, {-0.16f, 4.7f, 0}};
    // Despite its name, this field receives the character's transform, not a controller component.
    story.characterStatsController = &CharacterOf(f);
    story.fin = &fin;
    story.step1 = &step1.transform();
    story.step2 = &step2.transform();
    story.step3 = &step3.transform();
    story.step4 = &step4.transform();
    // Left wing first, then right; the script can tell them apart only by this order.
    story.doors = {&doorLeft, &doorRight};
    story.machine = &machine;
    story.iconTakePhoto = &camera;
    story.iconMusic = &music;
    story.itemleft = &left;
    story.itemRight = &right;
}

void Chapter16(ChapterFrame& f) {
    PhoneStart<StartChapter16>(f, "bg_ch16_bedroom", -9);
    auto& story = f.AddStory<StoryChapter16>();
    Backdrop(story.transform(), "bg_ch16_rooftop");
    // Adam is already in place and is not handed to the story. The second chat position uses his x
    // of 2.4, so keep the two in step.
    PropT(story.transform(), "Adam", "char_adam", {300, 700}, {2.4f, -0.6f, 0});
    story.character = &CharacterOf(f);
    story.chatPos = {{-2.15f, 3.6f, 0}, {2.4f, 3.6f, 0}};  // over the heroine, over Adam
}

void Chapter17(ChapterFrame& f) {
    auto& start = f.AddStart<StartChapter17>();
    Backdrop(start.transform(), "bg_ch17_attic_door");
    BackgroundMask(start.transform(), "ch17_window_mask");
    start.characterController = f.character;
    start.chatPos = {kChatOverHeroine, kChatOverHeroineRight};
    // The template starts the character masked; the start script only turns it off.
    f.character->OnChangeCharacterInSideBgMask(true);

    auto& story = f.AddStory<StoryChapter17>();
    Backdrop(story.transform(), "bg_ch17_attic");
    auto& book = PropT(story.transform(), "Book", "ch17_book", {200, 160}, {2.2f, -4.6f, 0});
    auto& bottle = PropT(story.transform(), "Bottle", "ch17_bottle", {100, 240}, {1.0f, -4.2f, 0}, kPropOrder + 1);
    auto& bottle1 = PropT(story.transform(), "Bottle 1", "ch17_bottle", {100, 240}, {1.8f, -4.2f, 0}, kPropOrder + 1);
    auto& bottle2 = PropT(story.transform(), "Bottle 2", "ch17_bottle", {100, 240}, {2.6f, -4.2f, 0}, kPropOrder + 1);
    auto& adam = PropT(story.transform(), "Adam", "char_adam", {300, 700}, {9, -0.87f, 0});
    // Drawn above the bottles, which sit one order lower. It shares the book's x of 2.2 and starts
    // 0.8 higher.
    auto& spider = PropT(story.transform(), "Spider", "ch17_spider", {120, 120}, {2.2f, -3.8f, 0}, kPropOrder + 2);
    story.mainCharacterController = &CharacterOf(f);
    story.book = &book;
    story.bottle = &bottle;
    story.bottle1 = &bottle1;
    story.bottle2 = &bottle2;
    story.adam = &adam;
    story.spider = &spider;
    story.chatPos = {{-1.55f, 3.1f, 0}, {2.95f, 3.3f, 0}};  // over the heroine, over Adam
}

// Like chapter 11, this one adds only a story, so f.start stays null.
void Chapter18(ChapterFrame& f) {
    auto& story = f.AddStory<StoryState18>();
    Backdrop(story.transform(), "bg_ch18_library");
    // He stops close beside her: drawn behind her, he leaves her in sight.
    auto& adam = PropT(story.transform(), "Adam", "char_adam", {300, 700}, {11, -0.87f, 0}, -1);
    // Created off, unlike Adam, who is merely placed far to the right at x 11; the book has to be
    // activated before it can be seen.
    auto& book = PropT(story.transform(), "Book", "ch18_book", {200, 160}, {1.6f, -4.8f, 0}, kPropOrder, false);
    story.mainCharacterController = &CharacterOf(f);
    story.adam = &adam;
    story.book = &book;
    // Both stand on the left: over the heroine, over Adam beside her.
    story.chatPos = {{-3.2f, 3.3f, 0}, {-1.3f, 3.4f, 0}};
}

void Chapter19(ChapterFrame& f) {
    auto& start = f.AddStart<StartChapter19>();
    Backdrop(start.transform(), "bg_ch19_stage_back");
    BackgroundMask(start.transform(), "ch19_curtain_mask");
    start.characterController = f.character;
    start.chatPos = {kChatOverHeroine, kChatOverHeroineRight};

    auto& story = f.AddStory<StoryChapter19>();
    Backdrop(story.transform(), "bg_ch19_stage");
    story.character = &CharacterOf(f);
    story.chatPos = {{-0.7f, 3.5f, 0}, {-0.4f, 3.5f, 0}};  // she is alone on the stage: both over her
}

}  // namespace

// Only stores the builders under their names; no scene is made until a template is instantiated.
// Numbers must run on without a gap, because the catalog counts up from 0 and stops at the first
// missing name: without 12, chapters 13 to 19 would be left out as well. The finish page looks up
// the following number in the same way and falls back to chapter 0 when it is not registered.
void RegisterChapters10To19() {
    RegisterChapterTemplate(10, Chapter10);
    RegisterChapterTemplate(11, Chapter11);
    RegisterChapterTemplate(12, Chapter12);
    RegisterChapterTemplate(13, Chapter13);
    RegisterChapterTemplate(14, Chapter14);
    RegisterChapterTemplate(15, Chapter15);
    RegisterChapterTemplate(16, Chapter16);
    RegisterChapterTemplate(17, Chapter17);
    RegisterChapterTemplate(18, Chapter18);
    RegisterChapterTemplate(19, Chapter19);
}

}  // namespace content::chapters
