#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SortingLayers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/DDOL.h"
#include "tests/game/presentation/TutorialFixture.h"

using namespace tutorial_test;

namespace {
constexpr double kFrame = TestWorld::kFrame;
const Vector3 kPoint{1, 2, 0};
}  // namespace

TEST(TutorialManager, SetUpFromTheTemplateUnderThePersistentRootWithEverythingHidden) {
    TutorialFixture f([](TutorialSettings& s) { s.pointerScale = 1.5f; });
    auto& m = f.m();
    EXPECT_EQ(m.transform().parent(), &Okv::Common::DDOL::Instance().transform());
    ASSERT_TRUE(m.Setting());
    EXPECT_FALSE(f.HandShown());
    EXPECT_FALSE(f.ArrowShown());
    EXPECT_FALSE(m.focusController->gameObject().activeSelf());
    EXPECT_EQ(m.pointerTrans->GetChild(0)->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    auto* canvas = m.GetComponent<Canvas>();
    EXPECT_EQ(canvas->worldCamera.get(), f.camera);
    EXPECT_EQ(canvas->sortingLayerName(), "Tutorial");
    EXPECT_EQ(SortingLayers::GetLayerValueFromName("Tutorial"), static_cast<int>(SortingLayers::names().size()) - 1)
        << "the tutorial draws in front of every other layer";
    ASSERT_EQ(m.pars.size(), 1u);
    EXPECT_FALSE(m.pars[0]->isPlaying());
    EXPECT_TRUE(m.pointerAnim->isInit);
}

TEST(TutorialManager, NoTouchWaitsAreThreeSecondsThenFiveAfterATouch) {
    TutorialFixture f;
    double start = f.Now();
    f.m().StartPointer(kPoint, Gesture::Click, true);
    double shown = f.RunUntilShown(10);
    EXPECT_NEAR(shown - start, 3, 3 * kFrame);
    EXPECT_NEAR(f.HandPos().x, kPoint.x, 1e-4);
    EXPECT_NEAR(f.HandPos().y, kPoint.y, 1e-4);

    f.world.RunSeconds(1);
    f.Tap();
    double tapped = f.Now();
    EXPECT_FALSE(f.HandShown()) << "the touch hides the hint";
    shown = f.RunUntilShown(10);
    EXPECT_NEAR(shown - tapped, 5, 3 * kFrame) << "it comes back after the later no-touch time";
}

TEST(TutorialManager, APlayerWhoTapsEveryTwoSecondsNeverSeesTheHint) {
    TutorialFixture f;
    f.m().StartPointer(kPoint, Gesture::Click, true);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(f.RunUntilShown(2), -1) << "round " << i;
        f.Tap();
    }
}

TEST(TutorialManager, WaitsCountRealTimeSoAPausedGameStillHints) {
    TutorialFixture f;
    Time::timeScale = 0;
    double start = f.Now();
    f.m().StartPointer(kPoint, Gesture::Click, true);
    EXPECT_NEAR(f.RunUntilShown(5) - start, 3, 3 * kFrame);
    Time::timeScale = 1;
}

TEST(TutorialManager, StopCancelsAHintStartedInTheSameFrameButNotInTheNext) {
    {
        TutorialFixture f;
        f.m().Stop();
        f.m().StartPointer(kPoint, Gesture::Click, true);
        EXPECT_EQ(f.RunUntilShown(8), -1);
    }
    {
        TutorialFixture f;
        f.m().Stop();
        f.world.Step();
        double start = f.Now();
        f.m().StartPointer(kPoint, Gesture::Click, true);
        EXPECT_NEAR(f.RunUntilShown(8) - start, 3, 3 * kFrame);
    }
}

TEST(TutorialManager, StopHidesAShownHintAtTheEndOfTheFrame) {
    TutorialFixture f;
    f.m().StartPointer(f.m().transform().position(), Vector3{7, 0, 0}, Gesture::Hold, true, LoopType::Yoyo);
    ASSERT_GT(f.RunUntilShown(5), 0);
    f.m().Stop();
    EXPECT_TRUE(f.HandShown()) << "not yet";
    f.world.Step();
    EXPECT_FALSE(f.HandShown());
    EXPECT_FALSE(Tweens::IsTweening(f.m().pointerTrans.get()));
    EXPECT_FALSE(f.m().pars[0]->isEmitting()) << "its trail stops with it";
    EXPECT_EQ(f.RunUntilShown(8), -1) << "and nothing brings it back";
}

TEST(TutorialManager, APathOfSevenUnitsTakesOneSecondAPassAndRestarts) {
    TutorialFixture f;
    const Vector3 from{-3.5f, -2, 0}, to{3.5f, -2, 0};
    f.m().StartPointer(from, to, Gesture::Hold, true, LoopType::Restart);
    double shown = f.RunUntilShown(5);
    ASSERT_GT(shown, 0);
    EXPECT_NEAR(f.HandPos().x, from.x, 0.15f);
    EXPECT_TRUE(f.m().pars[0]->isEmitting()) << "particles play during a pass";
    f.world.RunUntilRealTime(shown + 0.5);
    EXPECT_NEAR(f.HandPos().x, 0, 0.15f);
    EXPECT_NEAR(f.HandPos().y, -2, 1e-4);
    f.world.RunUntilRealTime(shown + 0.95);
    EXPECT_NEAR(f.HandPos().x, to.x - 0.35f, 0.15f);
    f.world.RunUntilRealTime(shown + 1.1);
    EXPECT_LT(f.HandPos().x, from.x + 1.f) << "back at the start for the next pass";
    f.world.RunUntilRealTime(shown + 2.5);
    EXPECT_NEAR(f.HandPos().x, 0, 0.2f) << "the third pass is half way";
}

