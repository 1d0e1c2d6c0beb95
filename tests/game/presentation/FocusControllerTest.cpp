#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/game/presentation/TutorialFixture.h"

using namespace tutorial_test;

namespace {

struct Fixture : TutorialFixture {
    FocusController& focus() { return *m().focusController; }
    // Places the hole: centre (relative to the canvas centre) and size, in canvas units.
    void Hole(Vector2 pos, Vector2 size) {
        focus().center->anchoredPosition(pos);
        focus().SetSize(size);
        focus().UpdateOutSize();
    }
    Vector2 Size(const Ref<RectTransform>& r) { return r->sizeDelta(); }
};

}  // namespace

TEST(FocusController, PanelsFillTheCanvasAroundTheHole) {
    Fixture f;
    ASSERT_EQ(f.focus().parentCanvas->rect().width, 1080);
    ASSERT_EQ(f.focus().parentCanvas->rect().height, 1920);
    f.Hole({100, -200}, {300, 200});
    // Left 540 + 100 - 150, right 540 - 100 - 150, bottom 960 - 200 - 100, top 960 + 200 - 100.
    EXPECT_EQ(f.Size(f.focus().bottomLeft), (Vector2{490, 660}));
    EXPECT_EQ(f.Size(f.focus().bottomRight), (Vector2{290, 660}));
    EXPECT_EQ(f.Size(f.focus().topLeft), (Vector2{490, 1060}));
    EXPECT_EQ(f.Size(f.focus().topRight), (Vector2{290, 1060}));
    EXPECT_EQ(f.Size(f.focus().left), (Vector2{490, 200}));
    EXPECT_EQ(f.Size(f.focus().right), (Vector2{290, 200}));
    EXPECT_EQ(f.Size(f.focus().top), (Vector2{300, 1060}));
    EXPECT_EQ(f.Size(f.focus().bottom), (Vector2{300, 660}));
    // Together they reach the canvas edges.
    Vector3 c[4];
    f.focus().topRight->GetWorldCorners(c);
    Vector3 canvas[4];
    f.focus().parentCanvas->GetWorldCorners(canvas);
    EXPECT_NEAR(c[2].x, canvas[2].x, 1e-3);
    EXPECT_NEAR(c[2].y, canvas[2].y, 1e-3);
    f.focus().bottomLeft->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, canvas[0].x, 1e-3);
    EXPECT_NEAR(c[0].y, canvas[0].y, 1e-3);
}

TEST(FocusController, AHolePastAnEdgeLeavesThatSideAtZero) {
    Fixture f;
    f.Hole({-600, 1000}, {300, 200});  // past the left and the top edges
    EXPECT_EQ(f.Size(f.focus().left), (Vector2{0, 200}));
    EXPECT_EQ(f.Size(f.focus().topLeft), (Vector2{0, 0}));
    EXPECT_EQ(f.Size(f.focus().top), (Vector2{300, 0}));
    EXPECT_EQ(f.Size(f.focus().topRight), (Vector2{990, 0}));
    EXPECT_EQ(f.Size(f.focus().bottomRight), (Vector2{990, 1860}));
}

TEST(FocusController, WithoutAnimationItIsThereAtOnce) {
    Fixture f;
    auto& target = GameObject::Create<RectTransform>("Target", &f.m().transform());
    auto& rt = static_cast<RectTransform&>(target.transform());
    rt.sizeDelta({100, 80});
    rt.anchoredPosition({-200, 300});
    f.focus().gameObject().SetActive(true);
    int done = 0;
    f.focus().Execute(&rt, 0.5f, FocusType::Defaut, false, Action(&done, [&] { ++done; }), 20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(f.focus().canvasGroup->alpha, 0.5f);
    EXPECT_EQ(f.focus().center->sizeDelta(), (Vector2{120, 100}));
    EXPECT_NEAR(f.focus().center->anchoredPosition().x, -200, 1e-2);
    EXPECT_EQ(f.focus().center->GetComponent<Image>()->sprite, f.focus().focusSp[0]);
    EXPECT_FALSE(f.focus().blockPanel->activeSelf());
    EXPECT_EQ(f.Size(f.focus().left), (Vector2{280, 100}));
    f.focus().UnFocus(false, Action(&done, [&] { ++done; }));
    EXPECT_EQ(done, 2);
    EXPECT_EQ(f.focus().canvasGroup->alpha, 0.f);
}

TEST(FocusController, TheAnimatedHoleClosesInFromTwoHundredWider) {
    Fixture f;
    auto& target = GameObject::Create<RectTransform>("Target", &f.m().transform());
    auto& rt = static_cast<RectTransform&>(target.transform());
    rt.sizeDelta({100, 100});
    f.focus().gameObject().SetActive(true);
    f.focus().Execute(&rt, 0.66f, FocusType::Circle, true, {}, 50);
    f.world.Step();
    EXPECT_GT(f.focus().center->sizeDelta().x, 250.f);
    EXPECT_EQ(f.Size(f.focus().left).x, 540 - f.focus().center->sizeDelta().x / 2) << "panels follow every step";
    f.world.RunSeconds(0.3);
    EXPECT_EQ(f.focus().center->sizeDelta(), (Vector2{150, 150}));
}
