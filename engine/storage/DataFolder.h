#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/PersistentDataPath.h"

namespace engine {

// The game's persistent data folder (Path, SetPath, DefaultPath: where it is) and the files in it.
class DataFolder : public PersistentDataPath {
public:
    // A caller's short relative path ("data.tolvo", "logs/events.jsonl") as a path inside the
    // folder. Names come from settings and content, so anything that could reach outside the
    // folder is refused: empty, absolute, "." or ".." parts, empty parts, backslashes, NUL.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    // The same check without the folder (true when Resolve would accept the text).
    static bool IsSafeRelativePath(std::string_view relative);
};

}  // namespace engine
