#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/foundation/SGTMB.h"

// The ad kit's older analytics interface: level, ad-revenue and impression events, user id and
// user property. Only the ad kit's demo starts it; every call before readiness is ignored.
class AnalyticsManager : public SGTMB<AnalyticsManager> {
public:
    bool firebaseIsReady = false;
    engine::Event<> OnAnalyticsReady;

    void Initialize();
    bool IsReady() const { return firebaseIsReady; }

    void SetUserId(const std::string& userId);
    void SetUserProperty(const std::string& key, const std::string& value);
    bool LogEvent(const std::string& name);

    void LogEventLevelComplete(int level, float duration, bool start);
    void LogEventLevel(int level, bool start);
    void LogEventLevel(const std::string& mode, int level, bool start);
    void LogEventAdsRevenue(const std::string& position, const std::string& ad_unit, const std::string& ad_network,
                            const std::string& ad_format, double revenue, const std::string& currency);
    void LogEventAdsImpression(const std::string& position, const std::string& ad_format, double revenue,
                               const std::string& currency);

private:
    engine::Task<> CheckDependencies();
};
