#include "game/tracking/TRemoteConfig.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tolvo::CustomFirebase {

namespace {

// A value the service holds for the key that is not of the component's kind: the default stays.
template <class T>
T KeepDefault(const std::string& key, const services::ConfigValue& value, const char* kind, const T& fallback) {
    engine::Log::WarningF("Remote config {} value '{}' is not {}; the default {} is used.", key, value.StringValue(),
                          kind, engine::ToText(fallback));
    return fallback;
}

// Only a value the service holds is judged; with none it answers its static value.
bool Held(const services::ConfigValue& value) { return value.Source() != services::ValueSource::StaticValue; }

}  // namespace

bool BooleanRemoteConfig::ConvertValue(const services::ConfigValue& configValue) {
    auto value = configValue.TryBoolean();
    if (!value && Held(configValue)) return KeepDefault(remoteKey, configValue, "true or false", defaultValue);
    return value.value_or(false);
}

float FloatRemoteConfig::ConvertValue(const services::ConfigValue& configValue) {
    auto value = configValue.TryDouble();
    if (Held(configValue) && (!value || std::fabs(*value) > std::numeric_limits<float>::max()))
        return KeepDefault(remoteKey, configValue, "a number a float holds", defaultValue);
    return static_cast<float>(value.value_or(0.0));
}

// A value past 32 bits is clamped: keeping its low bits would turn 2^32 + 5 into 5.
int IntRemoteConfig::ConvertValue(const services::ConfigValue& configValue) {
    auto read = configValue.TryLong();
    if (!read && Held(configValue)) return KeepDefault(remoteKey, configValue, "a whole number", defaultValue);
    int64_t value = read.value_or(0);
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
