/*
 * Lays boxes out on an endless loop that a drag, a click or a call can turn. The whole position is
 * one number, offset_, from which Layout derives every box's place. Drags change it directly,
 * while the other moves go through GlideTo, which jumps or starts a glide that Update carries out.
 * A change of the centred box is reported only when a move ends, not while boxes pass the centre.
 */
#include "engine/ui/CircularScrollingList.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Starts fast and slows to a stop: half of the time covers 1 - 0.125 = 0.875 of the way.
float EaseOutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

const Canvas* CanvasOf(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        for (auto* c : p->gameObject().components())
            if (auto* cv = dynamic_cast<const Canvas*>(c); cv && !cv->IsDestroyed() && cv->enabled) return cv;
    return nullptr;
}

}  // namespace

// ---- ListBox ----

void ListBox::OnPointerClick(PointerEventData&) {
    if (auto* l = list.get()) l->OnBoxClicked(*this);
}

// ---- CircularScrollingList ----

void CircularScrollingList::Collect() {
    // Children are searched only when no boxes were assigned, and only direct ones. A box's ID is
    // its index in the list, so the order of the list sets the order on the loop.
    if (listBoxes.empty())
        for (auto* child : transform().children())
            if (auto* box = child->gameObject().GetComponent<ListBox>()) listBoxes.emplace_back(box);
    for (size_t i = 0; i < listBoxes.size(); ++i)
        if (auto* b = listBoxes[i].get()) {
            b->listBoxID = static_cast<int>(i);
            b->list = this;
        }
    collected_ = true;
    offset_ = -static_cast<float>(initialCenteredID) * boxDistance;
    if (loopLength() > 0) offset_ = Mathf::Repeat(offset_, loopLength());
    Layout();
    // Recorded without invoking the event, so the initial placement is not reported as a change.
    lastReported_ = GetCenteredContentID();
}

void CircularScrollingList::Awake() { Collect(); }

void CircularScrollingList::Start() {
    // Fields set after the list woke (code that adds it outside a build) take effect here.
    if (moved_) return;
    offset_ = -static_cast<float>(initialCenteredID) * boxDistance;
    if (loopLength() > 0) offset_ = Mathf::Repeat(offset_, loopLength());
    Layout();
    lastReported_ = GetCenteredContentID();
}

// Wraps a box into the half loop on either side of the centre, 0. With loop length 500, distance
// 100 and offset 0, box 4 has raw 400; 650 wraps to 150, less 250 is -100, just before box 0.
float CircularScrollingList::BoxPosition(int index) const {
    float L = loopLength();
    if (L <= 0) return 0;
    float raw = static_cast<float>(index) * boxDistance + offset_;
    return Mathf::Repeat(raw + L / 2, L) - L / 2;
}

void CircularScrollingList::Layout() {
    bool scaling = centerScale != 1 || sideScale != 1;
    for (size_t i = 0; i < listBoxes.size(); ++i) {
        ListBox* b = listBoxes[i].get();
        if (!b) continue;
        float p = BoxPosition(static_cast<int>(i));
        Transform& t = b->transform();
        Vector3 lp = t.localPosition();
        if (direction == Direction::Horizontal) lp.x = p;
        else lp.y = -p;  // the following boxes come from below
        if (t.parent() == &transform()) {
            t.localPosition(lp);
        } else {
            // A box under another parent is moved in the list's own space, so only its coordinate
            // along the axis changes.
            Vector3 own = transform().InverseTransformPoint(t.position());
            if (direction == Direction::Horizontal) own.x = p;
            else own.y = -p;
            t.position(transform().TransformPoint(own));
        }
        if (scaling && boxDistance > 0) {
            // With centerScale 1.2 and sideScale 0.8, a box 50 from the centre at distance 100
            // gets 1.0.
            float s = Mathf::Lerp(centerScale, sideScale, std::fabs(p) / boxDistance);
            t.localScale({s, s, s});
        }
    }
}

ListBox* CircularScrollingList::GetCenteredBox() const {
    ListBox* best = nullptr;
    float bestD = 0;
    for (size_t i = 0; i < listBoxes.size(); ++i) {
        ListBox* b = listBoxes[i].get();
        if (!b) continue;
        float d = std::fabs(BoxPosition(static_cast<int>(i)));
        if (!best || d < bestD) {
            best = b;
            bestD = d;
        }
    }
    return best;
}

int CircularScrollingList::GetCenteredContentID() const {
    ListBox* b = GetCenteredBox();
    return b ? b->listBoxID : -1;
}

// The immediate branch is also the end of every animated glide. It wraps the offset and reports
// the centred box if it changed; lastReported_ is updated before the event, so a listener that
// moves the list compares with the new value.
void CircularScrollingList::GlideTo(float target, bool animate) {
    moved_ = true;
    if (!animate || snapDuration <= 0) {
        offset_ = target;
        snapping_ = false;
        if (loopLength() > 0) offset_ = Mathf::Repeat(offset_, loopLength());
        Layout();
        int now = GetCenteredContentID();
        if (now != lastReported_) {
            lastReported_ = now;
            onCenteredContentChanged.Invoke(now);
        }
        return;
    }
    snapFrom_ = offset_;
    snapTo_ = target;
    snapTime_ = 0;
    snapping_ = true;
}

