#pragma once
#include <vector>

#include "engine/core/Resources.h"
#include "game/foundation/Collection.h"

namespace Tolvo::SaveLoad {

// The shared collections that the save component loads at start (entries may be empty).
class CollectionsSettings : public engine::Asset {
public:
    std::vector<engine::Ref<Tolvo::SOArchitecture::BaseCollection>> Collections;  // set in content
};

}  // namespace Tolvo::SaveLoad
