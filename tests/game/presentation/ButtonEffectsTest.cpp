#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/TestWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/presentation/AnimScaleLoopBtn.h"
#include "game/presentation/ButtonCustom.h"

using namespace engine;

namespace {

float Z(const Transform& t, bool world = false) {
    float z = std::fmod(world ? t.eulerAngles().z : t.localEulerAngles().z, 360.f);
    return z > 180 ? z - 360 : z < -180 ? z + 360 : z;
}

template <class T>
T& OnButton(TestWorld& world, const std::function<void(T&)>& setup) {
    auto& go = world.CreateObject("Button");
    go.SetActive(false);
    go.AddComponent<Button>();
    auto& c = go.AddComponent<T>();
    setup(c);
    return c;
}

}  // namespace

TEST(ButtonCustom, TakesItsButtonAndAddsAPressHandler) {
    TestWorld world;
    auto& b = OnButton<ButtonCustom>(world, [](ButtonCustom&) {});
    b.gameObject().SetActive(true);
    EXPECT_EQ(b.button.get(), b.GetComponent<Button>());
    world.Step();
    EXPECT_EQ(b.button->onClick.Count(), 1);
}

TEST(ButtonCustom, ShownForLessThanItsStartDelayItDoesNothing) {
    TestWorld world;
    auto& b = OnButton<ButtonCustom>(world, [](ButtonCustom& c) {
        c.enableScaleEffect = c.enableScaleShakeEffect = true;
        c.transform().localEulerAngles({0, 0, 12});
    });
    b.gameObject().SetActive(true);
    world.RunSeconds(0.3);
    EXPECT_FALSE(Tweens::IsTweening(&b.transform()));
    b.gameObject().SetActive(false);
    world.RunSeconds(2);
    b.gameObject().SetActive(true);
    EXPECT_EQ(b.transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(b.transform().localEulerAngles(), (Vector3{0, 0, 12}));
}

TEST(ButtonCustom, PulsesWithPausesOfOneToOneAndAHalfSecondsOfRealTime) {
    TestWorld world;
    auto& b = OnButton<ButtonCustom>(world, [](ButtonCustom& c) { c.enableScaleEffect = true; });
    b.gameObject().SetActive(true);
    world.RunSeconds(0.45);
    EXPECT_FALSE(b.tweenScale.IsActive());
    world.RunSeconds(0.1);
    ASSERT_TRUE(b.tweenScale.IsActive()) << "the first pulse after 0.5 s";
    float peak = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(world.RunUntil([&] {
            peak = std::max(peak, b.transform().localScale().x);
            return !b.tweenScale.IsActive();
        }));
        EXPECT_EQ(b.transform().localScale(), (Vector3{1, 1, 1}));
        // The pause runs in real time: it ends while the game is paused.
        Time::timeScale = round % 2 ? 0.f : 1.f;
        double pauseStart = Time::unscaledTimeAsDouble();
        ASSERT_TRUE(world.RunUntil([&] { return b.tweenScale.IsActive(); }, 200));
        double pause = Time::unscaledTimeAsDouble() - pauseStart;
        EXPECT_GE(pause, 1.0 - 1e-6);
        EXPECT_LE(pause, 1.5 + 2 * TestWorld::kFrame);
        Time::timeScale = 1;
    }
    EXPECT_GT(peak, 1.05f) << "it swells towards its scale value";
}

