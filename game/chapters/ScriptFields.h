#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

// Positions a script reads by index. A template with a shorter array is a content fault: it is
// logged and the step goes on at the origin instead of reading past the array.
inline engine::Vector3 At(const std::vector<engine::Vector3>& positions, std::size_t index) {
    if (index < positions.size()) return positions[index];
    engine::Log::ErrorF("A chapter script reads position {} of a list of {}; it uses the origin.", index,
                        positions.size());
    return {};
}

// One chat step of a script's table: the bubble position's index, mirrored or not, the line id.
struct ChatLine {
    int position;
    bool flip;
    int id;
};
