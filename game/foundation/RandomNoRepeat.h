#pragma once
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "game/foundation/RandomMaster.h"

namespace Okv::Common {

// Draws every element of its source once, in random order, before any repeats
// (engine generator, through RandomMaster::RandomInList).
template <class T>
class RandomNoRepeat {
public:
    template <class Sequence>
    explicit RandomNoRepeat(const Sequence& source) : listRandom(std::begin(source), std::end(source)) {}
    RandomNoRepeat(std::initializer_list<T> source) : listRandom(source) {}

    // The next element. Throws std::invalid_argument when the source is empty.
    T Random() {
        if (ListTemp.empty()) {
            if (listRandom.empty()) throw std::invalid_argument("RandomNoRepeat: the source is empty");
            ListTemp = listRandom;
        }
        T picked = RandomMaster::RandomInList(ListTemp);
        if (auto it = std::find(ListTemp.begin(), ListTemp.end(), picked); it != ListTemp.end()) ListTemp.erase(it);
        return picked;
    }

    std::vector<T> listRandom;
    // What is left of the current cycle; the owner may read and change it.
    std::vector<T> ListTemp;
};

}  // namespace Okv::Common
