#include <gtest/gtest.h>

#include "game/presentation/TutorialMoveDirection.h"
#include "tests/game/presentation/TutorialFixture.h"

using namespace tutorial_test;

namespace {

RectTransform& Marker(const char* name, Transform& parent, Vector2 pos) {
    auto& go = GameObject::Create<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.anchoredPosition(pos);
    return rt;
}

}  // namespace

TEST(TutorialMoveDirection, StartsAPathFromTheCentreMarkerOrAcrossTheMarkers) {
    const struct {
        const char* name;
        int dir;             // a Direction, or -1
        int orientation;     // an Orientation, or -1
        Vector2 from, to;    // canvas units from the centre
    } cases[] = {
        {"up", 0, -1, {0, 0}, {0, 300}},        {"down", 1, -1, {0, 0}, {0, -300}},
        {"left", 2, -1, {0, 0}, {-300, 0}},     {"right", 3, -1, {0, 0}, {300, 0}},
        {"across", -1, 0, {-300, 0}, {300, 0}}, {"up and down", -1, 1, {0, 300}, {0, -300}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        TutorialFixture f;
        auto& canvas = f.m().transform();
        auto& host = f.world.CreateObject("Markers").AddComponent<TutorialMoveDirection>();
        host.tutPoint = &Marker("Centre", canvas, {0, 0});
        host.upPoint = &Marker("Up", canvas, {0, 300});
        host.downPoint = &Marker("Down", canvas, {0, -300});
        host.leftPoint = &Marker("Left", canvas, {-300, 0});
        host.rightpPoint = &Marker("Right", canvas, {300, 0});
        host.tutPoint->eulerAngles({0, 0, 45});
        f.m().isFirstTime = false;
        double start = f.Now();
        if (c.dir >= 0) host.StartTut(static_cast<Direction>(c.dir), Gesture::Hold, true, LoopType::Restart);
        else host.StartTut(static_cast<Orientation>(c.orientation), Gesture::Hold, true, LoopType::Restart);
        EXPECT_TRUE(f.m().isFirstTime);
        EXPECT_NEAR(f.RunUntilShown(5) - start, 3, 0.05) << "the first-time wait";
        EXPECT_NEAR(f.HandPos().x, c.from.x / 100, 0.1f);
        EXPECT_NEAR(f.HandPos().y, c.from.y / 100, 0.1f);
        f.world.RunSeconds(0.4);  // 2.8 world units on, at 7 a second
        Vector2 along = (c.to - c.from) * (1 / (c.to - c.from).magnitude());
        Vector2 expected = c.from * 0.01f + along * 2.8f;
        EXPECT_NEAR(f.HandPos().x, expected.x, 0.15f);
        EXPECT_NEAR(f.HandPos().y, expected.y, 0.15f);
        if (c.dir >= 0) {
            EXPECT_EQ(host.tutPoint->eulerAngles().z, 0.f) << "the centre marker stands upright";
        }
    }
}

TEST(TutorialMoveDirection, AnUnknownDirectionStartsNothing) {
    TutorialFixture f;
    auto& host = f.world.CreateObject("Markers").AddComponent<TutorialMoveDirection>();
    host.StartTut(static_cast<Direction>(7), Gesture::Hold, true, LoopType::Restart);
    host.StartTut(static_cast<Orientation>(7), Gesture::Hold, true, LoopType::Restart);
    EXPECT_EQ(f.RunUntilShown(5), -1);
}
