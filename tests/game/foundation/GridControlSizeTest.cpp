/*
 * Checks how GridControlSize sizes its own rect and places its active children in rows or columns.
 * The fixture puts a content object with the component under a 600 by 400 viewport; a test sets
 * the fields, adds items, calls ResetAllItems and reads the rects back. Across a line, items are
 * placed by anchors that are fractions of the viewport; along the direction of growth, by offsets
 * in units.
 */
#include "game/foundation/GridControlSize.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/TestWorld.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

class GridControlSizeTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    engine::GameObject& viewport = engine::GameObject::Create<RectTransform>("Viewport");
    engine::GameObject& content = engine::GameObject::Create<RectTransform>("Content", &viewport.transform());
    GridControlSize& grid = content.AddComponent<GridControlSize>();
    std::vector<RectTransform*> items;

    GridControlSizeTest() {
        Rt(viewport).sizeDelta({600, 400});
        grid.mainParent = &Rt(viewport);
        grid.widthItem = 100;
        grid.heightItem = 100;
    }
    static RectTransform& Rt(engine::GameObject& go) { return static_cast<RectTransform&>(go.transform()); }
    void AddItems(int n) {
        for (int i = 0; i < n; ++i)
            items.push_back(&Rt(engine::GameObject::Create<RectTransform>("Item", &content.transform())));
    }
    // Equal minimum and maximum anchors make a point, so the item does not stretch with its
    // parent. The tolerance is for the fractions.
    static void ExpectAnchor(const RectTransform* item, Vector2 anchor, const char* what) {
        EXPECT_NEAR(item->anchorMin().x, anchor.x, 1e-5f) << what;
        EXPECT_NEAR(item->anchorMin().y, anchor.y, 1e-5f) << what;
        EXPECT_EQ(item->anchorMax(), item->anchorMin()) << what;
    }
};

TEST_F(GridControlSizeTest, VerticalGridCentresAShortLastRow) {
    grid.numberOfItemInRow = 3;
    grid.spaceOfRow = 10;
    grid.topDistance = 5;
    grid.botDistance = 7;
    grid.isAlignmentCenter = true;
    // Seven items at three per row give rows of 3, 3 and 1; lastRow counts from zero and so is 2.
    AddItems(7);
    grid.ResetAllItems();

    auto& own = Rt(content);
    EXPECT_EQ(own.pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(own.anchorMin(), Vector2(0, 1));
    EXPECT_EQ(own.anchorMax(), Vector2(1, 1));
    EXPECT_EQ(grid.lastRow, 2);
    // Three rows of 100 plus 10, less the gap after the last, plus 5 and 7 of margin: 332. The
    // width is 0 because the anchors already span the parent.
    EXPECT_EQ(own.sizeDelta(), Vector2(0, 110 * 3 - 10 + 12));

    // Half an item's width as a fraction of the viewport keeps the outer items inside it: the
    // columns stand at about 0.083, 0.5 and 0.917.
    const float left = 50.f / 600.f, space = (1 - 2 * left) / 2;
    ExpectAnchor(items[0], {left, 1}, "first item");
    ExpectAnchor(items[5], {left + 2 * space, 1}, "end of the second row");
    ExpectAnchor(items[6], {0.5f, 1}, "the single item of the last row");
    // Half an item, two rows of 110 and the top margin of 5: -275.
    EXPECT_EQ(items[6]->anchoredPosition(), Vector2(0, -50 - 110 * 2 - 5));
}

TEST_F(GridControlSizeTest, InactiveChildrenTakeNoPlace) {
    grid.numberOfItemInRow = 3;
    grid.isAlignmentCenter = true;
    AddItems(9);
    items[1]->gameObject().SetActive(false);
    grid.ResetAllItems();

    // Eight active items: the last row holds two, placed symmetrically about the middle.
    const float left = 50.f / 600.f, space = (1 - 2 * left) / 2;
    ExpectAnchor(items[2], {left + space, 1}, "moves up into the skipped place");
    // The two are one column step apart around the middle, at about 0.292 and 0.708.
    ExpectAnchor(items[7], {0.5f - space / 2, 1}, "last row, first");
    ExpectAnchor(items[8], {0.5f + space / 2, 1}, "last row, second");
    EXPECT_EQ(grid.lastRow, 2);
}

TEST_F(GridControlSizeTest, HorizontalGridGrowsRightwards) {
    grid.isVertical = false;
    grid.numberOfItemInCol = 2;
    grid.spaceOfCol = 20;
    grid.leftDistance = 3;
    grid.rightDistance = 4;
    grid.isAlignmentCenter = true;
    // Three items at two per column give columns of 2 and 1, so the width is 2 times 120, less 20,
    // plus 7: 227.
    AddItems(3);
    grid.ResetAllItems();

    auto& own = Rt(content);
    EXPECT_EQ(own.pivot(), Vector2(0, 0.5f));
    EXPECT_EQ(own.anchorMin(), Vector2(0, 0));
    EXPECT_EQ(own.anchorMax(), Vector2(0, 1));
    EXPECT_EQ(own.sizeDelta(), Vector2(120 * 2 - 20 + 7, 0));
    const float top = 50.f / 400.f;
    ExpectAnchor(items[0], {0, 1 - top}, "first item");
    ExpectAnchor(items[1], {0, top}, "second row");
    ExpectAnchor(items[2], {0, 0.5f}, "single item of the last column");
    EXPECT_EQ(items[2]->anchoredPosition(), Vector2(50 + 120 + 3, 0));
}

TEST_F(GridControlSizeTest, WithoutItemsPerLineTheLayoutIsSkipped) {
    AddItems(2);
    for (bool vertical : {true, false}) {
        engine::Log::ClearCaptured();
        grid.isVertical = vertical;
        // Only the count for the current direction is zero; the other stays 3, so testing the
        // wrong one would let the layout run.
        grid.numberOfItemInRow = vertical ? 0 : 3;
        grid.numberOfItemInCol = vertical ? 3 : 0;
        grid.ResetAllItems();
        EXPECT_TRUE(world.LoggedError("the layout is skipped")) << vertical;
        // Either layout would have moved the pivot, to (0.5, 1) or (0, 0.5).
        EXPECT_EQ(Rt(content).pivot(), Vector2(0.5f, 0.5f)) << "nothing was touched";
    }
}

TEST_F(GridControlSizeTest, AnEmptyGridHasNoSize) {
    grid.numberOfItemInRow = 3;
    AddItems(1);
    // The grid still has a child, but only active ones count.
    items[0]->gameObject().SetActive(false);
    grid.ResetAllItems();
    EXPECT_EQ(Rt(content).sizeDelta(), Vector2(0, 0));
}

}  // namespace
