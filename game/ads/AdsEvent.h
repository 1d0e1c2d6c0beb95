#pragma once
#include <cstddef>

#include "engine/core/Event.h"

class AdsManager;

// A static event of the ad manager: anyone may subscribe and unsubscribe, from any thread; only
// the manager raises it, on the main thread, calling the subscribers in order over the list as it
// stood when the raise began.
template <class... A>
class AdsEvent {
public:
    using Handler = engine::Delegate<void(A...)>;

    AdsEvent& operator+=(const Handler& handler) {
        event_.Add(handler);
        return *this;
    }
    // Removes the last matching subscription; an unknown handler changes nothing.
    AdsEvent& operator-=(const Handler& handler) {
        event_.Remove(handler);
        return *this;
    }
    size_t Count() const { return event_.Count(); }

private:
    friend class AdsManager;
    void Raise(A... a) const { event_.Invoke(a...); }

    engine::Event<A...> event_;
};
