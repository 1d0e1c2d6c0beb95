#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The ad unit ids asset "AdUnitIds", the shared bool "adsRemove" (false, not saved) and the
// scene "AdsNotReadyScene".
void RegisterAds();

// "AdsManager" with its ad unit ids, and `AdsController` on a child of it. The manager keeps
// itself across scene loads only as a scene root: pass no parent.
engine::GameObject& AddAds(engine::Transform* parent = nullptr);

}  // namespace content
