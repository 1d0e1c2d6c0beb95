#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace Okv::Common {

// Weighted and plain random picks on the engine's shared generator.
class RandomMaster {
public:
    // True when a real drawn from 0 to 100 (both included) is below `rate` percent.
    static bool RandomRate(float rate);
    // A bucket index chosen by weights in percent: the first i whose cumulative range
    // [c(i), c(i + 1)) holds a real drawn from 0 to 100; the weight count when none does.
    static int RandomRate(const std::vector<float>& rates);
    static int RandomRate(std::span<const float> rates);
    // The bucket rule on a given draw `r` (0 to 100), for the weighted picks above.
    static int PickBucket(std::span<const float> rates, float r);
    // An integer in [start, end) that is not in `excepts`. Throws std::invalid_argument when
    // the range leaves no allowed value (the draw would never end).
    static int RandomRangeExcept(int start, int end, const std::vector<int>& excepts);

    // A uniformly chosen element; the default value for an empty list.
    template <class T>
    static T RandomInList(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    // A uniformly chosen element of an array; throws std::invalid_argument for an empty one.
    template <class T>
    static T RandomInList(std::span<const T> array) {
        if (array.empty()) throw std::invalid_argument("RandomInList: the array is empty");
        return array[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
    }
    template <class T, size_t N>
    static T RandomInList(const std::array<T, N>& array) {
        return RandomInList(std::span<const T>(array.data(), array.size()));
    }
    template <class T, size_t N>
    static T RandomInList(const T (&array)[N]) {
        return RandomInList(std::span<const T>(array, N));
    }
};

}  // namespace Okv::Common
