#include "game/tracking/DateTimeText.h"

#include <chrono>
#include <ctime>

namespace Tolvo::CustomFirebase {

std::string DateTimeText(engine::DateTime::TimePoint time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm utc{};
    if (!gmtime_r(&seconds, &utc)) return "?";
    char text[32];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, n);
}

}  // namespace Tolvo::CustomFirebase
