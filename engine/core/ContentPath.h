#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Where the game's content lives: $TAMSEL_CONTENT, else content/ next to the executable, else
// share/tamsel/ beside the executable's bin/ (an installed game), else the source tree's content/.
// Everything the game reads (data, art, effects, audio) is found under this one root.
std::filesystem::path ContentRoot();
// A file under the content root (the relative path comes from code and content, never from a player).
std::filesystem::path ContentPath(std::string_view relative);

}  // namespace engine
