#pragma once

namespace engine {

// A set of layers, one bit per layer (0 to 31), as the physics queries take it.
struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
