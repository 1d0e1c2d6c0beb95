/*
 * Registers the ad assets and the "ads not ready" scene by name, and assembles the objects that
 * use them. RegisterAds has to run before AddAds, because AddAds looks the assets up again by the
 * same names. The scene builder is handed over as a function and leaves the scene with a
 * controller that holds the loading image's transform.
 */
#include "content/ads/AdsContent.h"

#include "content/ads/NativeAdsContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsNotReadyController.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/SceneConst.h"

namespace content {
namespace {

constexpr const char* kAdUnitIds = "AdUnitIds";
constexpr const char* kAdsRemove = "adsRemove";
// Above the game screen and its popups, below the flash curtain.
constexpr int kPopupOrder = 900;

// The cast is unchecked, so it holds for objects made with Create<RectTransform>. A plain Create,
// as in AddAds below, gives no such promise and its object must not be passed here.
engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

// A full-screen dim that takes every touch, and the spinning loading image in its middle.
void BuildAdsNotReadyScene(engine::Scene&) {
    auto& root = engine::GameObject::Create<engine::RectTransform>("AdsNotReady Canvas");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    // 900 is below the 950 of the native ad overlay in NativeAdsContent.cpp, so that overlay
    // covers this dim if both are up.
    canvas.sortingOrder = kPopupOrder;
    root.AddComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};

    auto& dim = engine::GameObject::Create<engine::RectTransform>("Dim", &root.transform());
    // Anchors at opposite corners with a zero size make the rectangle exactly as large as its
    // parent, whatever the screen's shape.
    Rect(dim).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& dimImage = dim.AddComponent<engine::Image>();
    dimImage.color = engine::Color(0, 0, 0, 0.6f);
    dimImage.raycastTarget = true;

    auto& loading = engine::GameObject::Create<engine::RectTransform>("Loading", &root.transform());
    Rect(loading).SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 240}, {0, 0});
    auto& loadingImage = loading.AddComponent<engine::Image>();
    loadingImage.sprite = engine::Sprite::Load("ads_loading", {240, 240});
    loadingImage.raycastTarget = false;

    auto& controller = root.AddComponent<AdsNotReadyController>();
    controller.loading = &loading.transform();
}

}  // namespace

void RegisterAds() {
    // The two default ids are filled in here; other fields keep what AdUnitIds itself gives them.
    engine::Resources::RegisterAsset<AdUnitIds>(kAdUnitIds, [](AdUnitIds& ids) {
        ids.admobAdaptiveBannerDefault = "tamsel-admob/adaptive-banner";
        ids.admobCollapsibleBannerDefault = "tamsel-admob/collapsible-banner";
    });
    engine::Resources::RegisterAsset<Tolvo::SOArchitecture::BoolVariable>(
        kAdsRemove, [](Tolvo::SOArchitecture::BoolVariable& v) { v._value = false; });
    // No setup function is passed, so the vector starts from its type's own initial value.
    engine::Resources::RegisterAsset<Tolvo::SOArchitecture::Vector2Variable>(kBannerSizeVariable);
    engine::SceneManager::Register(SceneConst::AdsNotReadyScene, BuildAdsNotReadyScene);
    RegisterNativeAds();
}

engine::GameObject& AddAds(engine::Transform* parent) {
    // Declared first so that it spans the whole assembly, including the references assigned after
    // each component is added.
    engine::BuildScope scope;
    auto& root = engine::GameObject::Create("AdsManager", parent);
    auto& manager = root.AddComponent<AdsManager>();
    manager.adUnitIds = engine::Resources::Load<AdUnitIds>(kAdUnitIds);
    manager.bannerSize._variable = engine::Resources::Load<Tolvo::SOArchitecture::Vector2Variable>(kBannerSizeVariable);

    // A child of the manager's object, so it moves and is destroyed together with the root that is
    // returned.
    auto& controllerObject = engine::GameObject::Create("AdsController", &root.transform());
    auto& controller = controllerObject.AddComponent<AdsController>();
    controller.adsRemove._variable = engine::Resources::Load<Tolvo::SOArchitecture::BoolVariable>(kAdsRemove);
    return root;
}

}  // namespace content
