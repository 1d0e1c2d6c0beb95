#pragma once
// The attribution service's stand-in: it receives ad-revenue reports (the mediation source, the
// revenue with its currency, the network, the ad unit and the placement) and keeps them in
// memory (Reports) and in "attribution.jsonl" in the data folder, one JSON object a line:
// {"time", "source", "revenue", "currency", "network", "ad_unit", "placement"}. It needs no
// configuration.
#include <string>
#include <vector>

namespace services {

struct AdRevenueReport {
    std::string source;    // the mediation: "applovin_max_sdk", "admob_sdk"
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
    double realTime = 0;   // set when received
};

class Attribution {
public:
    static void LogAdRevenue(const AdRevenueReport& report);
    static std::vector<AdRevenueReport> Reports();
};

}  // namespace services
