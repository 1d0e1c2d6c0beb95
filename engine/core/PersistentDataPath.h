#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where the game's persistent data folder is: $XDG_DATA_HOME/tamsel, else ~/.local/share/tamsel.
// A setting, the --data-dir flag or a test may point it elsewhere. It is created on first use.
// The platform layer needs it too, so it sits here, below storage's `DataFolder`.
class PersistentDataPath {
public:
    // The folder, created when it does not exist yet (a failure to create it is logged once
    // per path; callers then fail on their own file operations and report those).
    static std::filesystem::path Path();
    // Overrides the folder; an empty path goes back to the default.
    static void SetPath(const std::filesystem::path& path);
    // Where the folder is when nothing overrides it.
    static std::filesystem::path DefaultPath();
    // Makes the folder and says why files cannot be kept in it (it cannot be made, is not a
    // folder, or may not be written), or nothing when they can. The caller says so; Path() then
    // does not log the same failure again.
    static std::string WhyUnusable();
};

}  // namespace engine