TEST(TutorialManager, AYoyoPathGoesThereAndBack) {
    TutorialFixture f;
    const Vector3 from{0, -3.5f, 0}, to{0, 3.5f, 0};
    f.m().StartPointer(from, to, Gesture::Hold, true, LoopType::Yoyo);
    double shown = f.RunUntilShown(5);
    f.world.RunUntilRealTime(shown + 1.5);
    EXPECT_NEAR(f.HandPos().y, 0, 0.2f) << "on its way back";
    f.world.RunUntilRealTime(shown + 1.99);
    EXPECT_NEAR(f.HandPos().y, from.y, 0.2f);
}

TEST(TutorialManager, APathBetweenTransformsReadsThemAnewEveryPass) {
    TutorialFixture f;
    auto& a = f.world.CreateObject("A");
    auto& b = f.world.CreateObject("B");
    a.transform().position({0, 0, 0});
    b.transform().position({3.5f, 0, 0});
    f.m().StartPointer(&a.transform(), &b.transform(), Gesture::Hold, true);
    double shown = f.RunUntilShown(5);
    ASSERT_GT(shown, 0);
    b.transform().position({0, 7, 0});  // the running pass keeps its end
    f.world.RunUntilRealTime(shown + 0.45);
    EXPECT_NEAR(f.HandPos().x, 3.15f, 0.15f);
    f.world.RunUntilRealTime(shown + 1.0);
    EXPECT_NEAR(f.HandPos().y, 3.5f, 0.2f) << "the next pass goes to where the end is now";
    EXPECT_NEAR(f.HandPos().x, 0, 1e-3);
}

TEST(TutorialManager, AMovingTargetIsFollowedWithItsTrailUntilATouch) {
    TutorialFixture f;
    auto& target = f.world.CreateObject("Target");
    target.transform().position({-2, 0, 0});
    f.m().StartPointer(&target.transform(), Gesture::Click, true);
    ASSERT_GT(f.RunUntilShown(5), 0);
    EXPECT_TRUE(f.m().pars[0]->isEmitting());
    for (float x : {-1.f, 0.5f, 2.f}) {
        target.transform().position({x, 1, 0});
        f.world.Step();
        EXPECT_NEAR(f.HandPos().x, x, 1e-4);
        EXPECT_NEAR(f.HandPos().y, 1, 1e-4);
    }
    f.Tap();
    EXPECT_FALSE(f.HandShown());
    EXPECT_FALSE(f.m().pars[0]->isEmitting());
    target.transform().position({3, 3, 0});
    f.world.Step();
    EXPECT_NE(f.HandPos().x, 3.f) << "the follow ended with the hint";
}

TEST(TutorialManager, TheLeftHandIsMirroredAndKeepsItsScale) {
    TutorialFixture f([](TutorialSettings& s) { s.pointerScale = 1.25f; });
    f.m().StartPointer(kPoint, Gesture::PointAt, false);
    ASSERT_GT(f.RunUntilShown(5), 0);
    EXPECT_EQ(f.m().pointerTrans->localScale(), (Vector3{-1, 1, 1}));
    Vector3 graphic = f.m().pointerTrans->GetChild(0)->lossyScale();
    EXPECT_NEAR(graphic.x / graphic.y, -1, 1e-4) << "mirrored left to right only";
    EXPECT_EQ(f.m().pointerTrans->GetChild(0)->localScale(), (Vector3{1.25f, 1.25f, 1.25f}));
    f.Tap();
    f.m().StartPointer(kPoint, Gesture::PointAt, true);
    ASSERT_GT(f.RunUntilShown(5), 0);
    EXPECT_EQ(f.m().pointerTrans->localScale(), (Vector3{1, 1, 1}));
}

TEST(TutorialManager, EachGesturePlaysItsClip) {
    const struct {
        Gesture gesture;
        const char* clip;
        bool loop;
        bool hand;
    } cases[] = {
        {Gesture::Hold, "hold", false, true},
        {Gesture::Click, "tap", true, true},
        {Gesture::PointAt, "point", false, true},
        {Gesture::Spin, "SpinArrow", true, false},
        {Gesture::SpinFlat, "SpinArrowFlat", true, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.clip);
        TutorialFixture f;
        f.m().StartPointer(kPoint, c.gesture, true);
        ASSERT_GT(f.RunUntilShown(5, [&] { return f.HandShown() || f.ArrowShown(); }), 0);
        EXPECT_EQ(f.HandShown(), c.hand);
        EXPECT_EQ(f.ArrowShown(), !c.hand);
        if (c.hand) {
            EXPECT_EQ(f.m().pointerAnim->currentAnim, c.clip);
            EXPECT_EQ(f.m().pointerAnim->loop, c.loop);
        } else {
            EXPECT_TRUE(f.m().spinAnimation->IsPlaying(c.clip));
            EXPECT_NEAR(f.m().spinArrowTrans->position().x, kPoint.x, 1e-4);
        }
    }
}

