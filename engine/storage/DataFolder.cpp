#include "engine/storage/DataFolder.h"

namespace engine {

bool DataFolder::IsSafeRelativePath(std::string_view relative) {
    if (relative.empty()) return false;
    if (relative.front() == '/') return false;
    if (relative.find('\0') != std::string_view::npos) return false;
    if (relative.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t end = relative.find('/', start);
        std::string_view part = relative.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relative) {
    if (!IsSafeRelativePath(relative)) return std::nullopt;
    return Path() / std::filesystem::path(std::string(relative));
}

}  // namespace engine
