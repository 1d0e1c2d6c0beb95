#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/SetupUiCanvas.h"
#include "game/presentation/TimerController.h"
#include "game/presentation/TutController.h"

using namespace engine;

TEST(TimerController, CountsOneThenAtAFifthOfASecondThenEverySecondAcrossLoads) {
    TestWorld world;
    auto& counter = Resources::CreateInstance<Tolvo::SOArchitecture::IntVariable>();
    SceneManager::Register("Next", [](Scene&) {});
    auto& go = world.CreateObject("Timer");
    go.SetActive(false);
    auto& timer = go.AddComponent<TimerController>();
    timer.duration._variable = &counter;
    go.SetActive(true);
    EXPECT_EQ(Application::targetFrameRate, 60);
    double start = Time::timeAsDouble();
    const struct { double at; int count; } expected[] = {{0, 1}, {0.18, 1}, {0.21, 2}, {1.18, 2}, {1.22, 3}, {3.22, 5}};
    for (auto e : expected) {
        world.RunUntilGameTime(start + e.at);
        if (e.at == 0) world.Step();  // its first frame
        EXPECT_EQ(counter.Value(), e.count) << "at " << e.at;
    }
    ASSERT_TRUE(world.LoadScene("Next"));
    EXPECT_TRUE(&timer.gameObject() && !timer.IsDestroyed()) << "it survives scene loads";
    world.RunSeconds(1);
    EXPECT_GE(counter.Value(), 6);
}

TEST(SetupUiCanvas, PointsItsCanvasAtTheMainCamera) {
    TestWorld world;
    auto& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().position({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    auto& go = GameObject::Create<RectTransform>("Canvas");
    go.SetActive(false);
    auto& canvas = go.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.planeDistance = 10;
    go.AddComponent<SetupUiCanvas>();
    go.SetActive(true);
    EXPECT_EQ(canvas.worldCamera.get(), &camera);
    EXPECT_NEAR(go.transform().position().z, 0, 1e-4) << "placed in front of it at once";
}

TEST(TutController, SlidesItsPointerAndRaisesTheTapButtonEvent) {
    TestWorld world;
    auto& root = world.CreateObject("Tut");
    root.SetActive(false);
    auto& pointer = world.CreateObject("Pointer", &root.transform());
    auto& sprite = pointer.AddComponent<SpriteRenderer>();
    auto& tut = root.AddComponent<TutController>();
    tut.tutTrans = &pointer.transform();
    tut.tutSp = &sprite;
    tut.tutType = {Sprite::Placeholder("hand")};
    root.SetActive(true);
    EXPECT_EQ(TutController::Instance(), &tut);
    EXPECT_FALSE(pointer.activeSelf());

    int raised = 0, completed = 0;
    // Owned by the scene's object: the bus outlives the test and never calls it after.
    EventManager::RegisterEvent(GameEvents::OnTutBtn, Action(&tut, [&] { ++raised; }));
    tut.StartClickTut({0, 0, 0}, {2, 0, 0}, {0, 0, 30}, 1.5f, 1, Action(&completed, [&] { ++completed; }));
    EXPECT_TRUE(pointer.activeSelf());
    EXPECT_EQ(sprite.sprite, tut.tutType[0]);
    EXPECT_EQ(pointer.transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(pointer.transform().localEulerAngles(), (Vector3{0, 0, 30}));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(completed, 1) << "at once";
    world.RunSeconds(1.5);
    EXPECT_LT(pointer.transform().position().x, 2.f) << "on its way back";
    world.RunSeconds(10);
    EXPECT_TRUE(Tweens::IsTweening(&pointer.transform())) << "for ever";
    tut.EndTut();
    EXPECT_FALSE(pointer.activeSelf());
    EXPECT_FALSE(Tweens::IsTweening(&pointer.transform()));
}
