#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

TEST(ComponentTween, RendererTweensOutliveAKillOfTheirTransform) {
    TestWorld world;
    auto& go = world.CreateObject("Cut");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    Tweens::Move(&go.transform(), {0, 3, 0}, 0.4f);
    auto fade = Tweens::Fade(&sprite, 0.f, 0.4f).SetEase(Ease::InOutSine);
    world.RunSeconds(0.2);
    EXPECT_EQ(Tweens::Kill(&go.transform()), 1);
    EXPECT_TRUE(fade.IsActive());
    world.RunSeconds(0.3);
    EXPECT_EQ(sprite.color.a, 0.f);
    EXPECT_EQ(sprite.color.r, 1.f) << "a fade leaves the colour";

    Tweens::ColorTo(&sprite, Color{0, 0.5f, 1, 1}, 0.2f);
    world.RunSeconds(0.3);
    EXPECT_EQ(sprite.color, (Color{0, 0.5f, 1, 1}));
}

TEST(ComponentTween, UiValuesAndCamera) {
    TestWorld world;
    auto& ui = GameObject::Create<RectTransform>("Panel");
    auto* rect = static_cast<RectTransform*>(&ui.transform());
    auto& image = ui.AddComponent<Image>();
    auto& group = ui.AddComponent<CanvasGroup>();
    auto& cam = world.CreateObject("Camera").AddComponent<Camera>();
    image.fillAmount = 0;
    group.alpha = 0;
    Tweens::FillAmount(&image, 1.f, 0.3f);
    Tweens::Fade(&image, 0.5f, 0.3f);
    Tweens::Fade(&group, 0.8f, 0.3f);
    Tweens::SizeDelta(rect, {300, 200}, 0.3f);
    Tweens::AnchorPosY(rect, -40, 0.3f);
    Tweens::AnchorPosX(rect, 25, 0.3f);
    Tweens::OrthoSize(&cam, 5.f, 0.3f);
    world.RunSeconds(0.4);
    EXPECT_EQ(image.fillAmount, 1.f);
    EXPECT_EQ(image.color.a, 0.5f);
    EXPECT_EQ(group.alpha, 0.8f);
    EXPECT_EQ(rect->sizeDelta(), (Vector2{300, 200}));
    EXPECT_NEAR(rect->anchoredPosition().x, 25, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().y, -40, 1e-4f);
    EXPECT_EQ(cam.orthographicSize, 5.f);
    EXPECT_FALSE(Tweens::IsTweening(&image));
}

TEST(ComponentTween, OneSideOfASizeLeavesTheOtherToWhoeverSetsIt) {
    TestWorld world;
    auto& ui = GameObject::Create<RectTransform>("Bar");
    auto* rect = static_cast<RectTransform*>(&ui.transform());
    rect->sizeDelta({10, 20});
    Tweens::SizeDeltaY(rect, 80, 0.4f).SetEase(Ease::Linear);
    world.RunSeconds(0.2);
    EXPECT_NEAR(rect->sizeDelta().y, 50, 2.f);
    rect->sizeDelta({33, rect->sizeDelta().y});  // a layout changes the width meanwhile
    world.RunSeconds(0.3);
    EXPECT_EQ(rect->sizeDelta(), (Vector2{33, 80}));

    auto grow = Tweens::SizeDeltaX(rect, 12.6f, 0.2f, true);
    world.RunSeconds(0.3);
    EXPECT_EQ(rect->sizeDelta(), (Vector2{13, 80})) << "snapped to whole units";
    EXPECT_FALSE(grow.IsActive());

    EXPECT_FALSE(Tweens::SizeDeltaY(nullptr, 1, 0.2f).IsActive());
    EXPECT_TRUE(world.LoggedError("A tween's target component is missing or destroyed."));
}

TEST(ComponentTween, TypewriterFollowsTheLabelsRichTextSetting) {
    TestWorld world;
    auto& ui = GameObject::Create<RectTransform>("Label");
    auto& label = ui.AddComponent<Text>();
    Tweens::Typewriter(&label, "<b>ab</b>", 0.2f).SetEase(Ease::Linear);
    world.RunSeconds(0.11);
    EXPECT_EQ(label.text, "<b>a</b>");
    world.RunSeconds(0.1);
    EXPECT_EQ(label.text, "<b>ab</b>");

    label.supportRichText = false;  // tags show as written, so they type like letters
    Tweens::Typewriter(&label, "<b>ab</b>", 0.9f).SetEase(Ease::Linear);
    world.RunSeconds(0.31);
    EXPECT_EQ(label.text, "<b>");

    auto& world3d = world.CreateObject("Sign").AddComponent<TextRenderer>();
    Tweens::Typewriter(&world3d, "hi", 0.1f);
    world.RunSeconds(0.2);
    EXPECT_EQ(world3d.text, "hi");
}

TEST(ComponentTween, DestroyedComponentStopsItsTweensOnly) {
    TestWorld world;
    auto& go = world.CreateObject("Glow");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    auto fade = Tweens::Fade(&sprite, 0.f, 1.f);
    auto move = Tweens::LocalMoveX(&go.transform(), 2, 0.5f);
    world.RunSeconds(0.2);
    Object::DestroyImmediate(&sprite);
    world.RunSeconds(0.5);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive()) << "it ran to its end";
    EXPECT_EQ(go.transform().localPosition().x, 2.f);
    EXPECT_FALSE(Tweens::Fade(static_cast<SpriteRenderer*>(nullptr), 1, 1).IsActive());
    EXPECT_TRUE(world.LoggedError("target component is missing"));
}
