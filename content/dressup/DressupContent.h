#pragma once

namespace content {

// The dress-up and make-up templates, the dress-up stage's shared flag and the demo scene that
// plays them on their own.
void RegisterDressup();

// Names content gives.
// The dressable character: 27 body slots in kind order; inactive until a state activates it.
inline constexpr const char* kMainCharacterTemplate = "Main Character";
// The item book: pages of outfit items and three hints.
inline constexpr const char* kItemBookTemplate = "Item Book";
// The make-up kit: the face, four lipsticks, the brush, four swatches and the lens items.
inline constexpr const char* kMakeupKitTemplate = "Makeup Kit";
// The dress-up stage's shared flag: the outfit is complete.
inline constexpr const char* kDressUpDoneFlag = "isDressUpDone";
// A scene with the character, the book and the kit on their own.
inline constexpr const char* kDressUpDemoScene = "DressUpDemo";

}  // namespace content
