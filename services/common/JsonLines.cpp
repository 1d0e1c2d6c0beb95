#include "services/common/JsonLines.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace services {

void AppendJsonLine(std::string_view file, const nlohmann::json& record) {
    static std::mutex mutex;
    auto path = engine::DataFolder::Resolve(file);
    if (!path) {
        engine::Log::ErrorF("Service stand-ins: '{}' is not a file name inside the data folder.", file);
        return;
    }
    // Invalid UTF-8 from a caller is written replaced, not thrown at the caller.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(mutex);
    std::FILE* f = std::fopen(path->c_str(), "ab");
    if (!f) {
        engine::Log::ErrorF("Service stand-ins: could not open {} to add a record.", path->string());
        return;
    }
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) engine::Log::ErrorF("Service stand-ins: could not write a record to {}.", path->string());
}

}  // namespace services
