#pragma once
#include <string_view>

namespace engine {

// How deeply arrays and objects may nest in any JSON the game reads. Its own files nest fewer
// than ten levels; a parsed tree is copied, printed and compared by recursion, one call a level,
// so a text nested a hundred thousand deep would overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

// True when no array or object in `text` lies more than `maxDepth` levels deep. Exact for valid
// JSON (strings and their escapes are skipped); whatever else it says of other text, the parser
// refuses that text anyway. One pass, nothing allocated.
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
