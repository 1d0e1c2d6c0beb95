#include "services/analytics/Analytics.h"

#include <cctype>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/common/EngineBound.h"
#include "services/common/JsonLines.h"
#include "services/common/ServicesConfig.h"

namespace services {

namespace {

const char* const kStatusNames[] = {
    "Available",
    "UnavailableDisabled",
    "UnavailableInvalid",
    "UnavailableMissing",
    "UnavailablePermission",
    "UnavailableUpdaterequired",
    "UnavailableUpdating",
    "UnavailableOther",
};

struct State {
    std::mutex mutex;
    std::vector<AnalyticsEventRecord> events;
    std::optional<std::string> userId;
    std::map<std::string, std::string> properties;
    int checks = 0;
};

State& TheState() {
    static State s;
    return s;
}

void Reset() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.events.clear();
    s.userId.reset();
    s.properties.clear();
    s.checks = 0;
}

// The service's rule for names: a letter first, then letters, digits and underscores, at most
// 40 characters.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

engine::Task<DependencyStatus> Check(double delay, DependencyStatus status) {
    co_await engine::WaitForSeconds(static_cast<float>(delay), engine::TimeMode::Real);
    co_return status;
}

}  // namespace

const char* ToString(DependencyStatus status) {
    auto i = static_cast<size_t>(status);
    return i < std::size(kStatusNames) ? kStatusNames[i] : "UnavailableOther";
}

DependencyStatus ParseDependencyStatus(std::string_view name) {
    for (size_t i = 0; i < std::size(kStatusNames); ++i)
        if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
    return DependencyStatus::UnavailableOther;
}

const char* Parameter::kind() const {
    switch (value_.index()) {
        case 0: return "string";
        case 1: return "int";
        default: return "double";
    }
}

engine::Task<DependencyStatus> AnalyticsApp::CheckAndFixDependenciesAsync() {
    BindToEngine();
    ResetWithEngine(&Reset);
    auto cfg = ServicesConfig::Section("analytics");
    std::string name = ReadString(cfg, "checkStatus", "Available", "analytics");
    DependencyStatus status = ParseDependencyStatus(name);
    if (status == DependencyStatus::UnavailableOther && name != "UnavailableOther")
        engine::Log::WarningF("Analytics stand-in: unknown dependency status '{}'; the check reports UnavailableOther.",
                              name);
    double delay = ReadNumber(cfg, "checkDelay", 0.2, "analytics");
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        ++s.checks;
    }
    return Check(delay, status);
}

void Analytics::LogEvent(const std::string& name) { LogEvent(name, std::vector<Parameter>{}); }

void Analytics::LogEvent(const std::string& name, const Parameter& parameter) {
    LogEvent(name, std::vector<Parameter>{parameter});
}

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    ResetWithEngine(&Reset);
    // The service drops what it cannot take and says so in the device log.
    if (!ValidName(name)) {
        engine::Log::WarningF("Analytics stand-in: event name '{}' is not valid; the event is dropped.", name);
        return;
    }
    for (auto& p : parameters)
        if (!ValidName(p.name())) {
            engine::Log::WarningF("Analytics stand-in: parameter name '{}' of event '{}' is not valid; the event is dropped.",
                                  p.name(), name);
            return;
        }
    AnalyticsEventRecord record{name, parameters, engine::Time::unscaledTimeAsDouble()};
    nlohmann::json line = {{"time", record.realTime}, {"name", name}, {"parameters", nlohmann::json::array()}};
    for (auto& p : parameters) {
        nlohmann::json j = {{"name", p.name()}};
        std::visit([&](auto& v) { j[p.kind()] = v; }, p.value());
        line["parameters"].push_back(std::move(j));
    }
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        s.events.push_back(std::move(record));
    }
    AppendJsonLine("analytics.jsonl", line);
}

void Analytics::SetUserId(const std::string& userId) {
    ResetWithEngine(&Reset);
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.userId = userId;
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    ResetWithEngine(&Reset);
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.properties[name] = value;
}

std::vector<AnalyticsEventRecord> Analytics::Events() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.events;
}

std::optional<std::string> Analytics::UserId() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.userId;
}

std::map<std::string, std::string> Analytics::UserProperties() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.properties;
}

int Analytics::DependencyChecks() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.checks;
}

}  // namespace services
