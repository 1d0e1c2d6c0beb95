#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/ListenerList.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// Listener lists per pointer event, on a UI element or a sprite with a collider. It takes every
// pointer event that reaches its object (so the object's parents get none of them); each entry
// whose type matches runs its listeners, in the order the entries and listeners were added,
// over the lists as they stood when the event came. A disabled trigger (or one on an inactive
// object) gets nothing, and the events go on to the parents.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    using TriggerEvent = ListenerList<PointerEventData&>;
    using Callback = TriggerEvent::Listener;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    std::vector<Entry> triggers;

    // The first entry of that type, or null.
    Entry* FindEntry(EventTriggerType type);
    // Adds the listener to the first entry of that type, appending an entry when there is none.
    void AddListener(EventTriggerType type, const Callback& callback);
    // Removes the listener (every equal copy) from the first entry of that type.
    bool RemoveListener(EventTriggerType type, const Callback& callback);
    // Removes every entry of that type.
    void RemoveAllListeners(EventTriggerType type);
    // Listeners over all entries of that type.
    int ListenerCount(EventTriggerType type) const;

    void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Execute(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }

private:
    void Execute(EventTriggerType type, PointerEventData& e);
};

}  // namespace engine
