#include "game/foundation/GridControlSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::Vector2;

engine::RectTransform* GridControlSize::RectTrans() {
    if (!looked_) {
        rectTrans = dynamic_cast<engine::RectTransform*>(&transform());
        looked_ = true;
    }
    return rectTrans.get();
}

void GridControlSize::ResetAllItems() {
    auto* own = RectTrans();
    if (!own) {
        engine::Log::ErrorF("GridControlSize on {}: the object has no rect transform", gameObject().name);
        return;
    }
    const int n = PerLine();
    // The layout divides by the items per line: without any there is no grid to make.
    if (n < 1) {
        engine::Log::ErrorF("GridControlSize on {}: {} is {}; the layout is skipped", gameObject().name,
                            isVertical ? "numberOfItemInRow" : "numberOfItemInCol", n);
        return;
    }

    if (isVertical) {
        own->pivot({0.5f, 1});
        own->anchorMin({0, 1});
        own->anchorMax({1, 1});
    } else {
        own->pivot({0, 0.5f});
        own->anchorMin({0, 0});
        own->anchorMax({0, 1});
    }

    std::vector<engine::Transform*> active;
    for (auto* child : own->children())
        if (child->gameObject().activeSelf()) active.push_back(child);
    if (active.empty()) {
        own->sizeDelta({0, 0});
        return;
    }
    const int count = static_cast<int>(active.size());

    const float content = isVertical ? widthOfContent : heighOfContent;
    const float item = isVertical ? widthItem : heightItem;
    const bool constant = isVertical ? isConstWidth : isConstHeigh;
    float parentExtent = 0;
    if (constant || n >= 2) {
        if (!mainParent) {
            engine::Log::ErrorF("GridControlSize on {}: mainParent is not set; the layout is skipped",
                                gameObject().name);
            return;
        }
        const engine::Rect parentRect = mainParent->rect();
        parentExtent = isVertical ? parentRect.width : parentRect.height;
    }

    (isVertical ? realWidth : realHeigh) = constant ? content - parentExtent : content;

    float first = 0.5f;
    anchorsSpace = 0;
    if (n >= 2) {
        const float span = parentExtent - content;
        if (span == 0) {
            engine::Log::ErrorF("GridControlSize on {}: the main parent's size equals the content size; the layout "
                                "is skipped",
                                gameObject().name);
            return;
        }
        first = marginAnchor + (item * 0.5f) / span;
        anchorsSpace = (1 - 2 * first) / static_cast<float>(n - 1);
    }
    const int last = (count - 1) / n;
    int inLast = count % n;
    if (inLast == 0) inLast = n;
    const float firstOfLast = inLast < 2 ? 0.5f : 0.5f - anchorsSpace * static_cast<float>(inLast - 1) * 0.5f;
    if (isVertical) {
        anchorsLeft = first;
        lastRow = last;
        anchorsLeftLastRow = firstOfLast;
    } else {
        anchorsTop = first;
        lastCol = last;
        anchorsTopLastCol = firstOfLast;
    }

    for (int i = 0; i < count; ++i) SetAnchors(active[static_cast<size_t>(i)], i);
}

void GridControlSize::SetAnchors(engine::Transform* obj, int orderNumber) {
    auto* own = RectTrans();
    auto* child = dynamic_cast<engine::RectTransform*>(obj);
    const int n = PerLine();
    if (!own || !child || n < 1) {
        engine::Log::Error("GridControlSize: SetAnchors needs a grid with items per line and a UI child");
        return;
    }
    if (isVertical) {
        const int row = orderNumber / n;
        const int column = orderNumber % n;
        own->sizeDelta({realWidth, (spaceOfRow + heightItem) * static_cast<float>(row + 1) - spaceOfRow +
                                       static_cast<float>(topDistance + botDistance)});
        const float left = isAlignmentCenter && row == lastRow ? anchorsLeftLastRow : anchorsLeft;
        const Vector2 anchor{anchorsSpace * static_cast<float>(column) + left, 1};
        child->anchorMin(anchor);
        child->anchorMax(anchor);
        child->anchoredPosition(
            {0, -heightItem * 0.5f - (heightItem + spaceOfRow) * static_cast<float>(row) - static_cast<float>(topDistance)});
    } else {
        const int column = orderNumber / n;
        const int row = orderNumber % n;
        own->sizeDelta({(spaceOfCol + widthItem) * static_cast<float>(column + 1) - spaceOfCol +
                            static_cast<float>(leftDistance + rightDistance),
                        realHeigh});
        const float top = isAlignmentCenter && column == lastCol ? anchorsTopLastCol : anchorsTop;
        const Vector2 anchor{0, 1 - (anchorsSpace * static_cast<float>(row) + top)};
        child->anchorMin(anchor);
        child->anchorMax(anchor);
        child->anchoredPosition(
            {widthItem * 0.5f + (widthItem + spaceOfCol) * static_cast<float>(column) + static_cast<float>(leftDistance), 0});
    }
}
