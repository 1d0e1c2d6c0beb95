#pragma once
#include "engine/core/Delegate.h"
#include "engine/tasks/Routine.h"

namespace Okv::Common {

// Builders of timed step routines; the caller starts them on a host of its choice, and they stop
// with it. `isUsingUnscaleTime` picks real time over game time. Absent callbacks are skipped.
class DelayCallMaster {
public:
    // Waits `time` seconds, then calls OnComplete.
    static engine::Routine WaitAndDoIE(float time, engine::Action OnComplete, bool isUsingUnscaleTime = false);
    // action(0) at once, then action(1), action(2), ... every `timeRate` seconds, without end.
    static engine::Routine RepeatCall(float timeRate, engine::Delegate<void(int)> action, bool isUsingUnscaleTime = false);
    static engine::Routine RepeatCall(float timeRate, engine::Action action, bool isUsingUnscaleTime = false);
    // action(0) .. action(callTimes - 1), `timeRate` apart; ends `timeRate` after the last call.
    static engine::Routine RepeatCall(float timeRate, int callTimes, engine::Delegate<void(int)> action,
                                      bool isUsingUnscaleTime = false);
    static engine::Routine WaitForEndOfFrame(engine::Action action);
    // Lets `frame` frames pass (none when 0 or less), then calls action.
    static engine::Routine WaitForFrame(engine::Action action, int frame);
};

}  // namespace Okv::Common
