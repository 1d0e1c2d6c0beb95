#pragma once
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "services/analytics/Analytics.h"
#include "services/common/ServicesConfig.h"
#include "services/remote_config/RemoteConfig.h"

namespace tracking_test {

// An event as one line: its name, then each parameter with its kind (s string, i 64-bit
// integer, d double), in the order sent: "chapter_start(chapter:i=3)".
inline std::string Describe(const services::AnalyticsEventRecord& e) {
    std::string out = e.name + "(";
    for (size_t i = 0; i < e.parameters.size(); ++i) {
        const auto& p = e.parameters[i];
        if (i) out += ", ";
        out += p.name();
        if (auto* s = std::get_if<std::string>(&p.value())) out += ":s=" + *s;
        else if (auto* n = std::get_if<int64_t>(&p.value())) out += ":i=" + std::to_string(*n);
        else if (auto* d = std::get_if<double>(&p.value())) out += ":d=" + engine::ToText(*d);
    }
    return out + ")";
}

inline std::vector<std::string> SentEvents() {
    std::vector<std::string> out;
    for (const auto& e : services::Analytics::Events()) out.push_back(Describe(e));
    return out;
}

inline void SetDependencyStatus(const std::string& status) {
    services::ServicesConfig::Patch({{"analytics", {{"checkStatus", status}}}});
}

// How the next fetch ends: the fetch call's outcome ("completed", "faulted", "cancelled") and,
// apart from it, the last-fetch info it leaves ("success", "failure", "pending"; "invalid",
// "throttled", "error"). A throttle lasts an hour.
struct FetchResult {
    std::string outcome = "completed";
    std::string status = "success";
    std::string reason = "error";
};
inline void SetFetchResult(const FetchResult& r) {
    services::ServicesConfig::Patch({{"remoteConfig",
                                      {{"outcome", r.outcome},
                                       {"status", r.status},
                                       {"reason", r.reason},
                                       {"throttleSeconds", 3600}}}});
}
// Values the server holds, over the content's.
inline void SetRemoteValues(const nlohmann::json& values) {
    services::ServicesConfig::Patch({{"remoteConfig", {{"values", values}}}});
}
inline int FetchCount() { return services::RemoteConfig::DefaultInstance().fetchCount(); }
inline services::ConfigValue ServiceValue(const std::string& key) {
    return services::RemoteConfig::DefaultInstance().GetValue(key);
}

// The captured lines that start with one of `prefixes`, in order.
inline std::vector<std::string> LinesStartingWith(const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const auto& entry : engine::Log::Captured())
        for (const auto& prefix : prefixes)
            if (entry.text.rfind(prefix, 0) == 0) {
                out.push_back(entry.text);
                break;
            }
    return out;
}

}  // namespace tracking_test
