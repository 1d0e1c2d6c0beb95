#include "game/tracking/AnalyticsManager.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/tracking/TaskCompletion.h"
#include "services/analytics/Analytics.h"

namespace {

// Levels as three digits ("007", "050"); the events stop at level 50.
constexpr int kLastLoggedLevel = 50;

std::string LevelText(int level) { return (level <= 9 ? "00" : "0") + std::to_string(level); }

const char* Phase(bool start) { return start ? "_begin" : "_end"; }

}  // namespace

void AnalyticsManager::Initialize() { CheckDependencies().Forget(); }

engine::Task<> AnalyticsManager::CheckDependencies() {
    engine::Task<services::DependencyStatus> check = services::AnalyticsApp::CheckAndFixDependenciesAsync();
    co_await Tolvo::CustomFirebase::Completion(check);
    if (!check.IsCompletedSuccessfully()) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " +
                           Tolvo::CustomFirebase::FailureText(check));
        co_return;
    }
    if (check.Result() != services::DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           services::ToString(check.Result()));
        co_return;
    }
    firebaseIsReady = true;
    OnAnalyticsReady.Invoke();
}

void AnalyticsManager::SetUserId(const std::string& userId) {
    if (firebaseIsReady) services::Analytics::SetUserId(userId);
}

void AnalyticsManager::SetUserProperty(const std::string& key, const std::string& value) {
    if (firebaseIsReady) services::Analytics::SetUserProperty(key, value);
}

bool AnalyticsManager::LogEvent(const std::string& name) {
    if (!firebaseIsReady) return false;
    services::Analytics::LogEvent(name);
    return true;
}

void AnalyticsManager::LogEventLevelComplete(int level, float duration, bool start) {
    if (!firebaseIsReady) return;
    services::Analytics::LogEvent("level_completed", {{"level", std::to_string(level)},
                                                      {"action", start ? "start" : "finish"},
                                                      {"duration", static_cast<double>(duration)}});
}

void AnalyticsManager::LogEventLevel(int level, bool start) {
    if (!firebaseIsReady || level > kLastLoggedLevel) return;
    services::Analytics::LogEvent("lv_" + LevelText(level) + Phase(start));
}

void AnalyticsManager::LogEventLevel(const std::string& mode, int level, bool start) {
    if (!firebaseIsReady || level > kLastLoggedLevel) return;
    services::Analytics::LogEvent(mode + Phase(start) + "_lv_" + LevelText(level));
    services::Analytics::LogEvent(std::string("level") + Phase(start),
                                  {{"mode", mode}, {"level", static_cast<int64_t>(level)}});
}

// The network goes after the format, whatever the argument order.
void AnalyticsManager::LogEventAdsRevenue(const std::string& position, const std::string& ad_unit,
                                          const std::string& ad_network, const std::string& ad_format, double revenue,
                                          const std::string& currency) {
    if (!firebaseIsReady) return;
    services::Analytics::LogEvent("ad_paid", {{"position", position},
                                              {"ad_unit", ad_unit},
                                              {"ad_format", ad_format},
                                              {"ad_network", ad_network},
                                              {"currency", currency},
                                              {"value", revenue}});
}

void AnalyticsManager::LogEventAdsImpression(const std::string& position, const std::string& ad_format, double revenue,
                                             const std::string& currency) {
    if (!firebaseIsReady) return;
    engine::Log::Warning(position + "|" + ad_format + "|" + engine::ToText(revenue));
    services::Analytics::LogEvent("ad_impr",
                                  {{"position", position}, {"ad_format", ad_format}, {"currency", currency}, {"value", revenue}});
}
