// Every thing a minigame has the player press or drag lies where a finger can reach it on the
// 9:16 portrait screen (the view 10.8 x 19.2 around the origin): wholly inside the view and above
// the bottom banner, its middle clear of the coin counter and of the two round buttons at the top.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/chapters/minigames/MinigameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/minigames/MiniGame2.h"
#include "game/chapters/minigames/MiniGame5.h"
#include "game/chapters/minigames/Minigame8.h"

namespace {

using engine::Vector3;

struct Area {
    float left, right, bottom, top;
    bool Holds(Vector3 p) const { return p.x > left && p.x < right && p.y > bottom && p.y < top; }
};
constexpr float kHalfWidth = 5.4f;
constexpr float kBannerTop = -7.8f;  // a 90-pixel adaptive banner on a 960-pixel screen
constexpr Area kCoinCounter{1.2f, 5.0f, 7.8f, 9.6f};
constexpr Area kTopButtons{-5.4f, -3.5f, 5.9f, 9.6f};
// The game screen's round Next button: 240 pixels wide, 50 in from the right and 220 up from the
// bottom of the 1080 x 1920 screen.
constexpr Vector3 kNextButtonCentre{3.7f, -6.2f, 0};
constexpr float kNextButtonRadius = 1.2f;

// True when the box and the Next button's circle share a point.
bool UnderNextButton(const engine::Bounds& b) {
    const float x = std::clamp(kNextButtonCentre.x, b.min().x, b.max().x);
    const float y = std::clamp(kNextButtonCentre.y, b.min().y, b.max().y);
    const float dx = x - kNextButtonCentre.x, dy = y - kNextButtonCentre.y;
    return dx * dx + dy * dy < kNextButtonRadius * kNextButtonRadius;
}

// A touchable thing, with how far its step moves it before it takes presses.
struct Touchable {
    std::string name;
    const engine::SpriteRenderer* sprite;
    Vector3 shift{};
};

void ExpectReachable(const Touchable& t) {
    ASSERT_NE(t.sprite, nullptr) << t.name;
    auto b = t.sprite->bounds();
    Vector3 lo = b.min() + t.shift, hi = b.max() + t.shift, mid = b.center + t.shift;
    EXPECT_GE(lo.x, -kHalfWidth) << t.name << " runs off the left edge";
    EXPECT_LE(hi.x, kHalfWidth) << t.name << " runs off the right edge";
    EXPECT_GE(lo.y, kBannerTop) << t.name << " lies under the banner";
    EXPECT_FALSE(kCoinCounter.Holds(mid)) << t.name << " lies under the coin counter";
    EXPECT_FALSE(kTopButtons.Holds(mid)) << t.name << " lies under the top buttons";
}

const engine::SpriteRenderer* SpriteOf(const engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

TEST(MinigameLayout, EveryLetterPieceCanBeTakenWhereItLies) {
    engine::TestWorld world;
    auto* game = content::BuildMiniGame2(nullptr).GetComponent<MiniGame2>();
    ASSERT_EQ(game->trans.size(), 9u);
    for (auto& piece : game->trans)
        ExpectReachable({piece->gameObject().name, piece->gameObject().GetComponent<engine::SpriteRenderer>()});
}

TEST(MinigameLayout, EveryIceCreamIngredientCanBePressed) {
    engine::TestWorld world;
    auto* game = content::BuildMinigame8(nullptr).GetComponent<Minigame8>();
    ASSERT_EQ(game->itemMiniGame8s.size(), 13u);
    for (auto& item : game->itemMiniGame8s) ExpectReachable({item->gameObject().name, SpriteOf(item.get())});
}

// The Next button comes up at the first topping, over the bottom right corner: no ingredient is
// drawn under it.
TEST(MinigameLayout, NoIceCreamIngredientLiesUnderTheNextButton) {
    engine::TestWorld world;
    auto* game = content::BuildMinigame8(nullptr).GetComponent<Minigame8>();
    for (auto& item : game->itemMiniGame8s) {
        auto* sprite = SpriteOf(item.get());
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(UnderNextButton(sprite->bounds())) << item->gameObject().name;
    }
}

TEST(MinigameLayout, EveryCatCareItemCanBePressedWhereItsStepArmsIt) {
    engine::TestWorld world;
    auto* game = content::BuildMiniGame5(nullptr).GetComponent<MiniGame5>();
    ASSERT_EQ(game->itemMiniGame5s.size(), 4u);
    // The tray and the bottle come in from the sides to their points before they are armed.
    const Vector3 shifts[4] = {{}, {}, game->trayPos - game->tray->position(), game->bottlePos - game->bottle->position()};
    for (int i = 0; i < 4; ++i) {
        auto* item = game->itemMiniGame5s[static_cast<size_t>(i)].get();
        ExpectReachable({item->gameObject().name, SpriteOf(item), shifts[i]});
    }
}

}  // namespace
