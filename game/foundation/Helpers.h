#pragma once
#include "engine/tasks/Waits.h"

namespace Tolvo::Utils {

class Helpers {
public:
    // The one shared wait object for that many seconds of game time, made on first request.
    // Main thread only.
    static const engine::WaitForSeconds& GetWaitForSeconds(float seconds);
};

}  // namespace Tolvo::Utils
