#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's shared generator. Integer ranges exclude the upper bound, real ranges include both.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0 to 1, both included
    static void InitState(uint32_t seed);
    static std::mt19937& Generator();
    // A real in [0, 1] with both ends reachable.
    static double UnitInclusive(std::mt19937& g);
};

}  // namespace engine
