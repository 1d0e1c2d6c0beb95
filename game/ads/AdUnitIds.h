#pragma once
#include <string>

#include "engine/core/Resources.h"

// The ad unit ids of both networks. The AppLovin ids have defaults of their own; the AdMob
// banner defaults stand in when start-up gives no list, and have none in code.
class AdUnitIds : public engine::ScriptableObject {
public:
    std::string applovinBanner = "3f1c9a7b2e5d8064";
    std::string applovinAppOpen = "a41d6e0c9b3f5728";
    std::string applovinInter = "7c2e9f14b6d0a853";
    std::string applovinReward = "e95b0d3a71c4f286";
    std::string applovinMrec = "1b8f4c6e2a9d7305";
    std::string admobAdaptiveBannerDefault;
    std::string admobCollapsibleBannerDefault;
};
