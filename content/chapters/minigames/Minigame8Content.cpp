#include <string>
#include <vector>

#include "content/chapters/minigames/MinigameContent.h"
#include "content/chapters/minigames/MinigameParts.h"
#include "game/chapters/minigames/Minigame8.h"

namespace content {

using engine::GameObject;
using engine::Sprite;
using engine::Vector3;
using namespace content::minigameparts;

engine::GameObject& BuildMinigame8(engine::Transform* parent) {
    // Parent at the origin: an ingredient's local position is where the hint points.
    auto& step = GameObject::Create("step2", parent);
    auto& game = step.AddComponent<Minigame8>();
    auto& root = step.transform();

    // The ice cream being built: its own object, so that a story can keep it in sight afterwards.
    // It draws in front of whoever holds it.
    auto& iceCream = GameObject::Create(kIceCreamName, &root);
    auto& cup = MakeSprite("cup", iceCream.transform(), "ch8_cup_0", {320, 280}, {0, -1.6f, 0}, 30);
    cup.SetActive(false);
    game.cup = cup.GetComponent<engine::SpriteRenderer>();
    for (int i = 0; i < 6; ++i) {
        // Bottom first; each scoop's topping place sits on its crown.
        auto& place = MakeSprite("scoop " + std::to_string(i), iceCream.transform(), "ch8_scoop_0", {300, 200},
                                 {0, -0.2f + 0.95f * static_cast<float>(i), 0}, 31 + 2 * i);
        auto& topping = MakeSprite("topping", place.transform(), "ch8_topping_0", {180, 120}, {0, 0.7f, 0}, 32 + 2 * i);
        topping.SetActive(false);
        place.SetActive(false);
        game.icreamTrans.emplace_back(place.GetComponent<engine::SpriteRenderer>());
    }

    // Within the screen's free area: above the banner and the Next button in the bottom right
    // corner (which comes up at the first topping), below the counters at the top. The cups in a
    // row under the cup, the flavours in two columns beside the scoops, the toppings at the top.
    struct Place {
        const char* kind;
        int index;
        Vector3 at;
    };
    std::vector<Place> places;  // in Id order
    for (int i = 0; i < 4; ++i) places.push_back({"cup", i, {(static_cast<float>(i) - 1.5f) * 2.4f, -4.0f, 0}});
    for (int i = 0; i < 6; ++i)
        places.push_back({"flavour", i, {i < 3 ? -3.9f : 3.9f, 2.0f - 1.8f * static_cast<float>(i % 3), 0}});
    for (int i = 0; i < 3; ++i) places.push_back({"topping", i, {(static_cast<float>(i) - 1) * 2.6f, 6.5f, 0}});
    for (size_t id = 0; id < places.size(); ++id) {
        const Place& p = places[id];
        const std::string index = std::to_string(p.index);
        auto& go = MakeSprite(std::string(p.kind) + " " + index, root, std::string("ch8_") + p.kind + "_" + index + "_item",
                              {160, 160}, p.at, 5);
        MakeTouchable(go);
        auto& item = go.AddComponent<ItemMiniGame8>();
        item.Id = static_cast<int>(id);
        item.isDragable = false;
        item.isInitOnCreate = false;
        game.itemMiniGame8s.emplace_back(&item);
    }
    for (int i = 0; i < 4; ++i) game.cupSps.push_back(Sprite::Load("ch8_cup_" + std::to_string(i), {320, 280}));
    for (int i = 0; i < 6; ++i) game.icreams.push_back(Sprite::Load("ch8_scoop_" + std::to_string(i), {300, 200}));
    for (int i = 0; i < 3; ++i) game.decors.push_back(Sprite::Load("ch8_topping_" + std::to_string(i), {180, 120}));
    return step;
}

}  // namespace content
