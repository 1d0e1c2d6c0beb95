#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/tasks/Routine.h"

class ComponentExtensions {
public:
    // Calls `callBack` after `duration` seconds (real time when `ignoreTimeScale`, else game
    // time), as a routine on `component`. Switching its object off or destroying it ends the wait
    // without the call. A missing component logs an error and schedules nothing.
    static engine::RoutineHandle DelayCall(engine::Behaviour* component, float duration, engine::Action callBack,
                                           bool ignoreTimeScale = false);
};
