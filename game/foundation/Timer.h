#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/tasks/Routine.h"

namespace Okv::Common {

// A whole-second countdown run as a routine on a host component.
class Timer {
public:
    explicit Timer(engine::Behaviour* host);
    // The routine refers to this timer, so it ends with it.
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    engine::Action OnStart;
    engine::Delegate<void(int)> OnTimeChange;  // the whole seconds left
    engine::Action OnDone;
    bool PauseClock = false;
    bool IsRunning = false;

    void Start(int _time, bool isUsingUnScaleTime = false);
    void Stop(bool callDone = false);
    int CurrentTime() const { return currentTime; }

private:
    engine::Routine Countdown(int time, bool isUsingUnScaleTime);

    engine::Ref<engine::Behaviour> _host;
    engine::RoutineHandle _routine;
    int currentTime = 0;
};

}  // namespace Okv::Common
