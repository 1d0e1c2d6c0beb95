#include "engine/core/ContentPath.h"

#include <unistd.h>

#include <cstdlib>

namespace engine {

std::filesystem::path ContentRoot() {
    static const std::filesystem::path root = [] {
        if (const char* env = std::getenv("TAMSEL_CONTENT"); env && *env) return std::filesystem::path(env);
        char buf[4096];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0) {
            buf[n] = 0;
            auto near = std::filesystem::path(buf).parent_path() / "content";
            std::error_code ec;
            if (std::filesystem::is_directory(near / "data", ec) || std::filesystem::is_directory(near / "art", ec))
                return near;
        }
        return std::filesystem::path(TAMSEL_SOURCE_DIR) / "content";
    }();
    return root;
}

std::filesystem::path ContentPath(std::string_view relative) { return ContentRoot() / std::filesystem::path(relative); }

}  // namespace engine
