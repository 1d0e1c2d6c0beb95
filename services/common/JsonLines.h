#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

// Appends one JSON object as a line to `file` (a name inside the data folder), flushed at once,
// so a record survives the app being killed right after. A failure is logged, never thrown.
void AppendJsonLine(std::string_view file, const nlohmann::json& record);

}  // namespace services
