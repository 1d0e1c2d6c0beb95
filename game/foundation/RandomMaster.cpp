/*
 * Turns draws from the engine's generator into percent chances, weighted indices and integers with
 * exclusions. Both weighted overloads end in PickBucket, which draws nothing itself.
 */
#include "game/foundation/RandomMaster.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Okv::Common {

bool RandomMaster::RandomRate(float rate) { return engine::Random::Range(0.f, 100.f) < rate; }

int RandomMaster::RandomRate(const std::vector<float>& rates) { return RandomRate(std::span<const float>(rates)); }

int RandomMaster::RandomRate(std::span<const float> rates) { return PickBucket(rates, engine::Random::Range(0.f, 100.f)); }

// With rates {20, 30}, a draw of 20 is past the first range and gives 1, while a draw of 70 fits
// neither and gives 2.
int RandomMaster::PickBucket(std::span<const float> rates, float r) {
    float low = 0;
    for (size_t i = 0; i < rates.size(); ++i) {
        float high = low + rates[i];
        if (low <= r && r < high) return static_cast<int>(i);
        low = high;
    }
    return static_cast<int>(rates.size());
}

int RandomMaster::RandomRangeExcept(int start, int end, const std::vector<int>& excepts) {
    // Computed in 64 bits because end - start can overflow an int.
    int64_t size = static_cast<int64_t>(end) - start;
    std::vector<int> inRange;
    // Just the distinct values inside the range count; outsiders or duplicates would make the size
    // check below throw while allowed values remain.
    for (int e : excepts)
        if (e >= start && e < end) inRange.push_back(e);
    std::sort(inRange.begin(), inRange.end());
    inRange.erase(std::unique(inRange.begin(), inRange.end()), inRange.end());
    if (size <= static_cast<int64_t>(inRange.size()))
        throw std::invalid_argument("RandomRangeExcept: no value of [" + std::to_string(start) + ", " +
                                    std::to_string(end) + ") is allowed");
    for (;;) {
        int v = engine::Random::Range(start, end);
        if (!std::binary_search(inRange.begin(), inRange.end(), v)) return v;
    }
}

}  // namespace Okv::Common
