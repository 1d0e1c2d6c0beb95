#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The listener list of a UI event (a button's click, a toggle's change, an event-trigger entry),
// an `Event` under the UI's names: listeners run in the order they were added, the same listener
// may be added more than once, removal takes out every entry equal to the given one, and a raise
// runs over the list as it stood when the raise began. A throwing listener is logged and the
// raise goes on.
template <class... A>
class ListenerList {
public:
    using Listener = typename Event<A...>::Handler;

    void AddListener(const Listener& l) { event_.Add(l); }
    // Removes every entry equal to `l`; returns how many went.
    int RemoveListener(const Listener& l) { return event_.RemoveAll(l); }
    void RemoveAllListeners() { event_.Clear(); }

    int Count() const { return static_cast<int>(event_.Count()); }
    bool HasAny() const { return !event_.Empty(); }
    bool Contains(const Listener& l) const { return event_.Contains(l); }

    // The list as it stands now; it never changes afterwards.
    std::shared_ptr<const std::vector<Listener>> Snapshot() const { return event_.Snapshot(); }

    void Invoke(A... a) const { event_.Invoke(a...); }

private:
    Event<A...> event_;
};

}  // namespace engine
