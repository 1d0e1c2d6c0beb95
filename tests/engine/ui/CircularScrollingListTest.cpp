#include "engine/ui/CircularScrollingList.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

struct Picker : ::testing::Test {
    TestWorld world{Config540x960()};
    Canvas& canvas = MakeOverlayCanvas("Canvas");
    Image& area = MakeImage("List", canvas.transform(), {0, 0}, {540, 300});
    CircularScrollingList* list = nullptr;
    Vector2 centre{270, 480};

    void Build(int initial = 0, float flick = 0) {
        for (int i = 0; i < 3; ++i) {
            Image& box = MakeImage("Box" + std::to_string(i), area.transform(), {0, 0}, {260, 200});
            box.gameObject().AddComponent<ListBox>();
        }
        list = &area.gameObject().AddComponent<CircularScrollingList>();
        list->boxDistance = 300;
        list->flickSpeed = flick;
        list->initialCenteredID = initial;
    }

    void Drag(float dx, int steps, Vector2 from) {
        Input::SimulatePointerDown(from);
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            Input::SimulatePointerMove(from + Vector2{dx * static_cast<float>(i) / static_cast<float>(steps), 0});
            world.Step();
        }
        Input::SimulatePointerUp(from + Vector2{dx, 0});
        world.Step();
        world.RunFrames(30);  // the glide takes 0.25 s
    }
};

}  // namespace

TEST_F(Picker, ADragSnapsTheNearestBoxToTheCentre) {
    Build();
    const struct {
        float dx;
        int centred;  // after the drag, from the state the previous case left
    } cases[] = {
        {-320, 1}, {-100, 1}, {-170, 2}, {320, 1}, {900, 1}, {-700, 0}, {300, 2},
    };
    for (auto& c : cases) {
        Drag(c.dx, 16, centre + Vector2{0, 120});  // over the list's area, not a box
        EXPECT_EQ(list->GetCenteredContentID(), c.centred) << "drag " << c.dx;
        EXPECT_FALSE(list->isMoving());
        // The centred box sits at the centre and its neighbours one box distance either side.
        auto* box = list->GetCenteredBox();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->transform().localPosition().x, 0.f, 1e-3f);
        int next = (c.centred + 1) % 3, prev = (c.centred + 2) % 3;
        EXPECT_NEAR(list->BoxPosition(next), 300.f, 1e-3f);
        EXPECT_NEAR(list->BoxPosition(prev), -300.f, 1e-3f);
    }
}

TEST_F(Picker, StartsOnItsInitialBoxAndATapOnASideBoxCentresIt) {
    Build(2);
    world.Step();
    EXPECT_EQ(list->GetCenteredContentID(), 2);
    std::vector<int> changes;
    list->onCenteredContentChanged.AddListener(Delegate<void(int)>(list, [&](int id) { changes.push_back(id); }));
    // Box 0 follows box 2 on the loop, so it waits on the right.
    EXPECT_NEAR(list->BoxPosition(0), 300.f, 1e-3f);
    Tap(world, centre + Vector2{200, 0});
    world.RunFrames(30);
    EXPECT_EQ(list->GetCenteredContentID(), 0);
    EXPECT_EQ(changes, (std::vector<int>{0}));
    // A drag that starts on a box moves the list and clicks nothing.
    Drag(-320, 16, centre);
    EXPECT_EQ(list->GetCenteredContentID(), 1);
    EXPECT_EQ(changes, (std::vector<int>{0, 1}));
}

TEST_F(Picker, AQuickFlickCarriesOnToTheNextBox) {
    Build(0, 1500);
    Drag(-100, 10, centre + Vector2{0, 120});  // slow
    EXPECT_EQ(list->GetCenteredContentID(), 0);
    Drag(-100, 1, centre + Vector2{0, 120});  // one frame
    EXPECT_EQ(list->GetCenteredContentID(), 1);
}
