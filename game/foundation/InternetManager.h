#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace Okv::Common {

// Whether the device has a network, and a wait for one. The answer comes from the connectivity
// stand-in, so tests decide it.
class InternetManager {
public:
    static bool IsInternetAvailable();
    // Starts IEWaitInternet on the host; the wait ends with the host.
    static engine::RoutineHandle WaitInternet(engine::Behaviour* host, engine::Action callback);
    // Checks every frame until a network is there, then calls `callback`.
    static engine::Routine IEWaitInternet(engine::Action callback);
    // The wait-until-connected object every wait shares, made on first use.
    static const engine::WaitUntil& ieWaitInternet();
};

}  // namespace Okv::Common
