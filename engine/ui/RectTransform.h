#pragma once
#include <array>

#include "engine/core/Transform.h"

namespace engine {

// The transform of a UI element: a rectangle placed against its parent's rectangle by anchors
// (fractions of the parent rect), a pivot (fraction of its own rect), a size delta and an
// anchored position (the pivot's offset from the anchor reference point). Units are the
// canvas's: screen pixels under an overlay canvas, canvas pixels (world units / scale) under a
// camera canvas. When the parent's rectangle changes, the anchored position, anchors and size
// delta stay and the local position and rect follow. Setting the local position (tweens do)
// moves the anchored position with it.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void anchoredPosition3D(Vector3 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 v);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // Corners bottom-left, top-left, top-right, bottom-right: local, or world.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    std::array<Vector3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Sets several layout values at once (one relayout of the children).
    void SetLayout(Vector2 anchorMinV, Vector2 anchorMaxV, Vector2 pivotV, Vector2 sizeDeltaV, Vector2 anchoredPositionV);
    // Brings this rect (and its children) up to date with the parent's rect.
    void ForceUpdateRectTransforms();

protected:
    void OnTransformChanged() override;

private:
    static Vector2 AnchorReference(Rect parentRect, Vector2 aMin, Vector2 aMax, Vector2 pv);
    Rect CurrentParentRect() const;
    Rect RectFor(Rect parentRect) const;
    // Follows a new parent or a changed parent rect; see the class comment.
    void Sync() const;
    void ApplyLocalXY(Vector2 xy) const;
    void LayoutChildren() const;
    template <class F>
    void ChangeLayout(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};

    // Layout state: the parent and parent rect this element was last placed against, and the
    // local position it had then. Mutable: reading a fresh element places it.
    mutable const Transform* layoutParent_ = nullptr;
    mutable Rect parentRect_{};
    mutable Vector3 lastLocal_{};
    mutable bool applying_ = false;
    mutable bool syncing_ = false;
};

}  // namespace engine
