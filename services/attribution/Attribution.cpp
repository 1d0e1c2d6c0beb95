#include "services/attribution/Attribution.h"

#include <cmath>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/common/AdRevenue.h"
#include "services/common/EngineBound.h"
#include "services/common/JsonLines.h"

namespace services {

namespace {

struct State {
    std::mutex mutex;
    std::vector<AdRevenueReport> reports;
};

State& TheState() {
    static State s;
    return s;
}

void Reset() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.reports.clear();
}

}  // namespace

void Attribution::LogAdRevenue(const AdRevenueReport& report) {
    ResetWithEngine(&Reset);
    // The service refuses a report it cannot count; the game is told in the log only.
    if (!IsAdRevenue(report.revenue)) {
        engine::Log::WarningF("Attribution stand-in: an ad revenue of {} from '{}' is not a revenue (US dollars from 0 "
                              "to {}); dropped.", report.revenue, report.source, kMaxAdRevenue);
        return;
    }
    AdRevenueReport r = report;
    r.realTime = engine::Time::unscaledTimeAsDouble();
    {
        auto& s = TheState();
        std::lock_guard lock(s.mutex);
        s.reports.push_back(r);
    }
    AppendJsonLine("attribution.jsonl", {{"time", r.realTime},
                                         {"source", r.source},
                                         {"revenue", r.revenue},
                                         {"currency", r.currency},
                                         {"network", r.network},
                                         {"ad_unit", r.adUnit},
                                         {"placement", r.placement}});
}

std::vector<AdRevenueReport> Attribution::Reports() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.reports;
}

}  // namespace services
