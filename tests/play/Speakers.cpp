// Who speaks each line of each chapter, in the story the lines tell (English and Spanish alike).
#include <array>
#include <vector>

#include "tests/play/SpeechWatch.h"

namespace play {
namespace {

constexpr const char* H = "Heroine";
constexpr const char* V = "Vera";
constexpr const char* Ad = "Adam";
constexpr const char* Al = "Alex";
constexpr const char* F = "Fin";
constexpr const char* None = nullptr;

// By line id; a chapter's unused ids are None.
const std::array<std::vector<const char*>, 20> kSpeakers = {{
    /* 0 */ {H, H, H, H, V, H, V},
    /* 1 */ {None, H, V, H, V, H},
    /* 2 */ {H, H, H, H, H, Al, H, H, Al, H, Al, H, Al},
    /* 3 */ {None, H, H, Ad, H, V, Ad, V},
    /* 4 */ {None, H, H, Al, H, Al, H, Al, Al, H},
    /* 5 */ {H, H, Al, H, H, Al, H, Al, Al, H, Al, H},
    /* 6 */ {Al, Al, H, V, V, H, Al, H, Ad, H, V},
    /* 7 */ {H, H, H, Ad, H, H, Ad, H, H, Ad, H},
    /* 8 */ {None, H, Ad, H, Ad, H, Al, H, Ad, H, Al, H},
    /* 9 */ {None, None, None, H, H, Ad, Ad, H, Ad, Ad, H, Ad, Ad, H, H},
    /* 10 */ {None, None, None, None, H, Ad, Ad, H, H, H, Ad, Ad, H, Ad, H},
    /* 11 */ {None, None, None, H, H, Al, Al, H, H, Al, Al, H, Ad, Ad},
    /* 12 */ {H, H, H, H, H, Al, Al, H, Al, H},
    /* 13 */ {None, None, None, None, H, V, V, H, Ad, Ad, Ad, V, Ad, Ad},
    /* 14 */ {H, H, H, H, Al, Al, H, Al, Al, H, Al, Al, H},
    /* 15 */ {H, H, H, F, F, H, F, H},
    /* 16 */ {None, None, None, H, H, Ad, H, H, Ad, H},
    /* 17 */ {H, H, H, H, Ad, Ad, Ad, H, H, Ad, H},
    /* 18 */ {None, None, None, H, H, Ad, Ad, H, Ad, Ad, Ad, H, H, H, Ad},
    /* 19 */ {H, H, H, H, H, H, H, H},
}};

}  // namespace

const char* SpeakerOf(int chapter, int line) {
    if (chapter < 0 || chapter >= static_cast<int>(kSpeakers.size())) return None;
    const auto& lines = kSpeakers[static_cast<size_t>(chapter)];
    if (line < 0 || line >= static_cast<int>(lines.size())) return None;
    return lines[static_cast<size_t>(line)];
}

}  // namespace play
