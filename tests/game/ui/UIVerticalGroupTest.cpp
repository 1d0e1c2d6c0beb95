/*
 * Checks how a vertical group places its children along y, with the spacing rule supplied as a
 * separate command object. Panel builds the group and its children, a test assigns a command to
 * alignCmd and calls Align, and the positions are read straight afterwards, with no frame in
 * between. Expected values are written as walks from the panel's top edge at 500 or its bottom
 * edge at -500 to a child's centre.
 */
#include "game/ui/UIVerticalGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/TestWorld.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Tolvo::UI;
using namespace Tolvo::UI::Alignment;

// A 1000 high panel with children of the given heights (centred pivots); the third child of
// four is inactive and must be skipped.
struct Panel {
    engine::GameObject& go = engine::GameObject::Create<engine::RectTransform>("Panel");
    std::vector<engine::RectTransform*> children;
    // Members are initialised in declaration order, so this must stay below go.
    UIVerticalGroup& group = go.AddComponent<UIVerticalGroup>();

    explicit Panel(std::vector<float> heights) {
        static_cast<engine::RectTransform&>(go.transform()).sizeDelta({500, 1000});
        for (float h : heights) {
            auto& c = engine::GameObject::Create<engine::RectTransform>("Child", &go.transform());
            auto& rt = static_cast<engine::RectTransform&>(c.transform());
            rt.sizeDelta({100, h});
            // The odd x and z show whether Align leaves them alone, and y 0 marks a child that was
            // not moved.
            rt.localPosition({7, 0, 3});
            children.push_back(&rt);
        }
    }
    float y(size_t i) const { return children[i]->localPosition().y; }
};

TEST(UIVerticalGroup, CommandsSpaceTheActiveChildrenFromTheTop) {
    engine::TestWorld world;
    auto center = std::make_shared<AlignCenter>();
    center->spacing = 50;
    auto between = std::make_shared<AlignSpaceBetween>();
    between->paddingTop = 100;
    between->paddingBottom = 200;
    // The free height is 1000 - 600 = 400. Space between takes off the paddings of 100 and 200 and
    // splits the remaining 100 into two gaps of 50. Evenly gives 400 / 6 at either end and twice
    // that between children. Around uses 400 / 4 = 100 for the ends and the gaps alike.
    const struct {
        const char* name;
        std::shared_ptr<TAlign> cmd;
        float first, second, fourth;  // centres of the active children (heights 100, 200, 300)
    } cases[] = {
        // H 1000, S 600, n 3; the centred block spans 350 to -350
        {"center", center, 500 - 150 - 50, 300 - 50 - 50 - 100, 100 - 100 - 50 - 150},
        {"space between", between, 500 - 50 - 100, 500 - 100 - 100 - 50 - 100, -500 + 200 + 150},
        {"evenly", std::make_shared<AlignEvenly>(), 500 - 50 - 400.f / 6, 500 - 400.f / 6 - 100 - 400.f / 3 - 100,
         -500 + 400.f / 6 + 150},
        {"around", std::make_shared<AlignAround>(), 500 - 50 - 100, 500 - 100 - 100 - 100 - 100, -500 + 100 + 150},
    };
    for (const auto& c : cases) {
        // If the inactive 999 were counted, the heights would exceed the panel and shift the other
        // positions.
        Panel p({100, 200, 999, 300});
        p.children[2]->gameObject().SetActive(false);
        p.group.alignCmd = c.cmd;
        p.group.Align();
        EXPECT_NEAR(p.y(0), c.first, 1e-3f) << c.name;
        EXPECT_NEAR(p.y(1), c.second, 1e-3f) << c.name;
        EXPECT_NEAR(p.y(3), c.fourth, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(p.y(2), 0.f) << c.name;
        EXPECT_FLOAT_EQ(p.children[0]->localPosition().x, 7.f) << c.name;
        EXPECT_FLOAT_EQ(p.children[0]->localPosition().z, 3.f) << c.name;
        engine::Object::DestroyImmediate(&p.go);
    }
}

// With one child there is no gap to share out, so it hangs from the top padding: 500 - 80 - 100 =
// 320. The bottom padding plays no part.
TEST(UIVerticalGroup, SpaceBetweenWithOneChildOrNone) {
    engine::TestWorld world;
    auto cmd = std::make_shared<AlignSpaceBetween>();
    cmd->paddingTop = 80;
    cmd->paddingBottom = 10;

    Panel one({200});
    one.group.alignCmd = cmd;
    one.group.Align();
    EXPECT_FLOAT_EQ(one.y(0), 500 - 80 - 100);

    Panel none({});
    none.group.alignCmd = cmd;
    // Logging is switched on after the one-child run, so the check below concerns the empty panel:
    // it must finish without reaching the detail log.
    cmd->logging = true;
    none.group.Align();
    EXPECT_FALSE(world.Logged("AlignByDetail"));
}

TEST(UIVerticalGroup, LogsTheDetailWhenAsked) {
    engine::TestWorld world;
    auto cmd = std::make_shared<AlignCenter>();
    cmd->spacing = 20;
    cmd->logging = true;
    Panel p({100, 100});
    p.group.alignCmd = cmd;
    p.group.Align();
    // Two children of 100 and one gap of 20 leave 1000 - 220 = 780, half of it on either side.
    EXPECT_TRUE(world.Logged("AlignByDetail spacing: 20, paddingTop: 390, paddingBottom: 390"));
}

// A missing command is reported as an error, and the child keeps its starting y of 0.
TEST(UIVerticalGroup, WithoutACommandItLogsAndLeavesTheChildren) {
    engine::TestWorld world;
    Panel p({100});
    p.group.Align();
    EXPECT_TRUE(world.LoggedError("has no alignment command"));
    EXPECT_FLOAT_EQ(p.y(0), 0.f);
}

}  // namespace
