#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

// Lays the active children of its UI rectangle out on an anchor-based grid and sizes the
// rectangle to fit. Vertical grids fill rows of `numberOfItemInRow` and grow downwards;
// horizontal ones fill columns of `numberOfItemInCol` and grow rightwards. Nothing runs the
// layout on its own: a caller runs ResetAllItems.
class GridControlSize : public engine::Behaviour {
public:
    bool isVertical = true;
    int numberOfItemInRow = 1;
    int numberOfItemInCol = 1;
    float spaceOfRow = 0;
    float spaceOfCol = 0;
    float marginAnchor = 0;
    int topDistance = 0;
    int leftDistance = 0;
    int botDistance = 0;
    int rightDistance = 0;
    float heightItem = 100;
    float widthItem = 100;
    engine::Ref<engine::RectTransform> mainParent;
    bool isConstWidth = false;
    float widthOfContent = 0;
    bool isConstHeigh = false;
    float heighOfContent = 0;
    bool isAlignmentCenter = false;

    // Worked out by the layout.
    float realWidth = 0;
    float realHeigh = 0;
    float anchorsLeft = 0;
    float anchorsTop = 0;
    float anchorsLeftLastRow = 0;
    float anchorsTopLastCol = 0;
    float anchorsSpace = 0;
    int lastRow = 0;
    int lastCol = 0;

    // Places every active child in order and resizes this rectangle. A grid without items per
    // row (or column), or without the main parent it measures, logs an error and is left as is.
    void ResetAllItems();
    // Places one child as item `orderNumber` and sizes this rectangle to reach its row (column).
    void SetAnchors(engine::Transform* obj, int orderNumber);
    // Its own rectangle, looked up once; null when the object has no rect transform.
    engine::RectTransform* RectTrans();

private:
    int PerLine() const { return isVertical ? numberOfItemInRow : numberOfItemInCol; }
    engine::Ref<engine::RectTransform> rectTrans;
    bool looked_ = false;
};