TEST(TutorialManager, TheSpinArrowTurnsAndTheFlatOneLiesSquashed) {
    TutorialFixture f;
    f.m().StartPointer(kPoint, Gesture::SpinFlat, true);
    ASSERT_GT(f.RunUntilShown(5, [&] { return f.ArrowShown(); }), 0);
    Transform* tilt = f.m().spinArrowTrans->Find("Tilt");
    ASSERT_TRUE(tilt);
    Transform* arrow = tilt->Find("Arrow");
    f.world.RunSeconds(0.3);
    float z1 = arrow->localEulerAngles().z;
    f.world.RunSeconds(0.3);
    float z2 = arrow->localEulerAngles().z;
    EXPECT_GT(z2, z1) << "turning";
    EXPECT_LT(tilt->localScale().y, 0.6f);
    f.world.RunSeconds(2);
    EXPECT_TRUE(f.m().spinAnimation->isPlaying()) << "it loops";
}

TEST(TutorialManager, StopAfterASpinTakesTheArrowAway) {
    TutorialFixture f;
    f.m().StartPointer(kPoint, Gesture::Spin, true);
    ASSERT_GT(f.RunUntilShown(5, [&] { return f.ArrowShown(); }), 0);
    f.m().Stop();
    f.world.Step();
    EXPECT_FALSE(f.ArrowShown());
    EXPECT_FALSE(f.m().spinAnimation->isPlaying());
}

// With the hint of A on screen, a start of B ends A at once: one loop drives the hand, and a
// later touch brings back B, never A.
TEST(TutorialManager, ASecondHintEndsTheShownOneSoOneLoopRuns) {
    TutorialFixture f;
    const Vector3 a{-2, 0, 0}, b{2, 3, 0};
    f.m().StartPointer(a, Gesture::Click, true);
    ASSERT_GT(f.RunUntilShown(5), 0);
    double start = f.Now();
    f.m().StartPointer(b, Gesture::Click, true);
    EXPECT_FALSE(f.HandShown()) << "the old hint ends at once";
    EXPECT_NEAR(f.RunUntilShown(5) - start, 3, 3 * kFrame);
    EXPECT_NEAR(f.HandPos().x, b.x, 1e-4);
    for (int round = 0; round < 3; ++round) {
        f.Tap();
        EXPECT_FALSE(f.HandShown());
        ASSERT_GT(f.RunUntilShown(6), 0);
        EXPECT_NEAR(f.HandPos().x, b.x, 1e-4) << "round " << round;
        f.world.RunSeconds(1);
        EXPECT_NEAR(f.HandPos().x, b.x, 1e-4) << "the hand stays put";
    }
}

TEST(TutorialManager, TheCanvasFollowsTheMainCameraOfEachLoadedScene) {
    TutorialFixture f;
    auto& m = f.m();
    SceneManager::Register("Other", [](Scene&) { MakeMainCamera().gameObject().name = "Other camera"; });
    ASSERT_TRUE(f.world.LoadScene("Other"));
    auto* canvas = m.GetComponent<Canvas>();
    ASSERT_TRUE(canvas->worldCamera);
    EXPECT_EQ(canvas->worldCamera->gameObject().name, "Other camera");
    EXPECT_EQ(&TutorialManager::Instance(), &m) << "the manager survives the load";
}

TEST(TutorialManager, TheSpotlightFadesInOnItsTargetAndAwayAgain) {
    TutorialFixture f;
    auto& m = f.m();
    auto& target = GameObject::Create<RectTransform>("Target", &m.transform());
    auto& rt = static_cast<RectTransform&>(target.transform());
    rt.sizeDelta({200, 100});
    rt.anchoredPosition({100, -300});
    int done = 0;
    m.StartFocus(&rt, FocusType::Circle, true, Action(&done, [&] { ++done; }));
    FocusController& focus = *m.focusController;
    EXPECT_TRUE(focus.gameObject().activeSelf());
    EXPECT_TRUE(focus.blockPanel->activeSelf()) << "input is held while it moves";
    EXPECT_EQ(focus.center->GetComponent<Image>()->sprite, focus.focusSp[1]);
    f.world.RunSeconds(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(focus.blockPanel->activeSelf());
    EXPECT_NEAR(focus.canvasGroup->alpha, 0.66f, 1e-4);
    EXPECT_EQ(focus.center->sizeDelta(), (Vector2{250, 150}));
    EXPECT_NEAR(focus.center->position().x, rt.position().x, 1e-4);

    m.StopFocus(true, Action(&done, [&] { ++done; }));
    f.world.RunSeconds(0.3);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(focus.gameObject().activeSelf());
    EXPECT_EQ(focus.canvasGroup->alpha, 0.f);
}
