#pragma once
#include <cmath>

namespace services {

// The most one impression can pay, in US dollars: AdMob reports revenue in micro-units in a
// 64-bit integer, so no network carries more.
inline constexpr double kMaxAdRevenue = 9.2e12;

// A revenue every service can count: a number of US dollars from 0 to kMaxAdRevenue.
inline bool IsAdRevenue(double usd) { return std::isfinite(usd) && usd >= 0 && usd <= kMaxAdRevenue; }

}  // namespace services
