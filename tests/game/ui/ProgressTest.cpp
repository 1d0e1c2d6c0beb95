#include "game/ui/Progress.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "game/ui/UIProgress.h"

namespace {

using namespace Tolvo::UI;

TEST(Progress, AcceptsValuesInsideZeroToOneOnly) {
    engine::TestWorld world;
    auto& p = world.CreateObject("Step").AddComponent<Progress>();
    std::vector<float> heard;
    p.onValueChanged.AddListener(engine::Delegate<void(float)>(&heard, [&heard](float v) { heard.push_back(v); }));
    world.Step();
    EXPECT_EQ(heard, (std::vector<float>{0.f}));  // the first frame announces 0

    const struct {
        float value;
        float stored;
        bool announced;
    } cases[] = {{0.4f, 0.4f, true}, {1.2f, 0.4f, false}, {-0.1f, 0.4f, false}, {1.0f, 1.0f, true}, {0.f, 0.f, true}};
    for (auto c : cases) {
        size_t before = heard.size();
        p.Value(c.value);
        EXPECT_FLOAT_EQ(p.Value(), c.stored) << c.value;
        EXPECT_EQ(heard.size() > before, c.announced) << c.value;
    }
}

TEST(Progress, AGroupAnnouncesTheAverageWhileEnabled) {
    engine::TestWorld world;
    auto& a = world.CreateObject("A").AddComponent<Progress>();
    auto& b = world.CreateObject("B").AddComponent<Progress>();
    ProgressGroup* group = nullptr;
    {
        engine::BuildScope scope;
        group = &world.CreateObject("Group").AddComponent<ProgressGroup>();
        group->progresses = {&a, &b};
    }
    std::vector<float> heard;
    group->onValueChanged.AddListener(engine::Delegate<void(float)>(&heard, [&heard](float v) { heard.push_back(v); }));
    world.Step();
    heard.clear();

    a.Value(0.5f);
    b.Value(1.f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(group->Value(), 0.75f);

    group->enabled = false;
    a.Value(1.f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(Progress, StaticElementsSwitchOnFromTheFirst) {
    engine::TestWorld world;
    std::vector<engine::GameObject*> items;
    UIProgressStaticElements* view = nullptr;
    ProgressGroup* group = nullptr;
    Progress* p = nullptr;
    {
        engine::BuildScope scope;
        p = &world.CreateObject("Step").AddComponent<Progress>();
        group = &world.CreateObject("Group").AddComponent<ProgressGroup>();
        group->progresses = {p};
        auto& bar = world.CreateObject("Bar");
        view = &bar.AddComponent<UIProgressStaticElements>();
        view->progressGroup = group;
        for (int i = 0; i < 5; ++i) {
            items.push_back(&world.CreateObject("Dot", &bar.transform()));
            view->elements.emplace_back(items.back());
        }
    }
    auto shown = [&] {
        int n = 0;
        for (auto* i : items) n += i->activeSelf() ? 1 : 0;
        return n;
    };
    world.Step();
    EXPECT_EQ(shown(), 1);

    const struct {
        float value;
        int on;
    } cases[] = {{0.f, 1}, {0.19f, 1}, {0.2f, 2}, {0.4f, 3}, {0.99f, 5}, {1.f, 5}};
    for (auto c : cases) {
        p->Value(c.value);
        EXPECT_EQ(shown(), c.on) << c.value;
        EXPECT_TRUE(items[0]->activeSelf());
    }
}

TEST(Progress, AViewWithoutAGroupLogsWhenEnabled) {
    engine::TestWorld world;
    world.CreateObject("Bar").AddComponent<UIProgressStaticElements>();
    EXPECT_TRUE(world.LoggedError("has no progress group"));
}

}  // namespace
