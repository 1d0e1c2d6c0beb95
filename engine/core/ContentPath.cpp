#include "engine/core/ContentPath.h"

#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

bool HoldsContent(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "data", ec) || std::filesystem::is_directory(dir / "art", ec);
}

}  // namespace

std::filesystem::path ContentRoot() {
    static const std::filesystem::path root = [] {
        if (const char* env = std::getenv("TAMSEL_CONTENT"); env && *env) return std::filesystem::path(env);
        char buf[4096];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0) {
            buf[n] = 0;
            auto exeDir = std::filesystem::path(buf).parent_path();
            // Next to the executable (an unpacked folder), then the installed layout (bin/ and share/tamsel/).
            for (auto dir : {exeDir / "content", exeDir.parent_path() / "share" / "tamsel"})
                if (HoldsContent(dir)) return dir;
        }
        // A build run from its own tree.
        return std::filesystem::path(TAMSEL_SOURCE_DIR) / "content";
    }();
    return root;
}

std::filesystem::path ContentPath(std::string_view relative) { return ContentRoot() / std::filesystem::path(relative); }

}  // namespace engine
