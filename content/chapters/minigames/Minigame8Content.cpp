#include <string>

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

    auto& cup = MakeSprite("cup", root, "ch8_cup_0", {320, 280}, {0, -1.6f, 0}, 10);
    cup.SetActive(false);
    game.cup = cup.GetComponent<engine::SpriteRenderer>();
    for (int i = 0; i < 6; ++i) {
        // Bottom first; each scoop's topping place sits on its crown.
        auto& place = MakeSprite("scoop " + std::to_string(i), root, "ch8_scoop_0", {300, 200},
                                 {0, -0.2f + 0.95f * static_cast<float>(i), 0}, 11 + 2 * i);
        auto& topping = MakeSprite("topping", place.transform(), "ch8_topping_0", {180, 120}, {0, 0.7f, 0}, 12 + 2 * i);
        topping.SetActive(false);
        place.SetActive(false);
        game.icreamTrans.emplace_back(place.GetComponent<engine::SpriteRenderer>());
    }

    struct Row {
        const char* kind;
        int count;
        float y, spacing;
    };
    int id = 0;
    // Rows within the screen's free area: above the banner, below the counters at the top.
    for (Row row : {Row{"cup", 4, -5.0f, 2.4f}, Row{"flavour", 6, -6.9f, 1.75f}, Row{"topping", 3, 6.5f, 2.6f}}) {
        for (int i = 0; i < row.count; ++i, ++id) {
            float x = (static_cast<float>(i) - static_cast<float>(row.count - 1) / 2) * row.spacing;
            std::string name = std::string("ch8_") + row.kind + "_" + std::to_string(i);
            auto& go = MakeSprite(row.kind + std::string(" ") + std::to_string(i), root, name + "_item", {160, 160},
                                  {x, row.y, 0}, 5);
            MakeTouchable(go);
            auto& item = go.AddComponent<ItemMiniGame8>();
            item.Id = id;
            item.isDragable = false;
            item.isInitOnCreate = false;
            game.itemMiniGame8s.emplace_back(&item);
        }
    }
    for (int i = 0; i < 4; ++i) game.cupSps.push_back(Sprite::Load("ch8_cup_" + std::to_string(i), {320, 280}));
    for (int i = 0; i < 6; ++i) game.icreams.push_back(Sprite::Load("ch8_scoop_" + std::to_string(i), {300, 200}));
    for (int i = 0; i < 3; ++i) game.decors.push_back(Sprite::Load("ch8_topping_" + std::to_string(i), {180, 120}));
    return step;
}

}  // namespace content
