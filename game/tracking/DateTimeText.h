#pragma once
#include <string>

#include "engine/core/Time.h"

namespace Tolvo::CustomFirebase {

// A point in time as ISO 8601 in UTC, to the second: "2027-01-01T00:00:00Z".
std::string DateTimeText(engine::DateTime::TimePoint time);

}  // namespace Tolvo::CustomFirebase
