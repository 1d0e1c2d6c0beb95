/*
 * Checks a toggle bound to a shared bool variable, with two fades on one knob that play for its On
 * and Off states. The fixture wires variable, toggle and fades together; the tests then click or
 * set the variable and read the knob's alpha at chosen moments. The world must exist before the
 * fixture, and one step must pass before the first click so that the starting state is in place.
 */
#include "game/ui/UIToggle.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Tolvo::UI;
using Animation::UIAnimationFade;
using Animation::UIAnimationStateType;

// A toggle whose knob fades in for On and out for Off.
struct ToggleFixture {
    engine::GameObject* go = nullptr;
    engine::CanvasGroup* knob = nullptr;
    UIToggle* toggle = nullptr;
    Tolvo::SOArchitecture::BoolVariable* flag = nullptr;

    explicit ToggleFixture(bool initial) {
        flag = &engine::Resources::CreateInstance<Tolvo::SOArchitecture::BoolVariable>();
        flag->name = "Music on";
        flag->_value = initial;
        engine::BuildScope scope;
        go = &engine::GameObject::Create<engine::RectTransform>("Toggle");
        toggle = &go->AddComponent<UIToggle>();
        toggle->isOn._variable = flag;
        auto& knobGo = engine::GameObject::Create<engine::RectTransform>("Knob", &go->transform());
        knob = &knobGo.AddComponent<engine::CanvasGroup>();
        // Halfway is the end value of neither state, so an alpha of 1 or 0 after the first step
        // proves that the toggle applied its state.
        knob->alpha = 0.5f;
        for (auto [state, alpha] : {std::pair{UIAnimationStateType::On, 1.f}, std::pair{UIAnimationStateType::Off, 0.f}}) {
            auto& a = knobGo.AddComponent<UIAnimationFade>();
            a.controller = toggle;
            a.stateType = state;
            a.endValue = alpha;
            // The waits in the tests follow from this: 0.1 s is mid-fade and 0.3 s is past the
            // end.
            a.duration = 0.2f;
        }
    }
    void Click() {
        engine::PointerEventData data;
        toggle->OnPointerClick(data);
    }
};

TEST(UIToggle, FirstFrameShowsTheFlagWithoutTweening) {
    engine::TestWorld world;
    ToggleFixture on(true);
    ToggleFixture off(false);
    world.Step();
    EXPECT_FLOAT_EQ(on.knob->alpha, 1.f);
    EXPECT_FLOAT_EQ(off.knob->alpha, 0.f);
}

TEST(UIToggle, AClickFlipsTheSharedFlagAndPlaysItsState) {
    engine::TestWorld world;
    ToggleFixture f(true);
    int raised = 0;
    // Counts notifications, to show that one click raises the variable exactly once.
    f.flag->AddListener(engine::Action(&f, [&raised] { ++raised; }));
    world.Step();

    f.Click();
    EXPECT_FALSE(f.flag->Value());
    EXPECT_EQ(raised, 1);
    world.RunSeconds(0.1);
    EXPECT_GT(f.knob->alpha, 0.f);  // tweening, not jumping
    world.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(f.knob->alpha, 0.f);

    f.Click();
    EXPECT_TRUE(f.flag->Value());
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(f.knob->alpha, 1.f);
}

TEST(UIToggle, ShowAnimationFollowsAFlagChangedElsewhere) {
    engine::TestWorld world;
    ToggleFixture f(true);
    world.Step();
    f.flag->Value(false);
    // The variable is changed without a click, so the test asks for the animation itself; it must
    // pick Off from the variable's current value.
    f.toggle->ShowAnimation();
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(f.knob->alpha, 0.f);
}

}  // namespace
