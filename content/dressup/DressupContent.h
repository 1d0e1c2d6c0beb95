#pragma once

namespace engine {
class GameObject;
}
class MainCharacterController;
class DropItemBase;

namespace content {

// The dress-up and make-up templates, the dress-up stage's shared flag and the demo scene that
// plays them on their own.
void RegisterDressup();

// Names content gives.
// The dressable character: 27 body slots in kind order, each with ItemSp at its kind's catalog
// EndPos and ItemSpBehaid under it; inactive until a state activates it.
inline constexpr const char* kMainCharacterTemplate = "Main Character";
// The item book (DiaryController2 on its root): four pages of eight outfit items, three hints;
// its swipe flag is the shared "isSwipePage".
inline constexpr const char* kItemBookTemplate = "Item Book";
// The make-up kit: "Kit Up", "Kit Left", "Kit Right", "Kit Down"; beside them, sharing the root
// as parent, "Face" (DropItemFace), "Lipstick 0".."Lipstick 3", "Brush", "Swatch 0".."Swatch 3"
// and the lens items "Len_01".."Len_04". Wire it to a character with WireMakeupKit.
inline constexpr const char* kMakeupKitTemplate = "Makeup Kit";
// The dress-up stage's shared flag: the outfit is complete.
inline constexpr const char* kDressUpDoneFlag = "isDressUpDone";
// A scene with the character, the book and the kit on their own.
inline constexpr const char* kDressUpDemoScene = "DressUpDemo";

// Where the kit's face sits in the kit's own space, and the kit's place on the make-up stage.
inline constexpr float kKitFaceY = 10.3f;
inline constexpr float kKitY = -6.9f;

// The drop rules on a dress-up stage object, for that character: the defaults are its Pant and
// Shirt slots' own sprites, the done flag the shared "isDressUpDone".
DropItemBase& AddDropRules(engine::GameObject& stage, MainCharacterController& character);
// The kit's lips and eye shadow are the character's Mouth and EyesShadow slot sprites; the
// fading copies are made over them.
void WireMakeupKit(engine::GameObject& kit, MainCharacterController& character);

}  // namespace content
