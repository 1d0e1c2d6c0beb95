#include "game/ui/UIAnimationController.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Tolvo::UI::Animation;
using engine::Vector3;

// One element with a fade, a move and a scale, each bound to its own state.
struct Element {
    engine::GameObject& go;
    engine::CanvasGroup& group;
    UIAnimationController& controller;
    UIAnimationFade& fade;
    UIAnimationMove& move;
    UIAnimationScale& scale;

    engine::RectTransform& rect() const { return static_cast<engine::RectTransform&>(go.transform()); }
};

Element MakeElement(const char* name = "Element") {
    engine::BuildScope scope;  // fields first, then the animations register
    auto& go = engine::GameObject::Create<engine::RectTransform>(name);
    auto& group = go.AddComponent<engine::CanvasGroup>();
    auto& controller = go.AddComponent<UIAnimationController>();
    auto& fade = go.AddComponent<UIAnimationFade>();
    fade.controller = &controller;
    fade.stateType = UIAnimationStateType::Show;
    fade.beginValueType = UIAnimationValueType::CustomValue;
    fade.beginValue = 0;
    fade.endValue = 1;
    auto& move = go.AddComponent<UIAnimationMove>();
    move.controller = &controller;
    move.stateType = UIAnimationStateType::Hide;
    move.endValue = {0, -200, 0};
    auto& scale = go.AddComponent<UIAnimationScale>();
    scale.controller = &controller;
    scale.stateType = UIAnimationStateType::Pressed;
    scale.endValue = {0.9f, 0.9f, 1};
    group.alpha = 0.5f;
    return {go, group, controller, fade, move, scale};
}

engine::Routine AwaitState(UIAnimationController& c, UIAnimationStateType s, bool& done) {
    co_await c.StateRoutine(s);
    done = true;
}

TEST(UIAnimationController, EachStatePlaysOnlyItsOwnAnimations) {
    engine::TestWorld world;
    const struct {
        UIAnimationStateType state;
        float alpha;
        float y;
        float scale;
    } cases[] = {
        {UIAnimationStateType::Show, 1.f, 0.f, 1.f},
        {UIAnimationStateType::Hide, 0.5f, -200.f, 1.f},
        {UIAnimationStateType::Pressed, 0.5f, 0.f, 0.9f},
        {UIAnimationStateType::Normal, 0.5f, 0.f, 1.f},  // nothing bound to it
    };
    for (const auto& c : cases) {
        Element e = MakeElement();
        EXPECT_EQ(e.controller.animations.size(), 3u);
        bool done = false;
        e.controller.StartCoroutine(AwaitState(e.controller, c.state, done));
        world.RunSeconds(0.4);
        EXPECT_TRUE(done) << "state " << static_cast<int>(c.state);
        EXPECT_FLOAT_EQ(e.group.alpha, c.alpha) << "state " << static_cast<int>(c.state);
        EXPECT_FLOAT_EQ(e.rect().localPosition().y, c.y) << "state " << static_cast<int>(c.state);
        EXPECT_FLOAT_EQ(e.rect().localScale().x, c.scale) << "state " << static_cast<int>(c.state);
        engine::Object::Destroy(&e.go);
        world.Step();
    }
}

TEST(UIAnimationController, AStateWithoutAnimationsEndsAtOnce) {
    engine::TestWorld world;
    Element e = MakeElement();
    bool done = false;
    e.controller.StartCoroutine(AwaitState(e.controller, UIAnimationStateType::Disabled, done));
    EXPECT_TRUE(done);
}

TEST(UIAnimationController, ANewStateKillsTheOldOneAndEndsItsWait) {
    engine::TestWorld world;
    Element e = MakeElement();
    e.fade.duration = 1;
    bool done = false;
    e.controller.StartCoroutine(AwaitState(e.controller, UIAnimationStateType::Show, done));
    world.RunSeconds(0.3);
    ASSERT_FALSE(done);
    const float cutAt = e.group.alpha;
    EXPECT_GT(cutAt, 0.f);
    EXPECT_LT(cutAt, 1.f);

    e.controller.PlayState(UIAnimationStateType::Pressed);
    world.RunFrames(2);
    EXPECT_TRUE(done) << "the show's wait hangs after its sequence was killed";
    world.RunSeconds(1);
    EXPECT_FLOAT_EQ(e.group.alpha, cutAt);  // the fade stopped where it was cut
    EXPECT_FLOAT_EQ(e.rect().localScale().x, 0.9f);
}

TEST(UIAnimationController, StateImmediatelyJumpsToTheEndValues) {
    engine::TestWorld world;
    Element e = MakeElement();
    e.controller.StateImmediately(UIAnimationStateType::Hide);
    EXPECT_FLOAT_EQ(e.rect().localPosition().y, -200.f);
    EXPECT_FLOAT_EQ(e.group.alpha, 0.5f);
}

TEST(UIAnimationController, RegistrationFollowsTheEnabledState) {
    engine::TestWorld world;
    Element e = MakeElement();
    e.fade.enabled = false;
    EXPECT_EQ(e.controller.animations.size(), 2u);
    e.controller.PlayState(UIAnimationStateType::Show);
    world.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(e.group.alpha, 0.5f);

    e.fade.enabled = true;
    e.fade.enabled = true;  // listed once
    EXPECT_EQ(e.controller.animations.size(), 3u);
}

TEST(UIAnimationController, ScaleStartsFromTheCurrentOrTheBeginValue) {
    engine::TestWorld world;
    const struct {
        UIAnimationValueType type;
        float atStart;  // right after the state is played
        float halfway;
    } cases[] = {
        {UIAnimationValueType::CurrentValue, 2.f, 1.5f},
        {UIAnimationValueType::CustomValue, 0.f, 0.5f},
    };
    for (const auto& c : cases) {
        Element e = MakeElement();
        e.rect().localScale({2, 2, 1});
        e.scale.beginValueType = c.type;
        e.scale.beginValue = {0, 0, 1};
        e.scale.endValue = {1, 1, 1};
        e.scale.duration = 1;
        e.controller.PlayState(UIAnimationStateType::Pressed);
        EXPECT_FLOAT_EQ(e.rect().localScale().x, c.atStart);
        world.RunSeconds(0.5);
        EXPECT_NEAR(e.rect().localScale().x, c.halfway, 0.03f);
        world.RunSeconds(0.6);
        EXPECT_FLOAT_EQ(e.rect().localScale().x, 1.f);
        engine::Object::Destroy(&e.go);
        world.Step();
    }
}

TEST(UIAnimationController, AFadeWithoutACanvasGroupLogsAndPlaysNothing) {
    engine::TestWorld world;
    Element e = MakeElement();
    engine::Object::DestroyImmediate(&e.group);
    bool done = false;
    e.controller.StartCoroutine(AwaitState(e.controller, UIAnimationStateType::Show, done));
    EXPECT_TRUE(done);
    EXPECT_TRUE(world.LoggedError("has no canvas group"));
}

}  // namespace
