#pragma once
#include <utility>

// Sequence helpers of the in-house library.
class Extensions {
public:
    // Calls `action` on every element in order. The sequence's iteration state lives in this
    // call, so it is released when the call ends, also when `action` throws.
    template <class Sequence, class Action>
    static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& element : sequence) action(element);
    }
};
