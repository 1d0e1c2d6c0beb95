#pragma once
#include <string>

#include "engine/core/Resources.h"

namespace Tolvo::Ad {

// One network's ad unit ids on one platform; an empty id switches that format off.
class SOAdConfig : public engine::Asset {
public:
    std::string appOpenId;
    std::string bannerId;
    std::string collapsibleBannerId;
    std::string mrecId;
    std::string interstitialId;
    std::string rewardedAdId;
    std::string sdkKey;  // carried for the build; the package does not read it
};

}  // namespace Tolvo::Ad
