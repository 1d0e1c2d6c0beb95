#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The shared 2D vector that the ad manager keeps at the edge banner's size in screen pixels, for
// the safe areas; (0, 0) while no banner shows. Not saved.
inline constexpr const char* kBannerSizeVariable = "bannerSize";

// The ad unit ids asset "AdUnitIds", the shared bool "adsRemove" (false, not saved), the banner
// size and the scene "AdsNotReadyScene".
void RegisterAds();

// "AdsManager" with its ad unit ids, and `AdsController` on a child of it. The manager keeps
// itself across scene loads only as a scene root: pass no parent.
engine::GameObject& AddAds(engine::Transform* parent = nullptr);

}  // namespace content
