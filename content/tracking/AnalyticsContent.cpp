#include "content/tracking/AnalyticsContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/foundation/BaseVariable.h"
#include "game/tracking/FirebaseManager.h"
#include "game/tracking/FirebaseRemoteConfigManager.h"
#include "game/tracking/FirebaseTrackingManager.h"
#include "game/tracking/TRemoteConfig.h"
#include "game/tracking/TrackingAd.h"
#include "game/tracking/TrackingDesign.h"
#include "game/tracking/TrackingUserData.h"

namespace content {
namespace {

using namespace Tolvo::SOArchitecture;
using namespace Tolvo::CustomFirebase;

template <class TConfig, class TVariable>
struct Kind {};

// The remote values start-up reads, in the order the remote-config manager holds them. Each
// variable starts at its remote default, so a failed fetch and a fetch without a remote value
// leave the same value behind.
template <class F>
void ForEachRemoteValue(F&& f) {
    f(Kind<BooleanRemoteConfig, BoolVariable>(), "reloadAdaptiveBannerOnCloseAd", false);
    f(Kind<FloatRemoteConfig, FloatVariable>(), "interstitialAd_Interval", 30.f);
    f(Kind<FloatRemoteConfig, FloatVariable>(), "collapsibleBannerShowDelayTime", 0.3f);
    f(Kind<FloatRemoteConfig, FloatVariable>(), "collapsibleBannerAd_Interval", 5.f);
    f(Kind<FloatRemoteConfig, FloatVariable>(), "admobChainReloadDelayed", 1.f);
    f(Kind<IntRemoteConfig, IntVariable>(), "bannerType", 0);
    f(Kind<StringRemoteConfig, StringVariable>(), "admobAdaptiveBannerIdChain", std::string());
    f(Kind<StringRemoteConfig, StringVariable>(), "admobCollapsibleBannerIdChain", std::string());
}

template <class TVariable, class T>
void RegisterVariable(const std::string& name, T initial) {
    engine::Resources::RegisterAsset<TVariable>(name, [initial](TVariable& v) { v._value = initial; });
}

}  // namespace

void RegisterAnalytics() {
    ForEachRemoteValue([]<class TConfig, class TVariable>(Kind<TConfig, TVariable>, const std::string& key, auto value) {
        RegisterVariable<TVariable>(key, value);
    });
    RegisterVariable<BoolVariable>("configDone", false);
    RegisterVariable<IntVariable>("chapterDuration", 0);
}

engine::GameObject& AddAnalytics(engine::Transform* parent) {
    engine::BuildScope scope;
    auto& root = engine::GameObject::Create("FirebaseManager", parent);

    auto& trackingObject = engine::GameObject::Create("FirebaseTrackingManager", &root.transform());
    auto& tracking = trackingObject.AddComponent<FirebaseTrackingManager>();
    auto& trackers = trackingObject.transform();
    engine::GameObject::Create("TrackingDesign", &trackers).AddComponent<TrackingDesign>();
    auto& userData = engine::GameObject::Create("TrackingUserData", &trackers).AddComponent<TrackingUserData>();
    userData.refChapterDuration._variable = engine::Resources::Load<IntVariable>("chapterDuration");
    engine::GameObject::Create("TrackingAd", &trackers).AddComponent<Game::Scripts::Tracking::TrackingAd>();

    auto& remoteObject = engine::GameObject::Create("FirebaseRemoteConfigManager", &root.transform());
    auto& remote = remoteObject.AddComponent<FirebaseRemoteConfigManager>();
    remote.configDone._variable = engine::Resources::Load<BoolVariable>("configDone");
    ForEachRemoteValue([&]<class TConfig, class TVariable>(Kind<TConfig, TVariable>, const std::string& key, auto value) {
        auto& config = engine::GameObject::Create(key, &remoteObject.transform()).AddComponent<TConfig>();
        config.remoteKey = key;
        config.defaultValue = value;
        config._reference._variable = engine::Resources::Load<TVariable>(key);
    });

    auto& manager = root.AddComponent<FirebaseManager>();
    manager.trackingManager = &tracking;
    manager.remoteConfigManager = &remote;
    return root;
}

}  // namespace content
