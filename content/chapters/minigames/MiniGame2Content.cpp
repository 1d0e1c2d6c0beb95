#include <string>

#include "content/chapters/minigames/MinigameContent.h"
#include "content/chapters/minigames/MinigameParts.h"
#include "game/chapters/minigames/MiniGame2.h"

namespace content {

using engine::Vector3;
using namespace content::minigameparts;

engine::GameObject& BuildMiniGame2(engine::Transform* parent) {
    // The pieces' parent stands at the origin, unscaled: a piece's place is both its local and
    // its world position.
    auto& step = engine::GameObject::Create("step2", parent);
    auto& game = step.AddComponent<MiniGame2>();

    auto& letter = MakeSprite("letter", step.transform(), "ch2_letter_torn", {600, 750}, {0, 2.5f, 0});
    auto& letterRenderer = *letter.GetComponent<engine::SpriteRenderer>();
    letterRenderer.color = engine::Color(0.75f, 0.72f, 0.68f, 0.55f);  // faint until mended
    game.letter = &letterRenderer;

    // A 3 x 3 tear of the 6 x 7.5 letter; each piece lies below it or beside it, turned a
    // little, all within the screen's free area (none under the banner).
    const Vector3 lying[9] = {{-3.7f, -3.0f, 0}, {0.2f, -3.5f, 0}, {3.7f, -2.8f, 0},
                              {-4.0f, -6.0f, 0}, {1.4f, -6.2f, 0}, {-1.3f, -5.8f, 0},
                              {4.1f, -5.9f, 0},  {-4.1f, 1.2f, 0}, {4.05f, 0.8f, 0}};
    const float turned[9] = {-14, 9, 21, -6, 12, -19, 4, -11, 17};
    for (int i = 0; i < 9; ++i) {
        int row = i / 3, col = i % 3;
        auto& piece = MakeSprite("piece " + std::to_string(i), step.transform(), "ch2_letter_piece_" + std::to_string(i),
                                 {200, 250}, lying[i]);
        piece.transform().localEulerAngles({0, 0, turned[i]});
        piece.GetComponent<engine::SpriteRenderer>()->sortingOrder = ItemMiniGame2::kLooseOrder;
        MakeTouchable(piece);
        auto& item = piece.AddComponent<ItemMiniGame2>();
        item.isDragable = false;
        item.isInitOnCreate = false;
        item.EndPos = {-2.f + 2.f * static_cast<float>(col), 5.f - 2.5f * static_cast<float>(row), 0};
        game.trans.emplace_back(&piece.transform());
    }
    game.startTutPos = lying[4];
    game.endTutPos = game.trans[4]->gameObject().GetComponent<ItemMiniGame2>()->EndPos;
    return step;
}

}  // namespace content
