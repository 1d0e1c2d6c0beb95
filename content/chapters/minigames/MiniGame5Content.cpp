/*
 * Builds the cat care minigame: the cat with its dirt, wounds and thorns, and the props used to
 * look after it. What belongs to the cat is parented to it and moves along, while the tools hang
 * on the step's root. Sorting orders rise from the tub at 4 to the medicine at 21, so each tool
 * draws over the cat. The step is returned switched on, and the caller decides when to hide it.
 */
#include <string>

#include "content/chapters/minigames/MinigameContent.h"
#include "content/chapters/minigames/MinigameParts.h"
#include "game/chapters/minigames/MiniGame5.h"

namespace content {

using engine::GameObject;
using engine::Vector3;
using namespace content::minigameparts;

namespace {

// A prop the player taps: never dragged, armed by its step.
ItemMiniGame5& MakeTapItem(GameObject& go) {
    // Without this the prop would not be set up to receive touches.
    MakeTouchable(go);
    auto& item = go.AddComponent<ItemMiniGame5>();
    item.isDragable = false;
    item.isInitOnCreate = false;
    return item;
}

}  // namespace

engine::GameObject& BuildMiniGame5(engine::Transform* parent) {
    // Parent at the origin, unscaled: the cat's resting place is local and world alike.
    auto& step = GameObject::Create("step2", parent);
    auto& game = step.AddComponent<MiniGame5>();
    auto& root = step.transform();
    // The first place is the resting one; the second is 0.8 above the tub's centre, where the cat,
    // at order 5, draws in front of the tub and behind the foam at 12.
    game.catPos = {{0, -1, 0}, {0, -4.6f, 0}};
    game.trayPos = {2.6f, -6.2f, 0};
    game.bottlePos = {-1.6f, 0.9f, 0};

    auto& water = MakeSprite("soapWater", root, "ch5_wash_tub", {520, 260}, {0, -5.4f, 0}, 4);
    game.soapWater = &water.transform();

    auto& cat = MakeSprite("cat", root, "ch5_cat", {420, 340}, game.catPos[0], 5);
    game.cat = &cat.transform();
    // Child 0: the hurt look, gone once the medicine is on.
    MakeSprite("hurt", cat.transform(), "ch5_cat_hurt", {160, 70}, {0, 1.1f, 0}, 7);
    // Whatever else hangs on the cat is created after the hurt look, which has to stay child 0.
    auto& dirt = MakeSprite("dirt", cat.transform(), "ch5_cat_dirt", {380, 260}, {0, -0.1f, 0}, 6);
    for (int i = 0; i < 2; ++i) {
        auto& wound = MakeSprite("wound " + std::to_string(i), cat.transform(), "ch5_cat_wound", {90, 60},
                                 {i == 0 ? -0.9f : 0.9f, i == 0 ? 0.2f : -0.4f, 0}, 6);
        game.wounds.emplace_back(&wound.transform());
    }
    const Vector3 thornAt[2] = {{-0.7f, 0.4f, 0}, {0.8f, -0.1f, 0}};
    for (int i = 0; i < 2; ++i) {
        auto& thorn = MakeSprite("thorn " + std::to_string(i), cat.transform(), "ch5_thorn", {50, 70}, thornAt[i], 8);
        game.thorns.emplace_back(&thorn.transform());
    }
    game.thornsEndPos = {{-0.5f, 0.1f, 0}, {0.5f, 0.1f, 0}};

    auto& peel = MakeSprite("banana peel", root, "ch5_banana_peel", {190, 150}, {0.9f, -0.4f, 0}, 9);
    // The two differ in parent: the peel stays put on the root, while the dirt follows the cat.
    game.dirty = {&peel.transform(), &dirt.transform()};

    auto& bubble = MakeSprite("bubble", root, "ch5_soap_foam", {520, 300}, {0, -4.3f, 0}, 12);
    // Alpha 0 makes the foam invisible while its object stays active.
    bubble.GetComponent<engine::SpriteRenderer>()->color.a = 0;
    game.bubble = &bubble.transform();

    // Off to the right until the thorn step.
    auto& tray = MakeSprite("tray", root, "ch5_tray", {300, 120}, {8, -6.2f, 0}, 14);
    game.tray = &tray.transform();
    auto& tweezers = GameObject::Create("tweezers", &root);
    tweezers.transform().localPosition({8, 1, 0});
    // The tilt turns the tip away from straight below, so the 1.1 offset used for tweezersPos
    // holds only once the tweezers are upright.
    tweezers.transform().localEulerAngles({0, 0, 25});
    MakeSprite("arm", tweezers.transform(), "ch5_tweezers_arm", {60, 260}, {0, 0.3f, 0}, 15);
    MakeSprite("tip", tweezers.transform(), "ch5_tweezers_tip", {50, 60}, {0, -1.1f, 0}, 16);
    game.tweezers = &tweezers.transform();
    // The tip comes down over each thorn: the tweezers stand 1.1 above it.
    Vector3 thorn0 = game.catPos[0] + thornAt[0], thorn1 = game.catPos[0] + thornAt[1];
    // The first thorn is at (0, -1) + (-0.7, 0.4) = (-0.7, -0.6), so the tweezers go to (-0.7,
    // 0.5); the second gives (0.8, 0). Both count on the cat being unscaled and at catPos[0].
    game.tweezersPos = {thorn0 + Vector3{0, 1.1f, 0}, {1.8f, 2.6f, 0}, thorn1 + Vector3{0, 1.1f, 0}};

    // Off to the left until the medicine step.
    auto& bottle = MakeSprite("bottle", root, "ch5_medicine_bottle", {130, 220}, {-8, 0.9f, 0}, 20);
    game.bottle = &bottle.transform();
    // Placed at the cat's resting place but not parented to it, so it fits only while the cat is
    // there.
    auto& drop = MakeSprite("medicine", root, "ch5_medicine_drop", {260, 160}, {0, -1, 0}, 21);
    auto& medicine = drop.AddComponent<AnimationScale>();
    medicine._showOnCreate = false;
    game.medicine = &medicine;

    // Peel, tub, tray, bottle: the list's order is the only thing that tells these items apart, so
    // keep it when adding one.
    game.itemMiniGame5s = {&MakeTapItem(peel), &MakeTapItem(water), &MakeTapItem(tray), &MakeTapItem(bottle)};
    return step;
}

}  // namespace content
