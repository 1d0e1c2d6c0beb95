#pragma once
// The remote-configuration service's stand-in: defaults from a key-to-value table, fetch with a
// cache lifetime, the last fetch's info, activation of the fetched values, and values readable as
// bool, double, 64-bit integer or string. Its tasks complete on the main thread.
//
// The server's values are content/data/remote_config.json, with the "remoteConfig.values" of the
// services configuration over them. The "remoteConfig" section decides a fetch: "fetchDelay"
// (seconds of real time), the task's "outcome" ("completed", "faulted", "cancelled") and, apart
// from it, the last-fetch info: "status" ("success", "failure", "pending"), "reason" ("invalid",
// "throttled", "error") and "throttleSeconds". Only a fetch whose status is success brings
// values; ActivateAsync puts them in place at once and its task completes a frame later.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tasks/Task.h"

namespace services {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  // before any fetch has ended
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    engine::DateTime::TimePoint throttledEndTime{};
    engine::DateTime::TimePoint fetchTime{};  // of the last successful fetch
};

// One value as the service holds it: text, read in the kind the caller asks for.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    // "1", "true", "t", "yes", "y", "on" (any case) read as true; anything else as false.
    bool BooleanValue() const;
    // The text as a number; 0 when it is not one.
    double DoubleValue() const;
    // The text as a 64-bit integer, all of it (2^40 stays 2^40); a decimal number is cut toward
    // zero; 0 when it is not a number.
    int64_t LongValue() const;
    const std::string& StringValue() const { return text_; }
    ValueSource Source() const { return source_; }

    // The same readings, or nothing when the text is not of that kind: for bool, one of the true
    // words or "0", "false", "f", "no", "n", "off"; a finite number; a whole number (a decimal
    // one is cut toward zero, one past 64 bits stops at its end).
    std::optional<bool> TryBoolean() const;
    std::optional<double> TryDouble() const;
    std::optional<int64_t> TryLong() const;

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

// A default as the game gives it: bool, integer, floating point or text.
class DefaultValue {
public:
    DefaultValue(bool v);
    DefaultValue(int v);
    DefaultValue(long v);
    DefaultValue(long long v);
    DefaultValue(float v);
    DefaultValue(double v);
    DefaultValue(std::string v) : text_(std::move(v)) {}
    DefaultValue(const char* v) : text_(v ? v : "") {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class RemoteConfig {
public:
    static RemoteConfig& DefaultInstance();

    // Replaces the defaults table.
    engine::Task<> SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults);
    // Fetches unless the last successful fetch is younger than `cacheExpirationSeconds`.
    engine::Task<> FetchAsync(double cacheExpirationSeconds);
    // True when fetched values were put in place, false when there were none to activate.
    engine::Task<bool> ActivateAsync();
    ConfigInfo Info() const;
    // The activated remote value, else the default, else the static value (empty, zero, false).
    ConfigValue GetValue(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // ---- records ----
    int fetchCount() const;
};

}  // namespace services
