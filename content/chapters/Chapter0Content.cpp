/*
 * Builds the object trees for the opening chapter: a start state holding the character picker and
 * the cut-out panel, and a story state with the award stage, trophy and Vera. The builders place
 * pictures and fill in the references and positions that the state scripts use; no step of the
 * story runs here. The caller's character is handed to both the cutting animation and the story,
 * so the two act on the same figure. Several positions repeat across builders and have to be
 * changed together.
 */
#include <cmath>
#include <string>

#include "content/chapters/FirstChapters.h"
#include "content/chapters/PropBuilders.h"
#include "content/screens/ScreensBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CircularScrollingList.h"
#include "game/chapters/StartChapterState0.h"
#include "game/chapters/StoryState0.h"
#include "game/presentation/AnimationObject.h"

namespace content::chapters {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace ui = content::screens;

constexpr int kPickerOrder = 5;     // under the overlay
constexpr int kPaperOrder = 30;     // over the character
constexpr int kScissorsOrder = 32;
// Offsets of 1 and 2 are added to this for details on top, so 13 and 14 are in use as well.
constexpr int kNearPropOrder = 12;  // in front of the character
constexpr int kCutPoints = 12;

// A fade that waits for its script: the panel appears only when asked.
void AddPanelFade(GameObject& go) {
    // Added before the fade, so the group is already on the object when the fade arrives.
    go.AddComponent<engine::CanvasGroup>();
    auto& fade = go.AddComponent<AnimationFade>();
    fade._showOnCreate = false;
}

SelectChar& BuildPicker(Transform& start) {
    auto& canvas = ui::MakeScreenCanvas("Select Char", kPickerOrder, &start);
    auto& go = canvas.gameObject();
    // Switched off before the fade and the picker script are added; whoever shows the picker has
    // to switch it on.
    go.SetActive(false);
    AddPanelFade(go);
    ui::AddText(ui::MakeCentred("Title", canvas, {900, 160}, {0, 620}), "Choose your girl", 76, ui::kInk);

    auto& listRect = ui::MakeCentred("Character List", canvas, {1080, 900}, {0, 60});
    ui::AddImage(listRect, engine::Color::clear(), true);  // drags anywhere on the list slide it
    auto& list = listRect.gameObject().AddComponent<engine::CircularScrollingList>();
    // The middle box is 380 * 1.1 = 418 wide and a side box 380 * 0.75 = 285. With centres 420
    // apart that leaves about 68 units between their edges.
    list.boxDistance = 420;
    list.centerScale = 1.1f;
    list.sideScale = 0.75f;
    // The same index picks the portrait and becomes the box's id, so the id reported for a choice
    // matches the picture shown. The boxes start at the list's centre, without a position of their
    // own.
    for (int i = 0; i < 3; ++i) {
        auto& boxRect = ui::MakeCentred("Box " + std::to_string(i), listRect, {380, 760});
        ui::AddImage(boxRect, ui::kPanelEdge, true);
        ui::MakePicture("Portrait", boxRect, {340, 700}, {}, "character_pick_" + std::to_string(i));
        auto& box = boxRect.gameObject().AddComponent<engine::ListBox>();
        box.listBoxID = i;
        box.list = &list;
    }
    // Its top edge is at -535, below the list's lower edge at -390, so the drag area does not
    // cover the button.
    auto& select = ui::MakeButton("Select", canvas, {520, 170}, {0, -620}, ui::kPink, "Select", 64);

    auto& picker = go.AddComponent<SelectChar>();
    picker.circularScrollingList = &list;
    picker.select = &select;
    return picker;
}

// The path of the scissors: round the figure, each point turned along its way.
void BuildCutPath(AnimCut& cut, Transform& parent) {
    auto& path = Child("Cut Path", parent);
    for (int i = 0; i < kCutPoints; ++i) {
        // The cast comes before the division, which would otherwise be a whole-number one and give
        // 0 for every point. Steps are 30 degrees, and the last point is at 330, so the path stops
        // short of its start.
        const float a = static_cast<float>(i) / kCutPoints * 6.2831853f;
        auto& point = Child("Point " + std::to_string(i), path.transform());
        // Sine for x and cosine for y start the ellipse at the top and go clockwise: point 0 is
        // (0, 4.7), point 3 is (2.2, 0.5) and point 6 is (0, -3.7).
        point.transform().localPosition({2.2f * std::sin(a), 0.5f + 4.2f * std::cos(a), 0});
        // The heading: the way to the next point, blades forward.
        point.transform().localEulerAngles({0, 0, -a * 57.29578f - 90});
        // The order of the list is the order of travel.
        cut.transformsMove.push_back(&point.transform());
    }
}

CreateChar& BuildCutOut(Transform& start, MainCharacterController* character) {
    auto& go = Child("Create Char", start, false);
    AddPanelFade(go);
    auto& panel = go.AddComponent<CreateChar>();
    panel.startTutPos = {0, -1, 0};

    auto& animGo = Child("Anim Cut", go.transform());
    auto& cut = animGo.AddComponent<AnimCut>();
    cut.character = character;
    auto& paper = Child("Paper", animGo.transform());
    // The same centre height, 0.5, as the ellipse in BuildCutPath; shift one and the cut no longer
    // runs round the sheet.
    paper.transform().localPosition({0, 0.5f, 0});
    cut.contCharacter = &AddSprite(paper, "paper_sheet", {620, 1000}, kPaperOrder);
    cut.contEndPos = {0, -14, 0};

    auto& scissors = Child("Scissors", animGo.transform());
    // Equals the path's first point, 0.5 + 4.2, so the scissors do not jump when they set off.
    scissors.transform().localPosition({0, 4.7f, 0});
    // Position and rotation live on separate objects: the outer one is moved, and this inner one
    // carries both blades and is turned.
    auto& turn = Child("Scissors Turn", scissors.transform());
    cut.cut = &scissors.transform();
    cut.cutRotate = &turn.transform();
    auto& blade0 = Child("Cut 0", turn.transform(), false);
    auto& blade1 = Child("Cut 1", turn.transform(), false);
    cut.cut0 = &AddSprite(blade0, "scissors_blade_0", {180, 70}, kScissorsOrder);
    cut.cut1 = &AddSprite(blade1, "scissors_blade_1", {180, 70}, kScissorsOrder);
    BuildCutPath(cut, animGo.transform());

    // Hangs from the moving object and not from the turning one, so the bits follow the scissors
    // without swinging round with the blades.
    auto& bits = Child("Paper Bits", scissors.transform());
    auto& ps = bits.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = true;
    ps.main.startSpeed = 1.5f;
    ps.main.startLifetime = 0.6f;
    ps.main.startSize = 0.12f;
    ps.main.gravityModifier = 0.5f;
    ps.main.maxParticles = 60;
    // 30 a second living 0.6 seconds makes about 18 bits at once, well under the cap of 60. With
    // playOnAwake off and looping on, they flow from an explicit start until stopped.
    ps.emission.rateOverTime = 30;
    bits.AddComponent<engine::ParticleSystemRenderer>().sortingOrder = kScissorsOrder + 1;
    cut.chatPos = {-0.6f, 6.6f, 0};  // over the figure just cut out
    cut._particleSystem = &ps;
    panel.animCut = &cut;
    return panel;
}

StoryState0& BuildStory(Transform& root, MainCharacterController* character) {
    auto& go = Child("Story State", root, false);
    auto& story = go.AddComponent<StoryState0>();
    story.mainCharacterController = character;
    // Over the winner, over Vera at the side where she watches, over Vera once she has come up.
    story.chatPos = {{-1.1f, 3.0f, 0}, {3.1f, 4.6f, 0}, {2.2f, 4.6f, 0}};
    story.charPos = {-1.3f, -1.5f, 0};
    story.trophyEndPos = {-0.2f, 0.4f, 0};
    // The same height as her starting place at (4.4, -1.2), so her way is purely sideways, 2.2
    // units to the left. The third chat position shares this x.
    story.veraEndPos = {2.2f, -1.2f, 0};

    auto& podium = Child("Stage", go.transform());
    podium.transform().localPosition({0, -6.4f, 0});
    AddSprite(podium, "award_stage", {1080, 500}, 1);
    auto& trophy = Child("Trophy", go.transform());
    trophy.transform().localPosition({3.8f, 3.5f, 0});
    // Order 14 draws the trophy over Vera at 12 and her face at 13.
    AddSprite(trophy, "trophy", {160, 220}, kNearPropOrder + 2);
    story.trophy = &trophy.transform();

    auto& vera = Child("Vera", go.transform());
    // At the side of the stage, in sight: she speaks before her few steps up.
    vera.transform().localPosition({4.4f, -1.2f, 0});
    AddSprite(vera, "vera", {420, 1050}, kNearPropOrder);
    // A child of Vera, as is the angry mark, so both travel with her and their positions are
    // relative to hers.
    auto& face = Child("Vera Face", vera.transform());
    face.transform().localPosition({0, 3.6f, 0});
    story.verMask = &AddSprite(face, "vera_face", {160, 160}, kNearPropOrder + 1);
    // Loaded up front at the same 160 by 160 as the calm face, so exchanging the sprites changes
    // neither size nor place.
    story.verMaskSp = engine::Sprite::Load("vera_face_angry", {160, 160});
    auto& angry = Child("Angry", vera.transform(), false);
    angry.transform().localPosition({0.7f, 4.4f, 0});
    AddSprite(angry, "angry_mark", {90, 90}, kNearPropOrder + 2);
    story.vera = &vera.transform();
    story.angry = &angry.transform();
    return story;
}

}  // namespace

// Creates both states under `root` and returns plain pointers to their components. The objects
// belong to the scene tree, so the pointers are good for as long as those objects exist.
Chapter0Parts BuildChapter0Parts(Transform& root, MainCharacterController* character) {
    Chapter0Parts parts;
    auto& start = Child("Start Chapter State", root, false);
    parts.start = &start.AddComponent<StartChapterState0>();
    parts.start->selectChar = &BuildPicker(start.transform());
    parts.start->createChar = &BuildCutOut(start.transform(), character);
    parts.story = &BuildStory(root, character);
    return parts;
}

}  // namespace content::chapters
