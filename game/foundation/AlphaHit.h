#pragma once
#include "engine/core/Behaviour.h"

namespace Okv::Common {

// Lets touches pass through the parts of its image that are more transparent than 0.1.
class AlphaHit : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace Okv::Common
