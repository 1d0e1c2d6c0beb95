#include "game/adkit/AdResult.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"

namespace Tolvo::SOArchitecture::detail {

using Tolvo::Ad::AdResult;
using Json = nlohmann::json;

template <>
std::string SavedText<AdResult>(const AdResult& r) {
    Json j = {{"type", static_cast<int>(r.type)},
              {"advertiser", static_cast<int>(r.advertiser)},
              {"adUnitId", r.adUnitId},
              {"adFormat", r.adFormat},
              {"networkName", r.networkName},
              {"placement", r.placement},
              {"revenue", r.revenue},
              {"errorCode", r.errorCode},
              {"errorMessage", r.errorMessage}};
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <>
bool ReadSavedText<AdResult>(std::string_view text, AdResult& r) {
    if (!engine::JsonDepthWithin(text)) return false;
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    AdResult read;
    auto enumeration = [&](const char* key, int min, int max, int& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        auto v = it->get<long long>();
        if (v < min || v > max) return false;
        out = static_cast<int>(v);
        return true;
    };
    auto string = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    int type = 0, advertiser = 0;
    auto revenue = j.find("revenue");
    if (!enumeration("type", 0, 2, type) || !enumeration("advertiser", 0, 2, advertiser) || revenue == j.end() ||
        !revenue->is_number() || !string("adUnitId", read.adUnitId) || !string("adFormat", read.adFormat) ||
        !string("networkName", read.networkName) || !string("placement", read.placement) ||
        !string("errorCode", read.errorCode) || !string("errorMessage", read.errorMessage))
        return false;
    read.type = static_cast<Tolvo::Ad::AdResultType>(type);
    read.advertiser = static_cast<Tolvo::Ad::AdvertiserType>(advertiser);
    read.revenue = revenue->get<float>();
    r = std::move(read);
    return true;
}

}  // namespace Tolvo::SOArchitecture::detail
