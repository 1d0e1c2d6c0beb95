#include "game/ui/UIBtn.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Tolvo::UI;
using Animation::UIAnimationScale;
using Animation::UIAnimationStateType;

// A full-screen button under an overlay canvas, scaled by its Normal (1), Pressed (0.9) and
// Disabled (0.5) states.
template <class TBtn = UIBtn>
struct ButtonFixture {
    engine::GameObject* canvasGo = nullptr;
    engine::GameObject* go = nullptr;
    TBtn* btn = nullptr;
    int clicks = 0;

    explicit ButtonFixture(bool interactable = true) {
        engine::BuildScope scope;
        canvasGo = &engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasGo->AddComponent<engine::Canvas>();
        go = &engine::GameObject::Create<engine::RectTransform>("Button", &canvasGo->transform());
        auto& rt = static_cast<engine::RectTransform&>(go->transform());
        rt.anchorMin({0, 0});
        rt.anchorMax({1, 1});
        rt.sizeDelta({0, 0});
        go->AddComponent<engine::Image>();
        btn = &go->AddComponent<TBtn>();
        btn->m_Interactable = interactable;
        btn->onClick.AddListener(engine::Action(this, [this] { ++clicks; }));
        const std::pair<UIAnimationStateType, float> states[] = {
            {UIAnimationStateType::Normal, 1.f}, {UIAnimationStateType::Pressed, 0.9f}, {UIAnimationStateType::Disabled, 0.5f}};
        for (auto [state, s] : states) {
            auto& a = go->AddComponent<UIAnimationScale>();
            a.controller = btn;
            a.stateType = state;
            a.endValue = {s, s, 1};
            a.duration = 0.1f;
        }
    }
    float scale() const { return go->transform().localScale().x; }
    void Click() {
        engine::PointerEventData data;
        btn->OnPointerClick(data);
    }
};

TEST(UIBtn, FirstFrameShowsNormalOrDisabled) {
    engine::TestWorld world;
    ButtonFixture<> on(true);
    ButtonFixture<> off(false);
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(on.scale(), 1.f);
    EXPECT_FLOAT_EQ(off.scale(), 0.5f);
}

TEST(UIBtn, ATapPressesReleasesAndClicks) {
    engine::TestWorld world;
    ButtonFixture<> f;
    world.Step();
    engine::Input::SimulatePointerDown({100, 100});
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(f.scale(), 0.9f);
    engine::Input::SimulatePointerUp({100, 100});
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(f.scale(), 1.f);
    EXPECT_EQ(f.clicks, 1);
}

TEST(UIBtn, PreventSpamSwallowsClicksWithinTheInterval) {
    engine::TestWorld world;
    ButtonFixture<> f;
    f.btn->preventSpam = true;
    auto& raised = engine::Resources::CreateInstance<Tolvo::SOArchitecture::GameEvent>();
    int events = 0;
    raised.AddListener(engine::Action(&f, [&events] { ++events; }));
    f.btn->eventClick = &raised;
    world.Step();

    const double t0 = engine::Time::timeAsDouble();
    f.Click();
    world.RunUntilGameTime(t0 + 0.1);
    f.Click();
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(events, 1);
    world.RunUntilGameTime(t0 + 0.35);
    f.Click();
    EXPECT_EQ(f.clicks, 2);
    EXPECT_EQ(events, 2);
}

TEST(UIBtn, PreventSpamReleasesAButtonThatWasHiddenMeanwhile) {
    engine::TestWorld world;
    ButtonFixture<> f;
    f.btn->preventSpam = true;
    world.Step();
    f.Click();
    f.go->SetActive(false);
    world.RunSeconds(0.5);
    f.go->SetActive(true);
    EXPECT_TRUE(f.btn->Interactable());
    f.Click();
    EXPECT_EQ(f.clicks, 2);
}

TEST(UIBtn, InteractableChangesPlayOnlyWhileActive) {
    engine::TestWorld world;
    ButtonFixture<> f;
    world.RunSeconds(0.3);

    f.btn->Interactable(false);
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(f.scale(), 0.5f);
    f.Click();
    EXPECT_EQ(f.clicks, 0);

    f.go->SetActive(false);
    f.btn->Interactable(true);
    f.go->SetActive(true);
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(f.scale(), 0.5f);  // nothing replayed on enabling
    f.Click();
    EXPECT_EQ(f.clicks, 1);
}

TEST(UIBtn, StringEventButtonRaisesItsValueOrLogsWithoutAnEvent) {
    engine::TestWorld world;
    ButtonFixture<UIBtnStringEvent> f;
    auto& clicked = engine::Resources::CreateInstance<Tolvo::SOArchitecture::GameEvent>();
    int clickRaises = 0;
    clicked.AddListener(engine::Action(&clickRaises, [&clickRaises] { ++clickRaises; }));
    f.btn->eventClick = &clicked;
    f.btn->preventSpam = true;
    world.Step();

    // Without its string event the button's own click still runs; only the raise is skipped.
    f.Click();
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(clickRaises, 1);
    EXPECT_FALSE(f.btn->Interactable()) << "the spam guard holds the button";
    EXPECT_TRUE(world.LoggedError("has no string event"));
    world.RunSeconds(0.4);
    EXPECT_TRUE(f.btn->Interactable());

    auto& ev = engine::Resources::CreateInstance<Tolvo::SOArchitecture::StringGameEvent>();
    std::string got;
    ev.AddListener(engine::Delegate<void(std::string)>(&f, [&got](std::string v) { got = v; }));
    f.btn->_event = &ev;
    f.btn->_value = "shop";
    f.Click();
    EXPECT_EQ(f.clicks, 2);
    EXPECT_EQ(clickRaises, 2);
    EXPECT_EQ(got, "shop");

    // Its raise does not depend on the button being interactable.
    got.clear();
    f.Click();
    EXPECT_EQ(f.clicks, 2);
    EXPECT_EQ(got, "shop");
}

TEST(UIBtn, UrlButtonOpensItsAddress) {
    engine::TestWorld world;
    ButtonFixture<UIBtnURL> f;
    f.btn->url = "https://example.com/more";
    world.Step();
    f.Click();
    EXPECT_EQ(f.clicks, 1);
    EXPECT_TRUE(world.Logged("OpenURL: https://example.com/more"));
}

}  // namespace
