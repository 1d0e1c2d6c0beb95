#pragma once
// The analytics service's stand-in: the dependency check and fix (a task of a status that
// completes on the main thread), events with no parameters or with ordered parameters whose
// values are strings, 64-bit integers or doubles, the user id and user properties.
//
// Every event is kept in memory (Events) and appended to "analytics.jsonl" in the data folder,
// one JSON object a line: {"time": real seconds, "name": ..., "parameters": [{"name": ...,
// "string" | "int" | "double": value}, ...]}, parameters in the order given, each with its kind.
// The "analytics" section of the services configuration decides the check: "checkStatus" (a
// status name, "Available" by default) and "checkDelay" (seconds of real time).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/tasks/Task.h"

namespace services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);
// The status of that name; UnavailableOther for a name it does not know.
DependencyStatus ParseDependencyStatus(std::string_view name);

// One event parameter: a name and a string, 64-bit integer or double. Integers of any width
// become 64-bit; floats become doubles.
class Parameter {
public:
    using Value = std::variant<std::string, int64_t, double>;

    Parameter(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}
    Parameter(std::string name, const char* value) : name_(std::move(name)), value_(std::string(value ? value : "")) {}
    Parameter(std::string name, std::string_view value) : name_(std::move(name)), value_(std::string(value)) {}
    Parameter(std::string name, int value) : name_(std::move(name)), value_(int64_t{value}) {}
    Parameter(std::string name, long value) : name_(std::move(name)), value_(int64_t{value}) {}
    Parameter(std::string name, long long value) : name_(std::move(name)), value_(int64_t{value}) {}
    Parameter(std::string name, double value) : name_(std::move(name)), value_(value) {}
    Parameter(std::string name, float value) : name_(std::move(name)), value_(double{value}) {}

    const std::string& name() const { return name_; }
    const Value& value() const { return value_; }
    // "string", "int" or "double".
    const char* kind() const;

    friend bool operator==(const Parameter&, const Parameter&) = default;

private:
    std::string name_;
    Value value_;
};

struct AnalyticsEventRecord {
    std::string name;
    std::vector<Parameter> parameters;
    double realTime = 0;
};

class AnalyticsApp {
public:
    // Checks (and would fix) what the service needs; the task completes on the main thread
    // after the configured delay with the configured status.
    static engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();
};

class Analytics {
public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    static void LogEvent(const std::string& name, const Parameter& parameter);
    static void SetUserId(const std::string& userId);
    static void SetUserProperty(const std::string& name, const std::string& value);

    // ---- records ----
    static std::vector<AnalyticsEventRecord> Events();
    static std::optional<std::string> UserId();
    static std::map<std::string, std::string> UserProperties();
    static int DependencyChecks();
};

}  // namespace services
