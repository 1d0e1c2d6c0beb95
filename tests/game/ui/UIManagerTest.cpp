#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Tolvo::UI;
using Animation::UIAnimationFade;
using Animation::UIAnimationStateType;

class UIManagerTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    std::vector<std::string> log;
    Tolvo::SOArchitecture::StringGameEvent& visible = engine::Resources::CreateInstance<Tolvo::SOArchitecture::StringGameEvent>();
    Tolvo::SOArchitecture::StringGameEvent& hidden = engine::Resources::CreateInstance<Tolvo::SOArchitecture::StringGameEvent>();
    UIManager& manager = MakeManager();

    UIManager& MakeManager() {
        auto& m = *UIManager::Instance();
        m.eventViewVisible = &visible;
        m.eventViewHidden = &hidden;
        visible.AddListener(engine::Delegate<void(std::string)>(this, [this](std::string v) { log.push_back("visible " + v); }));
        hidden.AddListener(engine::Delegate<void(std::string)>(this, [this](std::string v) { log.push_back("hidden " + v); }));
        return m;
    }

    // A view that fades in over 0.5 s and out over 0.5 s.
    UIView& MakeView(const std::string& name, bool animated = true) {
        engine::BuildScope scope;
        auto& go = engine::GameObject::Create<engine::RectTransform>(name);
        auto& view = go.AddComponent<UIView>();
        view.viewName = name;
        view.onShow.AddListener(engine::Action(this, [this, name] { log.push_back("onShow " + name); }));
        view.onHide.AddListener(engine::Action(this, [this, name] { log.push_back("onHide " + name); }));
        if (animated) {
            go.AddComponent<engine::CanvasGroup>().alpha = 0;
            for (auto [state, alpha] : {std::pair{UIAnimationStateType::Show, 1.f}, std::pair{UIAnimationStateType::Hide, 0.f}}) {
                auto& a = go.AddComponent<UIAnimationFade>();
                a.controller = &view;
                a.stateType = state;
                a.endValue = alpha;
                a.duration = 0.5f;
            }
        }
        manager.views.emplace_back(&view);
        return view;
    }
};

TEST_F(UIManagerTest, ShowsAnInactiveViewAndAnnouncesItAfterItsAnimation) {
    UIView& view = MakeView("Shop");
    view.gameObject().SetActive(false);
    manager.ShowView("Shop");
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"onShow Shop"}));
    world.RunSeconds(0.3);
    EXPECT_EQ(log.size(), 1u);
    world.RunSeconds(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"onShow Shop", "visible Shop"}));
}

TEST_F(UIManagerTest, HidesAViewThenDeactivatesAndAnnouncesIt) {
    UIView& view = MakeView("Shop");
    world.Step();
    manager.HideView(&view);
    world.RunSeconds(0.3);
    EXPECT_TRUE(view.gameObject().activeSelf());
    world.RunSeconds(0.3);
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"onHide Shop", "hidden Shop"}));
}

TEST_F(UIManagerTest, AViewWithoutAnimationsShowsAndHidesAtOnce) {
    UIView& view = MakeView("Plain", false);
    manager.HideView("Plain");
    EXPECT_FALSE(view.gameObject().activeSelf());
    manager.ShowView("Plain");
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"onHide Plain", "hidden Plain", "onShow Plain", "visible Plain"}));
}

TEST_F(UIManagerTest, AShowCutShortByAHideStillEnds) {
    UIView& view = MakeView("Shop");
    view.gameObject().SetActive(false);
    manager.ShowView("Shop");
    world.RunSeconds(0.2);
    manager.HideView("Shop");
    world.RunSeconds(1);
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"onShow Shop", "visible Shop", "onHide Shop", "hidden Shop"}));
}

TEST_F(UIManagerTest, UnknownNamesAndDestroyedViewsAreIgnored) {
    UIView& view = MakeView("Shop");
    manager.ShowView("Nowhere");
    engine::Object::Destroy(&view.gameObject());
    world.Step();
    manager.ShowView("Shop");
    world.RunSeconds(1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
