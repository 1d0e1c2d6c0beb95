#pragma once
#include "engine/core/Behaviour.h"

namespace Tolvo::CustomFirebase {

// Switches the trackers on its object and below to ready, once the analytics service is usable.
class FirebaseTrackingManager : public engine::MonoBehaviour {
public:
    void Init();

private:
    bool _initialized = false;
};

}  // namespace Tolvo::CustomFirebase
