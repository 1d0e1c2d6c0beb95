#include "engine/core/PersistentDataPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kGameFolder = "tamsel";

struct FolderState {
    std::mutex mutex;
    std::filesystem::path overridden;
    std::filesystem::path ensured;  // the last path known to exist, so we create it only once
    std::set<std::filesystem::path> reported;  // paths whose failure was logged already
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service environment): ask the password database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path PersistentDataPath::DefaultPath() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / kGameFolder;
    }
    std::filesystem::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / kGameFolder;
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / kGameFolder;
}

void PersistentDataPath::SetPath(const std::filesystem::path& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.overridden = path;
    s.ensured.clear();
}

std::filesystem::path PersistentDataPath::Path() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::filesystem::path folder = s.overridden.empty() ? DefaultPath() : s.overridden;
    if (s.ensured == folder) return folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec && !std::filesystem::is_directory(folder)) {
        // Every file operation asks for the folder; one line says it all.
        if (s.reported.insert(folder).second)
            Log::ErrorF("Could not create the data folder {}: {}", folder.string(), ec.message());
        return folder;
    }
    s.ensured = folder;
    return folder;
}

std::string PersistentDataPath::WhyUnusable() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::filesystem::path folder = s.overridden.empty() ? DefaultPath() : s.overridden;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string why;
    if (!std::filesystem::is_directory(folder)) why = ec ? ec.message() : "it is not a folder";
    else if (access(folder.c_str(), W_OK | X_OK) != 0) why = std::generic_category().message(errno);
    if (!why.empty()) s.reported.insert(folder);
    return why;
}

}  // namespace engine
