#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Find.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/presentation/DrawDemo.h"
#include "game/presentation/TutorialDemos.h"
#include "tests/game/presentation/TutorialFixture.h"

using namespace tutorial_test;

namespace {

struct Demo {
    TestWorld world;
    explicit Demo(const char* scene) {
        content::RegisterAll();
        EXPECT_TRUE(world.LoadScene(scene)) << scene;
    }
    TutorialManager& m() { return TutorialManager::Instance(); }
    bool HandShown() { return m().pointerTrans->gameObject().activeSelf(); }
    Button& ButtonNamed(const std::string& name) {
        for (auto* b : FindObjectsOfType<Button>())
            if (b->gameObject().name == name) return *b;
        throw std::runtime_error("no button " + name);
    }
    void Press(const std::string& name) {
        Input::SimulateTap(RectTransformUtility::ScreenCenterOf(static_cast<RectTransform&>(ButtonNamed(name).transform())));
        world.RunFrames(2);
    }
    Vector2 ScreenOf(Vector3 worldPoint) {
        Vector3 s = Camera::main()->WorldToScreenPoint(worldPoint);
        return {s.x, s.y};
    }
    Color Pixel(Vector2 screen) { return Graphics::Get().ReadScreen()->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
};

bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

const Color kSkin = Color::FromBytes(255, 238, 224);

}  // namespace

TEST(DemoScenes, EveryDemoLoadsWithoutErrors) {
    for (const char* scene : {"TutorialDemo1", "TutorialDemo2", "TutorialDemo3", "TutorialDemo4", "TutorialDemo5", "DrawDemo"}) {
        SCOPED_TRACE(scene);
        Demo d(scene);
        d.world.RunSeconds(4);
        for (auto& e : Log::Captured()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
    }
}

TEST(DemoScenes, Demo1ShowsTheHandTappingItsButtonOnScreenUntilTheButtonStopsIt) {
    Demo d("TutorialDemo1");
    Button& stop = d.ButtonNamed("Stop");
    d.world.RunSeconds(3.2);
    ASSERT_TRUE(d.HandShown());
    EXPECT_NEAR(d.m().pointerTrans->position().x, stop.transform().position().x, 1e-3);
    EXPECT_NEAR(d.m().pointerTrans->position().y, stop.transform().position().y, 1e-3);
    // The hand is drawn: skin just below the fingertip, over the button.
    Vector2 tip = d.ScreenOf(d.m().pointerTrans->position());
    EXPECT_TRUE(Near(d.Pixel(tip + Vector2{0, -25}), kSkin)) << "the finger";
    d.Press("Stop");
    EXPECT_FALSE(d.HandShown());
    d.world.RunSeconds(8);
    EXPECT_FALSE(d.HandShown()) << "stopped for good";
}

TEST(DemoScenes, Demo2TheHandFollowsTheMovingButton) {
    Demo d("TutorialDemo2");
    Button& button = d.ButtonNamed("Stop");
    d.world.RunSeconds(3.5);
    ASSERT_TRUE(d.HandShown());
    for (int i = 0; i < 3; ++i) {
        d.world.RunSeconds(0.3);
        EXPECT_NEAR(d.m().pointerTrans->position().x, button.transform().position().x, 0.25f) << "a frame behind at most";
    }
}

TEST(DemoScenes, Demo4TheSpotlightMovesFromNextToEndAndGoes) {
    Demo d("TutorialDemo4");
    d.world.RunSeconds(0.5);
    FocusController& focus = *d.m().focusController;
    ASSERT_TRUE(focus.gameObject().activeSelf());
    Vector3 next = d.ButtonNamed("Next").transform().position();
    Vector3 end = d.ButtonNamed("End").transform().position();
    EXPECT_NEAR(focus.center->position().x, next.x, 1e-3);
    // On screen: the button in the hole keeps its colour, the other is darkened.
    Color nextPixel = d.Pixel(d.ScreenOf(next) + Vector2{60, 0});
    Color endPixel = d.Pixel(d.ScreenOf(end) + Vector2{60, 0});
    EXPECT_GT(nextPixel.b, 0.85f);
    EXPECT_LT(endPixel.b, 0.45f);
    d.Press("End");  // under the dark panels: it does not get the tap
    EXPECT_TRUE(focus.gameObject().activeSelf());
    d.Press("Next");
    d.world.RunSeconds(0.5);
    EXPECT_NEAR(focus.center->position().x, end.x, 1e-3);
    d.Press("End");
    d.world.RunSeconds(0.5);
    EXPECT_FALSE(focus.gameObject().activeSelf());
}

TEST(DemoScenes, Demo5ChangeSwapsTheSpinAFrameLaterAndStopEndsIt) {
    Demo d("TutorialDemo5");
    d.world.RunSeconds(3.2);
    ASSERT_TRUE(d.m().spinAnimation->IsPlaying("SpinArrow"));
    d.Press("Change");
    EXPECT_TRUE(d.world.Logged("Change"));
    d.world.RunSeconds(3.2);
    EXPECT_TRUE(d.m().spinAnimation->IsPlaying("SpinArrowFlat"));
    d.Press("Change");
    d.world.RunSeconds(3.2);
    EXPECT_TRUE(d.m().spinAnimation->IsPlaying("SpinArrow"));
    d.Press("Stop");
    EXPECT_TRUE(d.world.Logged("Stop"));
    EXPECT_FALSE(d.m().spinArrowTrans->gameObject().activeSelf());
    d.world.RunSeconds(6);
    EXPECT_FALSE(d.m().spinArrowTrans->gameObject().activeSelf());
}

TEST(DemoScenes, TheDrawingDemoPaintsAStrokeAndTakesBrushAndColourKeys) {
    Demo d("DrawDemo");
    d.world.Step();  // its first frame sets the drawing up
    auto* demo = FindObjectOfType<Okv::Draw::DrawDemo>();
    ASSERT_TRUE(demo);
    auto& drawing = demo->Drawing();
    EXPECT_EQ(drawing.TextureDimensions(), (Vector2{333, 266}));
    Vector2 c = RectTransformUtility::ScreenCenterOf(*demo->image->rectTransform());
    Input::SimulateKeyPress(KeyCode::Alpha1);
    Input::SimulateKeyPress(KeyCode::B);
    d.world.RunFrames(2);
    EXPECT_EQ(drawing.brushStats, demo->brushes[1]);
    EXPECT_EQ(drawing.currentColor, (Color{1, 0, 0, demo->brushes[1]->alpha}));
    Input::SimulatePointerDown(c);
    d.world.Step();
    for (int i = 1; i <= 10; ++i) {
        Input::SimulatePointerMove(c + Vector2{i * 10.f, 0});
        d.world.Step();
    }
    Input::SimulatePointerUp(c + Vector2{100, 0});
    d.world.Step();
    // The middle of the stroke is red on screen.
    d.world.Step();
    Color painted = d.Pixel(c + Vector2{50, 0});
    EXPECT_GT(painted.r, 0.9f);
    EXPECT_LT(painted.g, 0.6f);
    Color blank = d.Pixel(c + Vector2{0, 80});
    EXPECT_TRUE(Near(blank, Color::white()));
}