TEST(ButtonCustom, WobblesAfterItsShakeDelayAndRestoresOnDisable) {
    TestWorld world;
    auto& b = OnButton<ButtonCustom>(world, [](ButtonCustom& c) {
        c.enableScaleShakeEffect = true;
        c.transform().localEulerAngles({0, 0, 30});
    });
    b.gameObject().SetActive(true);
    world.RunSeconds(0.5 + 6 + 0.2);
    EXPECT_NEAR(b.transform().localScale().x, 1.2f, 1e-3) << "swollen";
    world.RunSeconds(0.2);
    EXPECT_NEAR(Z(b.transform()), -5, 0.5f) << "turned in local space";
    world.RunSeconds(1.0);
    EXPECT_NEAR(Z(b.transform()), 0, 0.5f);
    EXPECT_NEAR(b.transform().localScale().x, 1, 1e-3);
    world.RunSeconds(5);
    b.gameObject().SetActive(false);
    EXPECT_EQ(b.transform().localEulerAngles(), (Vector3{0, 0, 30})) << "the rotation it had when created";
    EXPECT_EQ(b.transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(Tweens::IsTweening(&b.transform()));
}

TEST(ButtonCustom, StopScaleLoopEndsThePulseAndItsPause) {
    TestWorld world;
    auto& b = OnButton<ButtonCustom>(world, [](ButtonCustom& c) { c.enableScaleEffect = true; });
    b.gameObject().SetActive(true);
    world.RunSeconds(0.6);
    b.StopScaleLoop();
    EXPECT_EQ(b.transform().localScale(), (Vector3{1, 1, 1}));
    world.RunSeconds(5);
    EXPECT_FALSE(b.tweenScale.IsActive());
    b.StartScaleLoop();
    EXPECT_TRUE(b.tweenScale.IsActive());
}

TEST(AnimScaleLoopBtn, PulsesAfterItsDelayAndNotAtAllWhenDisabledFirst) {
    TestWorld world;
    auto& a = OnButton<AnimScaleLoopBtn>(world, [](AnimScaleLoopBtn& c) {
        c.value = 1.3f;
        c.duration = 0.5f;
        c.delayTime = 1;
        c.ease = Ease::Linear;
        c.startScale = {0.9f, 0.9f, 0.9f};
    });
    a.gameObject().SetActive(true);
    EXPECT_EQ(a.transform().localScale(), (Vector3{0.9f, 0.9f, 0.9f}));
    world.RunSeconds(0.5);
    a.enabled = false;
    world.RunSeconds(3);
    EXPECT_EQ(a.transform().localScale(), (Vector3{0.9f, 0.9f, 0.9f})) << "no pulse follows the disabled wait";
    a.enabled = true;
    world.RunSeconds(1.25);
    EXPECT_NEAR(a.transform().localScale().x, 1.1f, 0.03f) << "half way up";
    world.RunSeconds(0.25);
    EXPECT_NEAR(a.transform().localScale().x, 1.3f, 0.03f);
    world.RunSeconds(0.5);
    EXPECT_NEAR(a.transform().localScale().x, 0.9f, 0.03f) << "and back, looping as a yoyo";
}

TEST(AnimScaleLoopBtn, WobblesEverySixSecondsInWorldRotationAndRestoresOnlyTheScale) {
    TestWorld world;
    auto& parent = world.CreateObject("Turned");
    parent.transform().eulerAngles({0, 0, 40});
    auto& a = OnButton<AnimScaleLoopBtn>(world, [](AnimScaleLoopBtn& c) {
        c.scale = false;
        c.shake = true;
        c.value = 1.2f;
        c.delayTimeShake = 0.2f;
    });
    a.transform().SetParent(&parent.transform());
    a.gameObject().SetActive(true);
    int rounds = 0;
    bool swollen = false;
    for (int frame = 0; frame < 60 * 12 + 6; ++frame) {
        bool now = a.transform().localScale().x > 1.1f;
        if (now && !swollen) ++rounds;
        swollen = now;
        world.Step();
    }
    EXPECT_EQ(rounds, 3) << "rounds at 0, 6 and 12 s";
    world.RunSeconds(0.25);  // into the turn of the round that began at 12 s
    EXPECT_NEAR(Z(a.transform(), true), -5, 1.f) << "turned in world space";
    a.enabled = false;
    EXPECT_EQ(a.transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_NEAR(Z(a.transform(), true), -5, 1.f) << "the rotation is left as it is";
    EXPECT_FALSE(Tweens::IsTweening(&a.transform()));
}
