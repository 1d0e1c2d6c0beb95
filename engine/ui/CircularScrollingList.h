#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/ListenerList.h"

namespace engine {

class CircularScrollingList;

// One box of a circular list. Its id is its place in the list's loop (0 first). A click on a box
// that is not centred brings it to the centre.
class ListBox : public Behaviour, public IPointerClickHandler {
public:
    int listBoxID = 0;
    Ref<CircularScrollingList> list;

    int GetContentID() const { return listBoxID; }
    void OnPointerClick(PointerEventData& eventData) override;
};

// Boxes on a loop, side by side along one axis of the list's own space, `boxDistance` apart.
// Dragging (anywhere on the list or its boxes) slides them, wrapping around; on release they
// glide (real time) so that the nearest box sits at the list's centre; a quick flick carries on
// to the next box. The centred box's id is what the list reports.
class CircularScrollingList : public Behaviour,
                              public IInitializePotentialDragHandler,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler {
public:
    enum class Direction { Horizontal, Vertical };

    // Boxes in loop order; when left empty, the list's direct children that carry a ListBox.
    std::vector<Ref<ListBox>> listBoxes;
    Direction direction = Direction::Horizontal;
    float boxDistance = 300;     // in the list's local units
    float snapDuration = 0.25f;  // seconds of real time
    float flickSpeed = 1500;     // local units per second that carry a release to the next box; 0: off
    float centerScale = 1;       // box scale at the centre ...
    float sideScale = 1;         // ... and one box away or more
    int initialCenteredID = 0;  // applied when the list wakes and again on its first frame
    bool centerOnClick = true;

    ListenerList<int> onCenteredContentChanged;  // after a glide ends on another box
    ListenerList<int> onBoxClick;

    ListBox* GetCenteredBox() const;
    // The centred box's id, or -1 without boxes.
    int GetCenteredContentID() const;
    // Brings the box with that id to the centre (gliding, or at once).
    void SelectContentID(int id, bool animate = true);
    // Moves by whole boxes: positive brings the following boxes in.
    void MoveBoxes(int steps, bool animate = true);
    bool isMoving() const { return snapping_ || dragging_; }
    // Slide position in local units (box i sits at i * boxDistance + offset, wrapped).
    float offset() const { return offset_; }
    // Where box `index` sits along the axis now.
    float BoxPosition(int index) const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnBoxClicked(ListBox& box);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Collect();
    void Layout();
    void GlideTo(float target, bool animate);
    float LocalAlongAxis(Vector2 screenPoint, const PointerEventData& e) const;
    float loopLength() const { return boxDistance * static_cast<float>(listBoxes.size()); }

    float offset_ = 0;
    bool collected_ = false;
    bool dragging_ = false;
    bool snapping_ = false;
    bool moved_ = false;  // dragged or sent to a box before its first frame
    float snapFrom_ = 0, snapTo_ = 0, snapTime_ = 0;
    float velocity_ = 0;
    float lastDragTime_ = 0;
    int lastReported_ = -1;
};

}  // namespace engine
