/*
 * Keeps listener lists keyed by event type and runs the matching ones when a pointer event
 * arrives. The handlers funnel into Execute, which takes snapshots of the lists first and only
 * then invokes them. Several entries may share a type: adding and removing a listener touch the
 * first, while counting, clearing and executing cover them all.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine {

// The pointer goes into `triggers`, so appending or erasing entries can leave it dangling.
EventTrigger::Entry* EventTrigger::FindEntry(EventTriggerType type) {
    for (auto& e : triggers)
        if (e.eventID == type) return &e;
    return nullptr;
}

void EventTrigger::AddListener(EventTriggerType type, const Callback& callback) {
    if (Entry* e = FindEntry(type)) {
        e->callback.AddListener(callback);
        return;
    }
    Entry entry;
    entry.eventID = type;
    entry.callback.AddListener(callback);
    triggers.push_back(std::move(entry));
}

bool EventTrigger::RemoveListener(EventTriggerType type, const Callback& callback) {
    Entry* e = FindEntry(type);
    return e && e->callback.RemoveListener(callback) > 0;
}

void EventTrigger::RemoveAllListeners(EventTriggerType type) {
    triggers.erase(std::remove_if(triggers.begin(), triggers.end(), [type](const Entry& e) { return e.eventID == type; }),
                   triggers.end());
}

int EventTrigger::ListenerCount(EventTriggerType type) const {
    int n = 0;
    for (auto& e : triggers)
        if (e.eventID == type) n += e.callback.Count();
    return n;
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    // The lists as they stand now: listeners added, removed or cleared by a listener take effect
    // from the next event.
    std::shared_ptr<const std::vector<Callback>> lists[4];
    // The first four snapshots fit the fixed array; a fifth goes here, and running `lists` before
    // `more` keeps entry order.
    std::vector<std::shared_ptr<const std::vector<Callback>>> more;
    size_t n = 0;
    for (auto& e : triggers) {
        if (e.eventID != type) continue;
        auto s = e.callback.Snapshot();
        if (!s) continue;
        if (n < 4) lists[n++] = std::move(s);
        else more.push_back(std::move(s));
    }
    for (size_t i = 0; i < n; ++i)
        for (auto& l : *lists[i]) l.SafeInvoke(data);
    for (auto& s : more)
        for (auto& l : *s) l.SafeInvoke(data);
}

}  // namespace engine
