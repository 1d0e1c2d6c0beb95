#include "services/common/JsonLines.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "services/common/EngineBound.h"

namespace services {

namespace {

std::mutex& WriterMutex() {
    static std::mutex mutex;
    return mutex;
}

// What went wrong with which file, said once: a data folder that cannot be written fails every
// record the same way. Guarded by the writer's mutex.
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

void ForgetReported() {
    std::lock_guard lock(WriterMutex());
    Reported().clear();
}

// The caller holds the writer's mutex.
void ErrorOnce(const std::string& line) {
    if (!Reported().insert(line).second) return;
    engine::Log::Error(line + " Later records that fail so are not reported.");
}

}  // namespace

void AppendJsonLine(std::string_view file, const nlohmann::json& record) {
    ResetWithEngine(&ForgetReported);
    auto path = engine::DataFolder::Resolve(file);
    // Invalid UTF-8 from a caller is written replaced, not thrown at the caller.
    std::string line = path ? record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n" : "";
    std::lock_guard lock(WriterMutex());
    if (!path) {
        ErrorOnce(fmt::format("Service stand-ins: '{}' is not a file name inside the data folder.", file));
        return;
    }
    std::FILE* f = std::fopen(path->c_str(), "ab");
    if (!f) {
        ErrorOnce(fmt::format("Service stand-ins: could not open {} to add a record ({}).", path->string(),
                              std::strerror(errno)));
        return;
    }
    errno = 0;
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    ok = std::fflush(f) == 0 && ok;
    int writeError = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!writeError) writeError = errno;
    if (!ok)
        ErrorOnce(fmt::format("Service stand-ins: could not write a record to {} ({}).", path->string(),
                              writeError ? std::strerror(writeError) : "short write"));
}

}  // namespace services
