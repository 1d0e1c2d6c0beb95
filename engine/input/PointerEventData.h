#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Canvas;
class Collider2D;

// One hit of a raycast at a screen point: a UI element (with its canvas) or a sprite's collider
// (with the camera that saw it). Results come sorted topmost first.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Canvas> canvas;          // UI hits
    Ref<Collider2D> collider;    // sprite hits (and box colliders on UI elements)
    const Camera* eventCamera = nullptr;
    float distance = 0;
    int depth = 0;               // draw position inside its canvas (higher is drawn later)
    int sortingLayer = 0;        // layer value (position in the order)
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;
    int index = 0;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

enum class PointerInputButton { Left = 0, Right = 1, Middle = 2 };

// What a pointer handler learns about the pointer: where it is and was, what it pressed, what
// it drags and what it is over.
class PointerEventData : public BaseEventData {
public:
    int pointerId = 0;                  // 0 the mouse, 1.. fingers
    Vector2 position;                   // screen pixels, origin bottom-left
    Vector2 delta;                      // movement since the last frame
    Vector2 pressPosition;
    PointerInputButton button = PointerInputButton::Left;
    int clickCount = 0;
    float clickTime = 0;                // unscaled time of the last click
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;       // what the pointer is over
    Ref<GameObject> pointerPress;       // what took the press (down or click handler)
    Ref<GameObject> rawPointerPress;    // what was hit at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;        // what takes the drag
    std::vector<Ref<GameObject>> hovered;

    const Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    const Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

// Components that take pointer events directly implement these. The event goes to the first
// object, from the hit object up through its parents, that has an enabled component with the
// handler; every such component of that object gets it.
struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
