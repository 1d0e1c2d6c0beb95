#include "game/foundation/ColliderBtn.h"

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;
using Tolvo::Runtime::ColliderBtn;

class ColliderBtnTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    engine::Camera& camera = MakeCamera();
    int clicks = 0;
    Vector2 onButton;  // the button's centre on screen
    engine::GameObject& buttonObject = world.CreateObject("Button");
    ColliderBtn& button = MakeButton();

    engine::Camera& MakeCamera() {
        auto& go = world.CreateObject("Main Camera");
        go.tag = "MainCamera";
        go.transform().position({0, 0, -10});
        return go.AddComponent<engine::Camera>();
    }
    ColliderBtn& MakeButton() {
        buttonObject.AddComponent<engine::BoxCollider2D>().size = {2, 2};
        auto& b = buttonObject.AddComponent<ColliderBtn>();
        b.onClick.AddListener(engine::Action(this, [this] { ++clicks; }));
        auto p = camera.WorldToScreenPoint({0, 0, 0});
        onButton = {p.x, p.y};
        return b;
    }
};

TEST_F(ColliderBtnTest, APressReleasedOnTheColliderClicks) {
    engine::Input::SimulateTap(onButton);
    world.RunFrames(3);
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click.
    engine::Input::SimulatePointerDown(onButton);
    world.Step();
    engine::Input::SimulatePointerUp(onButton + Vector2(200, 200));
    world.RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ColliderBtnTest, AUiElementOverTheColliderKeepsTheClick) {
    auto& canvasGo = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasGo.AddComponent<engine::Canvas>();
    auto& panel = engine::GameObject::Create<engine::RectTransform>("Panel", &canvasGo.transform());
    auto& rt = static_cast<engine::RectTransform&>(panel.transform());
    rt.anchorMin({0, 0});
    rt.anchorMax({1, 1});
    rt.sizeDelta({0, 0});
    panel.AddComponent<engine::Image>();

    engine::Input::SimulateTap(onButton);
    world.RunFrames(3);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
