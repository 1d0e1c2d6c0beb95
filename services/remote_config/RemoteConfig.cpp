#include "services/remote_config/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "services/common/EngineBound.h"
#include "services/common/ServicesConfig.h"

namespace services {

namespace {

struct State {
    mutable std::mutex mutex;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> active;
    std::optional<std::map<std::string, std::string>> fetched;  // waiting for activation
    ConfigInfo info;
    std::optional<double> lastSuccessAt;  // real time of the last successful fetch
    int fetches = 0;
};

State& TheState() {
    static State s;
    return s;
}

void Reset() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.defaults.clear();
    s.active.clear();
    s.fetched.reset();
    s.info = {};
    s.lastSuccessAt.reset();
    s.fetches = 0;
}

void Bind() { ResetWithEngine(&Reset); }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// The server's values as text, as the service keeps them.
std::map<std::string, std::string> ServerValues() {
    std::map<std::string, std::string> out;
    nlohmann::json values = ServicesConfig::RemoteValues();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) out[it.key()] = v.get<std::string>();
        else if (v.is_boolean()) out[it.key()] = v.get<bool>() ? "true" : "false";
        else if (v.is_number()) out[it.key()] = v.dump();  // as written: 2^40 stays whole
        else if (v.is_null()) continue;
        else out[it.key()] = v.dump();  // objects and arrays travel as JSON text
    }
    return out;
}

LastFetchStatus ParseStatus(const std::string& s) {
    if (s == "success") return LastFetchStatus::Success;
    if (s == "failure") return LastFetchStatus::Failure;
    if (s == "pending") return LastFetchStatus::Pending;
    engine::Log::WarningF("Remote config stand-in: unknown fetch status '{}'; taking success.", s);
    return LastFetchStatus::Success;
}

FetchFailureReason ParseReason(const std::string& s) {
    if (s == "invalid") return FetchFailureReason::Invalid;
    if (s == "throttled") return FetchFailureReason::Throttled;
    if (s == "error") return FetchFailureReason::Error;
    engine::Log::WarningF("Remote config stand-in: unknown fetch failure reason '{}'; taking error.", s);
    return FetchFailureReason::Error;
}

engine::DateTime::TimePoint After(double seconds) {
    return engine::DateTime::UtcNow() +
           std::chrono::duration_cast<engine::DateTime::TimePoint::duration>(std::chrono::duration<double>(seconds));
}

engine::Task<> Fetch(double cacheExpirationSeconds) {
    auto cfg = ServicesConfig::Section("remoteConfig");
    double delay = ReadNumber(cfg, "fetchDelay", 0.5, "remoteConfig");
    std::string outcome = ReadString(cfg, "outcome", "completed", "remoteConfig");
    LastFetchStatus status = ParseStatus(ReadString(cfg, "status", "success", "remoteConfig"));
    FetchFailureReason reason = ParseReason(ReadString(cfg, "reason", "error", "remoteConfig"));
    double throttleSeconds = ReadNumber(cfg, "throttleSeconds", 60, "remoteConfig");
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        ++s.fetches;
        double now = engine::Time::unscaledTimeAsDouble();
        // Values younger than the cache lifetime are served without asking the server.
        if (s.lastSuccessAt && cacheExpirationSeconds > 0 && now - *s.lastSuccessAt < cacheExpirationSeconds) {
            delay = 0;
            outcome = "cached";
        }
    }
    co_await engine::WaitForSeconds(static_cast<float>(delay), engine::TimeMode::Real);
    if (outcome == "cached") co_return;
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        s.info.lastFetchStatus = status;
        if (status == LastFetchStatus::Success) {
            s.fetched = ServerValues();
            s.info.fetchTime = engine::DateTime::UtcNow();
            s.lastSuccessAt = engine::Time::unscaledTimeAsDouble();
        } else if (status == LastFetchStatus::Failure) {
            s.info.lastFetchFailureReason = reason;
            if (reason == FetchFailureReason::Throttled) s.info.throttledEndTime = After(throttleSeconds);
        }
    }
    if (outcome == "faulted") throw std::runtime_error("The fetch failed (configured so).");
    if (outcome == "cancelled") throw engine::OperationCanceled();
    if (outcome != "completed")
        engine::Log::WarningF("Remote config stand-in: unknown fetch outcome '{}'; the fetch completed.", outcome);
}

engine::Task<bool> Activate() {
    bool changed = false;
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        if (s.fetched) {
            s.active = std::move(*s.fetched);
            s.fetched.reset();
            changed = true;
        }
    }
    co_await engine::NextFrame{};
    co_return changed;
}

engine::Task<> CompleteNextFrame() { co_await engine::NextFrame{}; }

}  // namespace

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    return "Pending";
}

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "Invalid";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: return "Error";
    }
    return "Error";
}

// ---- values ----

bool ConfigValue::BooleanValue() const {
    std::string t = Lower(Trim(text_));
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

double ConfigValue::DoubleValue() const { return ParseDouble(text_).value_or(0.0); }

int64_t ConfigValue::LongValue() const { return TryLong().value_or(0); }

std::optional<bool> ConfigValue::TryBoolean() const {
    if (BooleanValue()) return true;
    std::string t = Lower(Trim(text_));
    if (t == "0" || t == "false" || t == "f" || t == "no" || t == "n" || t == "off") return false;
    return std::nullopt;
}

std::optional<double> ConfigValue::TryDouble() const {
    auto d = ParseDouble(text_);
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return d;
}

std::optional<int64_t> ConfigValue::TryLong() const {
    std::string_view t = Trim(text_);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (!t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size()) return v;
    auto d = ParseDouble(t);
    if (!d || !std::isfinite(*d)) return std::nullopt;
    double c = std::trunc(*d);
    if (c >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (c <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(c);
}

DefaultValue::DefaultValue(bool v) : text_(v ? "true" : "false") {}
DefaultValue::DefaultValue(int v) : text_(std::to_string(v)) {}
DefaultValue::DefaultValue(long v) : text_(std::to_string(v)) {}
DefaultValue::DefaultValue(long long v) : text_(std::to_string(v)) {}
DefaultValue::DefaultValue(float v) : text_(engine::ToText(v)) {}
DefaultValue::DefaultValue(double v) : text_(engine::ToText(v)) {}

// ---- the service ----

RemoteConfig& RemoteConfig::DefaultInstance() {
    static RemoteConfig instance;
    return instance;
}

engine::Task<> RemoteConfig::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) {
    Bind();
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        s.defaults.clear();
        for (auto& [k, v] : defaults) s.defaults[k] = v.text();
    }
    return CompleteNextFrame();
}

engine::Task<> RemoteConfig::FetchAsync(double cacheExpirationSeconds) {
    Bind();
    return Fetch(cacheExpirationSeconds);
}

engine::Task<bool> RemoteConfig::ActivateAsync() {
    Bind();
    return Activate();
}

ConfigInfo RemoteConfig::Info() const {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.info;
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    std::string k(key);
    if (auto it = s.active.find(k); it != s.active.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = s.defaults.find(k); it != s.defaults.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

std::vector<std::string> RemoteConfig::Keys() const {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> keys;
    for (auto& [k, v] : s.defaults) keys.push_back(k);
    for (auto& [k, v] : s.active)
        if (!s.defaults.count(k)) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    return keys;
}

int RemoteConfig::fetchCount() const {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.fetches;
}

}  // namespace services
