#include "game/tracking/TRemoteConfig.h"

#include <cstdint>
#include <limits>

namespace Tolvo::CustomFirebase {

bool BooleanRemoteConfig::ConvertValue(const services::ConfigValue& configValue) { return configValue.BooleanValue(); }

float FloatRemoteConfig::ConvertValue(const services::ConfigValue& configValue) {
    return static_cast<float>(configValue.DoubleValue());
}

// A value past 32 bits is clamped: keeping its low bits would turn 2^32 + 5 into 5.
int IntRemoteConfig::ConvertValue(const services::ConfigValue& configValue) {
    int64_t value = configValue.LongValue();
    constexpr int64_t lowest = std::numeric_limits<int>::min();
    constexpr int64_t highest = std::numeric_limits<int>::max();
    if (value < lowest || value > highest) {
        int clamped = static_cast<int>(value < lowest ? lowest : highest);
        engine::Log::WarningF("Remote config {} value {} does not fit a 32-bit integer; {} is used.", remoteKey, value,
                              clamped);
        return clamped;
    }
    return static_cast<int>(value);
}

std::string StringRemoteConfig::ConvertValue(const services::ConfigValue& configValue) {
    return configValue.StringValue();
}

}  // namespace Tolvo::CustomFirebase
