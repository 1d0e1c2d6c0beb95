/*
 * Builds the chapter 1 story scene under the given root, with the StoryState1 component on an
 * inactive object and the table, Vera, cup, stains and letter as its children. Positions and child
 * transforms are written into the component's fields as the scene is laid out. Those transforms
 * belong to the scene's objects, so the stored pointers are good only while that hierarchy exists.
 */
#include <string>

#include "content/chapters/FirstChapters.h"
#include "content/chapters/PropBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/StoryState1.h"

namespace content::chapters {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr int kNearPropOrder = 12;  // in front of the character
constexpr int kStainOrder = 40;  // on the outfit

}  // namespace

Chapter1Parts BuildChapter1Parts(Transform& root, MainCharacterController* character) {
    Chapter1Parts parts;
    auto& go = Child("Story State", root, false);
    auto& story = go.AddComponent<StoryState1>();
    parts.story = &story;
    story.mainCharacterController = character;
    story.charPos = {-1.2f, -1.4f, 0};
    story.veraPos = {2.3f, -1.2f, 0};
    story.veraPos1 = {1.1f, -1.2f, 0};
    story.coffeePos = {{-0.4f, 0.6f, 0}, {-0.6f, 0.1f, 0}};
    story.chatPos = {{-1.0f, 2.6f, 0}, {2.3f, 4.6f, 0}};  // over the heroine, over Vera

    auto& cafe = Child("Cafe", go.transform());
    cafe.transform().localPosition({0, -6.6f, 0});
    AddSprite(cafe, "cafe_table", {1080, 420}, 1);

    auto& vera = Child("Vera", go.transform());
    // Vera starts at x 8, right of both stored positions (x 2.3 and 1.1) and at their height, so
    // reaching either is a purely sideways move.
    vera.transform().localPosition({8, -1.2f, 0});
    AddSprite(vera, "vera", {420, 1050}, kNearPropOrder);
    story.vera = &vera.transform();

    auto& coffee = Child("Coffee", go.transform());
    coffee.transform().localPosition({0.6f, 1.2f, 0});
    AddSprite(coffee, "coffee_cup", {110, 130}, kNearPropOrder + 3);
    story.coffee = &coffee.transform();
    for (int i = 0; i < 3; ++i) {
        // Splashes hang under the cup, so they follow it, and each starts off. Their offsets step
        // down and left: (0, -0.4), (-0.3, -0.6), (-0.6, -0.8).
        auto& splash = Child("Coffee Splash " + std::to_string(i), coffee.transform(), false);
        splash.transform().localPosition({-0.3f * i, -0.4f - 0.2f * i, 0});
        AddSprite(splash, "coffee_splash", {120, 120}, kNearPropOrder + 4);
        story.coffeeDirty.push_back(&splash.transform());
    }
    auto& dirty = Child("Dirty", go.transform(), false);
    dirty.transform().localPosition({-1.1f, 0.4f, 0});
    AddSprite(dirty, "coffee_stain", {260, 220}, kStainOrder);
    auto& dirty2 = Child("Dirty 2", go.transform(), false);
    dirty2.transform().localPosition({-1.4f, -0.6f, 0});
    AddSprite(dirty2, "coffee_drips", {200, 240}, kStainOrder);
    story.dirty = &dirty.transform();
    story.dirty2 = &dirty2.transform();

    // The letter and the nine pieces it tears into, laid out as the whole sheet.
    auto& letter = Child("Letter", go.transform(), false);
    letter.transform().localPosition({0.2f, -0.4f, 0});
    for (int i = 0; i < StoryState1::kLetterPieces; ++i) {
        auto& piece = Child("Letter Piece " + std::to_string(i), letter.transform());
        // Column is i % 3 and row is i / 3, filled from the top left: piece 5 lands at (0.3, 0).
        // The pieces are not switched off themselves; the inactive letter hides them.
        piece.transform().localPosition({-0.3f + 0.3f * (i % 3), 0.3f - 0.3f * (i / 3), 0});
        AddSprite(piece, "letter_piece_" + std::to_string(i), {30, 30}, kNearPropOrder + 5);
        story.letterChilds.push_back(&piece.transform());
    }
    story.letter = &letter.transform();
    return parts;
}

}  // namespace content::chapters
