#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIAnimation.h"

namespace Tolvo::UI::Animation {

// Plays the registered animations of one state together, as one sequence. It holds at most one
// running sequence: a new state kills the old one, so a press during a show cuts the show short.
class UIAnimationController : public engine::Behaviour {
public:
    std::vector<engine::Ref<UIAnimation>> animations;  // registered while enabled
    engine::Sequence seq;                                 // the running sequence, if any

    void RegisterAnimation(UIAnimation* anim);
    void UnregisterAnimation(UIAnimation* anim);

    // Plays every registered animation of the state and waits until all have ended, or until the
    // sequence is killed by the next state (so show and hide routines never hang).
    engine::Routine StateRoutine(UIAnimationStateType state);
    // Jumps every registered animation of the state to its end value.
    void StateImmediately(UIAnimationStateType stateType);

    // Starts a state without waiting for it; returns whether any animation plays.
    bool PlayState(UIAnimationStateType state);
};

}  // namespace Tolvo::UI::Animation