void CircularScrollingList::SelectContentID(int id, bool animate) {
    int n = static_cast<int>(listBoxes.size());
    if (n == 0 || id < 0 || id >= n) return;
    // The shortest way round to put box `id` at 0.
    float target = -static_cast<float>(id) * boxDistance;
    float L = loopLength();
    // With loop length 500, distance 100 and offset 0, box 4 has target -400. That wraps to a
    // delta of 100, one step back instead of four forward.
    float delta = Mathf::Repeat(target - offset_ + L / 2, L) - L / 2;
    GlideTo(offset_ + delta, animate);
}

void CircularScrollingList::MoveBoxes(int steps, bool animate) {
    if (listBoxes.empty() || boxDistance <= 0) return;
    // Counts from the nearest resting position, so a call in the middle of a move still ends on a
    // box. Positive steps lower the offset and bring the following boxes to the centre.
    float nearest = std::round(offset_ / boxDistance) * boxDistance;
    GlideTo(nearest - static_cast<float>(steps) * boxDistance, animate);
}

void CircularScrollingList::Update() {
    if (!snapping_) return;
    snapTime_ += Time::unscaledDeltaTime();
    float t = Mathf::Clamp01(snapTime_ / snapDuration);
    offset_ = Mathf::LerpUnclamped(snapFrom_, snapTo_, EaseOutCubic(t));
    if (t >= 1) {
        GlideTo(snapTo_, false);
        return;
    }
    Layout();
}

// Casts a ray through the screen point onto the list's plane and returns the hit in local units.
// Vertical lists negate y so that the result grows the same way as BoxPosition. A ray parallel to
// the plane gives 0.
float CircularScrollingList::LocalAlongAxis(Vector2 sp, const PointerEventData& e) const {
    const Transform& t = transform();
    const Camera* cam = nullptr;
    if (const Canvas* cv = CanvasOf(t)) cam = cv->eventCamera();
    else cam = e.pressEventCamera() ? e.pressEventCamera() : Camera::main();
    bool overlay = CanvasOf(t) && !cam;
    Vector3 origin, dir;
    if (overlay || !cam) {
        // Without a camera, screen pixels serve as world coordinates, so the ray runs straight
        // along z.
        origin = {sp.x, sp.y, -1000.f};
        dir = {0, 0, 1};
    } else {
        origin = cam->ScreenToWorldPoint({sp.x, sp.y, 0});
        dir = cam->transform().forward();
    }
    Vector3 n = t.forward();
    float denom = Vector3::Dot(dir, n);
    if (std::fabs(denom) < 1e-6f) return 0;
    Vector3 hit = origin + dir * (Vector3::Dot(t.position() - origin, n) / denom);
    Vector3 local = t.InverseTransformPoint(hit);
    return direction == Direction::Horizontal ? local.x : -local.y;
}

void CircularScrollingList::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = true; }

void CircularScrollingList::OnBeginDrag(PointerEventData&) {
    if (!collected_) Collect();
    dragging_ = true;
    moved_ = true;
    // A drag takes over from a running glide, which would otherwise overwrite offset_ in Update.
    snapping_ = false;
    velocity_ = 0;
    lastDragTime_ = Time::unscaledTime();
}

void CircularScrollingList::OnDrag(PointerEventData& e) {
    if (!dragging_ || listBoxes.empty()) return;
    // Converting both ends of the move gives the distance in list units, so the boxes keep up with
    // the pointer at any scale or camera zoom.
    float d = LocalAlongAxis(e.position, e) - LocalAlongAxis(e.position - e.delta, e);
    offset_ += d;
    float dt = Time::unscaledDeltaTime();
    // Averaging with the earlier speed evens out a single jerky frame before the flick test.
    if (dt > 0) velocity_ = velocity_ * 0.5f + (d / dt) * 0.5f;
    lastDragTime_ = Time::unscaledTime();
    Layout();
}

void CircularScrollingList::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (listBoxes.empty() || boxDistance <= 0) return;
    // A pointer held still before it lifts does not flick.
    if (Time::unscaledTime() - lastDragTime_ > 0.1f) velocity_ = 0;
    float nearest = std::round(offset_ / boxDistance);
    // A quick flick goes on to the next box in its direction. At distance 100 and offset 130,
    // rounding gives 1, but a fast positive drag makes it 2 and ends at 200.
    if (flickSpeed > 0 && std::fabs(velocity_) >= flickSpeed) {
        if (velocity_ > 0 && nearest * boxDistance < offset_) nearest += 1;
        if (velocity_ < 0 && nearest * boxDistance > offset_) nearest -= 1;
    }
    GlideTo(nearest * boxDistance, true);
}

void CircularScrollingList::OnBoxClicked(ListBox& box) {
    // The click is reported first, and also for the box already centred.
    onBoxClick.Invoke(box.listBoxID);
    if (centerOnClick && GetCenteredBox() != &box) SelectContentID(box.listBoxID, true);
}

}  // namespace engine
