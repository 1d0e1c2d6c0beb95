#pragma once
#include <string>

class NativeAdViewEngage;

namespace engine {
class Transform;
}

namespace content {

// The native view templates "NativeAdView" and "NativeAdViewStrip" (the strip's), their fallback asset "NativeAdFallback", the config
// pool "AdMobNativeAdConfigPool" and the demo scene "NativeAdsDemo" (a strip of views and the
// full-screen overlay of three).
void RegisterNativeAds();

// The full-screen overlay of three "icon_a" views with the given placement, on a canvas of its own
// above the game's popups. `loadOnCreate` false leaves the first load to whoever shows it.
NativeAdViewEngage& BuildNativeEngageOverlay(const std::string& placement, bool loadOnCreate = true);

inline const std::string kNativeAdViewTemplate = "NativeAdView";
inline const std::string kNativeAdViewStripTemplate = "NativeAdViewStrip";
inline const std::string kNativeAdFallback = "NativeAdFallback";
inline const std::string kNativeAdsDemoScene = "NativeAdsDemo";

}  // namespace content
