#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/TestWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/presentation/AnimationObject.h"

using namespace engine;

namespace {

// Adds the kind to a fresh object, with `setup` run on it before it wakes.
template <class T>
T& Make(TestWorld& world, const std::function<void(T&)>& setup = {}, bool withGroup = false) {
    auto& go = world.CreateObject("Animated");
    go.SetActive(false);
    if (withGroup) go.AddComponent<CanvasGroup>();
    auto& a = go.AddComponent<T>();
    if (setup) setup(a);
    go.SetActive(true);
    return a;
}

float Z(const Transform& t) {
    float z = std::fmod(t.localEulerAngles().z, 360.f);
    return z > 180 ? z - 360 : z < -180 ? z + 360 : z;
}

}  // namespace

TEST(AnimationObject, CreationHidesAndShowsAsItsFlagsSay) {
    const struct {
        const char* name;
        bool hide, show;
        bool activeAfter;
        float scaleAfterShow;  // once the show motion has played
    } cases[] = {
        {"defaults: vanishes and enters at once", true, true, true, 1},
        {"stays as placed, still enters", false, true, true, 1},
        {"hidden until someone shows it", true, false, false, 0.5f},
        {"left alone", false, false, true, 0.5f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        auto& a = Make<AnimationScale>(world, [&](AnimationScale& s) {
            s._hideOnCreate = c.hide;
            s._showOnCreate = c.show;
            s.transform().localScale({0.5f, 0.5f, 0.5f});
        });
        EXPECT_EQ(a.gameObject().activeSelf(), c.activeAfter);
        if (c.show) {
            EXPECT_EQ(a.transform().localScale(), (Vector3{0, 0, 0})) << "the show starts from its start value";
        }
        world.RunSeconds(0.5);
        EXPECT_NEAR(a.transform().localScale().x, c.scaleAfterShow, 1e-4);
    }
}

TEST(AnimationObject, ADelayedShowWaitsInGameTimeWhileHidden) {
    {
        TestWorld world;
        auto& a = Make<AnimationScale>(world, [](AnimationScale& s) { s._delayShowOnCreate = 0.5f; });
        world.RunUntilGameTime(0.45);
        EXPECT_FALSE(a.gameObject().activeSelf());
        world.RunUntilGameTime(0.55);
        EXPECT_TRUE(a.gameObject().activeSelf());
    }
    {
        TestWorld world;
        auto& a = Make<AnimationScale>(world, [](AnimationScale& s) { s._delayShowOnCreate = 0.5f; });
        Time::timeScale = 0;
        world.RunSeconds(3);
        EXPECT_FALSE(a.gameObject().activeSelf()) << "a paused game keeps it hidden";
        Time::timeScale = 1;
        world.RunSeconds(0.6);
        EXPECT_TRUE(a.gameObject().activeSelf());
    }
}

TEST(AnimationObject, ADelayedShowOfADestroyedComponentDoesNothing) {
    TestWorld world;
    auto& a = Make<AnimationScale>(world, [](AnimationScale& s) { s._delayShowOnCreate = 0.5f; });
    GameObject& go = a.gameObject();
    Object::DestroyImmediate(&a);
    world.RunSeconds(1);
    EXPECT_FALSE(go.activeSelf());
}

TEST(AnimationObject, HideOnAHiddenObjectShowsItShrinkingAndLeavesItActive) {
    TestWorld world;
    auto& a = Make<AnimationScale>(world, [](AnimationScale& s) { s._showOnCreate = false; });
    ASSERT_FALSE(a.gameObject().activeSelf());
    a.Hide();
    EXPECT_TRUE(a.gameObject().activeSelf());
    EXPECT_EQ(a.transform().localScale(), (Vector3{1, 1, 1}));
    world.RunSeconds(0.2);
    float mid = a.transform().localScale().x;
    EXPECT_GT(mid, 0.f);
    EXPECT_LT(mid, 1.f);
    world.RunSeconds(0.3);
    EXPECT_EQ(a.transform().localScale(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(a.gameObject().activeSelf()) << "a hide never deactivates";
}

TEST(AnimationObject, AShowDuringAHideRestartsAndTheLaterMotionWins) {
    TestWorld world;
    auto& a = Make<AnimationScale>(world);
    world.RunSeconds(0.5);
    a.Hide();
    world.RunSeconds(0.1);
    a.Show();
    EXPECT_EQ(a.transform().localScale(), (Vector3{0, 0, 0})) << "restarts from the start value";
    EXPECT_EQ(Tweens::IsTweening(&a.transform()), true);
    world.RunSeconds(0.5);
    EXPECT_EQ(a.transform().localScale(), (Vector3{1, 1, 1}));
}

TEST(AnimationObject, FadeTurnsBlockingOnOnlyWhenItsShowCompletes) {
    TestWorld world;
    auto& a = Make<AnimationFade>(world, {}, true);
    CanvasGroup& group = *a._canvasGroup;
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_EQ(group.alpha, 0.f);
    world.RunSeconds(0.2);
    EXPECT_FALSE(group.blocksRaycasts);
    world.RunSeconds(0.3);
    EXPECT_EQ(group.alpha, 1.f);
    EXPECT_TRUE(group.blocksRaycasts);
    a.Hide();
    EXPECT_FALSE(group.blocksRaycasts);
    world.RunSeconds(0.5);
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_TRUE(a.gameObject().activeSelf());
}

// A fade hidden before its show has completed stays invisible and lets touches through: the
// show's end must not turn blocking back on under the fade-out.
TEST(AnimationObject, AFadeHiddenMidShowNeverBlocksAgain) {
    TestWorld world;
    auto& a = Make<AnimationFade>(world, {}, true);
    CanvasGroup& group = *a._canvasGroup;
    world.RunSeconds(0.2);
    a.Hide();
    world.RunSeconds(1);
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_FALSE(group.blocksRaycasts);
    a.Show();  // a later show blocks again once it completes
    world.RunSeconds(0.5);
    EXPECT_TRUE(group.blocksRaycasts);
}

TEST(AnimationObject, KindsWithoutACanvasGroupLogAndDoNothing) {
    TestWorld world;
    auto& fade = Make<AnimationFade>(world);
    EXPECT_TRUE(world.LoggedError("AnimationFade on Animated has no canvas group"));
    auto& active = Make<AnimationActive>(world);
    EXPECT_TRUE(world.LoggedError("AnimationActive on Animated has no canvas group"));
    // A group added later is found by the next show of a fade.
    auto& group = fade.gameObject().AddComponent<CanvasGroup>();
    fade.Show();
    world.RunSeconds(0.5);
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_TRUE(active.gameObject().activeSelf());
}

TEST(AnimationObject, ActiveOnlySwitchesBlocking) {
    TestWorld world;
    auto& a = Make<AnimationActive>(world, {}, true);
    CanvasGroup& group = *a._canvasGroup;
    EXPECT_TRUE(a.gameObject().activeSelf());
    EXPECT_TRUE(group.blocksRaycasts);
    a.Hide();
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_EQ(group.alpha, 1.f);
    a.Show();
    EXPECT_TRUE(group.blocksRaycasts);
}

TEST(AnimationObject, RotationLoopsAsAYoyoForEverAndHidesInWorldSpace) {
    TestWorld world;
    auto& a = Make<AnimationRotation>(world, [](AnimationRotation& r) {
        r._startValue = {0, 0, -20};
        r._endValue = {0, 0, 20};
        r._duration = 0.5f;
        r._animationEase = Ease::Linear;
        r._loopTime = -1;
        r._loopType = LoopType::Yoyo;
    });
    const struct { double at; float z; } swings[] = {{0.25, 0}, {0.5, 20}, {1.0, -20}, {10.5, 20}, {20.0, -20}};
    for (auto s : swings) {
        world.RunUntilGameTime(s.at);
        EXPECT_NEAR(Z(a.transform()), s.z, 1.f) << "at " << s.at;
    }
    // Under a turned parent the hide starts from the end value in world space.
    auto& parent = world.CreateObject("Parent");
    parent.transform().eulerAngles({0, 0, 90});
    a.transform().SetParent(&parent.transform());
    Tweens::Kill(&a.transform());
    a.Hide();
    EXPECT_NEAR(a.transform().eulerAngles().z, 20, 1e-3);
    world.RunSeconds(0.6);
    float world_z = std::fmod(a.transform().eulerAngles().z + 360.f, 360.f);
    EXPECT_NEAR(world_z, 340, 1e-2) << "ends at the start value, turned the short way, without loops";
    EXPECT_FALSE(Tweens::IsTweening(&a.transform()));
}
