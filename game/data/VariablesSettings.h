#pragma once
#include <vector>

#include "engine/core/Resources.h"
#include "game/foundation/BaseVariable.h"

namespace Tolvo::SaveLoad {

// The shared variables that the save component loads at start (entries may be empty).
class VariablesSettings : public engine::Asset {
public:
    std::vector<engine::Ref<Tolvo::SOArchitecture::BaseVariable<>>> Variables;  // set in content
};

}  // namespace Tolvo::SaveLoad
