#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace Tolvo::Utils {

class Vector3Extensions {
public:
    // The vector with each given coordinate replaced.
    static engine::Vector3 With(engine::Vector3 vector, std::optional<float> x = std::nullopt,
                                std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt) {
        return {x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z)};
    }
    static engine::Vector3 Add(engine::Vector3 vector, float x = 0, float y = 0, float z = 0) {
        return {vector.x + x, vector.y + y, vector.z + z};
    }
    // True when the straight-line distance is at most `range`.
    static bool InRangeOf(engine::Vector3 current, engine::Vector3 target, float range) {
        return (current - target).sqrMagnitude() <= range * range;
    }
};

}  // namespace Tolvo::Utils
