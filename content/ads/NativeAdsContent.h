#pragma once
#include <string>

namespace engine {
class Transform;
}

namespace content {

// The native view templates "NativeAdView" and "NativeAdViewStrip" (the strip's), their fallback asset "NativeAdFallback", the config
// pool "AdMobNativeAdConfigPool" and the demo scene "NativeAdsDemo" (a strip of views and the
// full-screen overlay of three).
void RegisterNativeAds();

inline const std::string kNativeAdViewTemplate = "NativeAdView";
inline const std::string kNativeAdViewStripTemplate = "NativeAdViewStrip";
inline const std::string kNativeAdFallback = "NativeAdFallback";
inline const std::string kNativeAdsDemoScene = "NativeAdsDemo";

}  // namespace content
