#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

TEST(Toggle, ClickFlipsAndListenersHearEachRealChange) {
    TestWorld world{Config540x960()};
    Canvas& canvas = MakeOverlayCanvas("Canvas");
    Image& bg = MakeImage("Toggle", canvas.transform(), {0, 0}, {100, 100});
    Image& mark = MakeImage("Mark", bg.transform(), {0, 0}, {50, 50});
    mark.raycastTarget = false;
    auto& toggle = bg.gameObject().AddComponent<Toggle>();
    toggle.graphic = &mark;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener(Delegate<void(bool)>(&toggle, [&](bool v) { heard.push_back(v); }));

    Tap(world, {270, 480});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FLOAT_EQ(mark.tintColor().a, 1.f);
    Tap(world, {270, 480});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FLOAT_EQ(mark.tintColor().a, 0.f);
    toggle.isOn(false);  // no change, no notice
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.isOn());
}

TEST(Toggle, AGroupKeepsOneOnUnlessItAllowsNone) {
    TestWorld world;
    auto& group = world.CreateObject("Group").AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    for (int i = 0; i < 3; ++i) {
        auto& tg = world.CreateObject("T" + std::to_string(i)).AddComponent<Toggle>();
        tg.group(&group);
        t.push_back(&tg);
    }
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i)
        t[static_cast<size_t>(i)]->onValueChanged.AddListener(Delegate<void(bool)>(
            t[static_cast<size_t>(i)], [&heard, i](bool v) { heard.push_back(std::to_string(i) + (v ? "+" : "-")); }));

    t[0]->isOn(true);
    t[1]->isOn(true);
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+"}));

    heard.clear();
    t[1]->isOn(false);
    EXPECT_TRUE(t[1]->isOn()) << "the last one on stays on";
    EXPECT_TRUE(heard.empty()) << "and nothing changed, so nobody hears anything";

    group.allowSwitchOff = true;
    t[1]->isOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"1-"}));
}
