#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The game's persistent data folder: $XDG_DATA_HOME/tamsel, else ~/.local/share/tamsel.
// A setting, the --data-dir flag or a test may point it elsewhere. It is created on first use.
class DataFolder {
public:
    // The folder, created when it does not exist yet (a failure to create it is logged once
    // per path; callers then fail on their own file operations and report those).
    static std::filesystem::path Path();
    // Overrides the folder; an empty path goes back to the default.
    static void SetPath(const std::filesystem::path& path);
    // Where the folder is when nothing overrides it.
    static std::filesystem::path DefaultPath();

    // A caller's short relative path ("data.tolvo", "logs/events.jsonl") as a path inside the
    // folder. Names come from settings and content, so anything that could reach outside the
    // folder is refused: empty, absolute, "." or ".." parts, empty parts, backslashes, NUL.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    // The same check without the folder (true when Resolve would accept the text).
    static bool IsSafeRelativePath(std::string_view relative);
};

}  // namespace engine
