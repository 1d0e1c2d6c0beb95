#pragma once
#include <array>
#include <string_view>

#include "engine/core/Text.h"

// Why an interstitial request ended. The caller goes on in every case.
enum class InterAdCloseReason {
    None = 0,           // ads disabled or turned off
    Unloaded = 1,       // nothing loaded
    Interval = 2,       // the pacing interval is not over
    ShowFailed = 3,     // the ad failed to display
    ShowSucceeded = 4,  // the ad was shown and closed
};

template <>
struct engine::EnumNames<InterAdCloseReason> {
    static constexpr bool defined = true;
    static constexpr std::array<std::string_view, 5> names = {"None", "Unloaded", "Interval", "ShowFailed",
                                                              "ShowSucceeded"};
};
