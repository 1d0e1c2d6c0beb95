#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
}  // namespace

Vector2 RectTransform::AnchorReference(Rect pr, Vector2 aMin, Vector2 aMax, Vector2 pv) {
    return pr.position() + Mul(pr.size(), Lerp2(aMin, aMax, pv));
}

Rect RectTransform::CurrentParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) {
        p->Sync();
        return p->rect();
    }
    return {};
}

Rect RectTransform::RectFor(Rect pr) const {
    Vector2 size = Mul(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    Sync();
    return RectFor(parentRect_);
}

void RectTransform::ApplyLocalXY(Vector2 xy) const {
    Vector3 lp = localPosition();
    if (lp.x != xy.x || lp.y != xy.y) {
        applying_ = true;
        const_cast<RectTransform*>(this)->Transform::localPosition({xy.x, xy.y, lp.z});
        applying_ = false;
    }
    lastLocal_ = localPosition();
}

void RectTransform::Sync() const {
    if (syncing_) return;
    syncing_ = true;
    Rect before = RectFor(parentRect_);
    Rect pr = CurrentParentRect();
    bool parentChanged = parent() != layoutParent_;
    bool localChanged = localPosition() != lastLocal_;
    if (parentChanged && localChanged) {
        // Moved together with the new parent (the world position stayed): keep the local position.
        parentRect_ = pr;
        layoutParent_ = parent();
    } else if (parentChanged || !(pr == parentRect_)) {
        // New parent with the local values kept, a first placement, or a parent rect that
        // changed: the anchored position stays, the local position follows.
        Vector2 anchored = XY(localPosition()) - AnchorReference(parentRect_, anchorMin_, anchorMax_, pivot_);
        parentRect_ = pr;
        layoutParent_ = parent();
        ApplyLocalXY(AnchorReference(pr, anchorMin_, anchorMax_, pivot_) + anchored);
    }
    lastLocal_ = localPosition();
    syncing_ = false;
    if (!(RectFor(parentRect_) == before)) LayoutChildren();
}

void RectTransform::LayoutChildren() const {
    for (auto* c : children())
        if (auto* rt = dynamic_cast<const RectTransform*>(c)) rt->Sync();
}

void RectTransform::OnTransformChanged() {
    if (applying_ || syncing_) return;
    Sync();
}

void RectTransform::ForceUpdateRectTransforms() {
    Sync();
    LayoutChildren();
}

template <class F>
void RectTransform::ChangeLayout(F&& change) {
    Sync();
    Vector2 anchored = anchoredPosition();
    Rect before = RectFor(parentRect_);
    change();
    ApplyLocalXY(AnchorReference(parentRect_, anchorMin_, anchorMax_, pivot_) + anchored);
    if (!(RectFor(parentRect_) == before)) LayoutChildren();
}

void RectTransform::anchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    ChangeLayout([&] { anchorMin_ = v; });
}

void RectTransform::anchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    ChangeLayout([&] { anchorMax_ = v; });
}

void RectTransform::pivot(Vector2 v) {
    if (v == pivot_) return;
    ChangeLayout([&] { pivot_ = v; });
}

void RectTransform::sizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    ChangeLayout([&] { sizeDelta_ = v; });
}

void RectTransform::SetLayout(Vector2 aMin, Vector2 aMax, Vector2 pv, Vector2 size, Vector2 anchored) {
    Sync();
    Rect before = RectFor(parentRect_);
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    pivot_ = pv;
    sizeDelta_ = size;
    ApplyLocalXY(AnchorReference(parentRect_, anchorMin_, anchorMax_, pivot_) + anchored);
    if (!(RectFor(parentRect_) == before)) LayoutChildren();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return XY(localPosition()) - AnchorReference(parentRect_, anchorMin_, anchorMax_, pivot_);
}

void RectTransform::anchoredPosition(Vector2 v) {
    Sync();
    ApplyLocalXY(AnchorReference(parentRect_, anchorMin_, anchorMax_, pivot_) + v);
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::anchoredPosition3D(Vector3 v) {
    Sync();
    Vector2 xy = AnchorReference(parentRect_, anchorMin_, anchorMax_, pivot_) + Vector2{v.x, v.y};
    applying_ = true;
    Transform::localPosition({xy.x, xy.y, v.z});
    applying_ = false;
    lastLocal_ = localPosition();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

void RectTransform::offsetMin(Vector2 v) {
    Vector2 anchored = anchoredPosition();
    Vector2 shift = v - (anchored - Mul(sizeDelta_, pivot_));
    SetLayout(anchorMin_, anchorMax_, pivot_, sizeDelta_ - shift, anchored + Mul(shift, Vector2{1, 1} - pivot_));
}

void RectTransform::offsetMax(Vector2 v) {
    Vector2 anchored = anchoredPosition();
    Vector2 shift = v - (anchored + Mul(sizeDelta_, Vector2{1, 1} - pivot_));
    SetLayout(anchorMin_, anchorMax_, pivot_, sizeDelta_ + shift, anchored + Mul(shift, pivot_));
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> a;
    GetWorldCorners(a.data());
    return a;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Sync();
    Vector2 parentSize = parentRect_.size();
    Vector2 sd = sizeDelta_;
    float span = i == 0 ? parentSize.x * (anchorMax_.x - anchorMin_.x) : parentSize.y * (anchorMax_.y - anchorMin_.y);
    (i == 0 ? sd.x : sd.y) = size - span;
    sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.f : 0.f;
    Vector2 aMin = anchorMin_, aMax = anchorMax_, pv = pivot_, sd = sizeDelta_;
    Vector2 anchored = anchoredPosition();
    if (axis == 0) {
        aMin.x = aMax.x = a;
        sd.x = size;
        anchored.x = end ? -inset - size * (1 - pv.x) : inset + size * pv.x;
    } else {
        aMin.y = aMax.y = a;
        sd.y = size;
        anchored.y = end ? -inset - size * (1 - pv.y) : inset + size * pv.y;
    }
    SetLayout(aMin, aMax, pv, sd, anchored);
}

}  // namespace engine
