#include "content/adkit/AdKitContent.h"

#include <string>
#include <vector>

#include "content/ads/AdsContent.h"
#include "content/ads/NativeAdsContent.h"
#include "content/presentation/PresentationBuilders.h"
#include "content/startup/StartupContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/adkit/AdmobAds.h"
#include "game/adkit/AdmobBanner.h"
#include "game/adkit/AdmobCollapsibleBanner.h"
#include "game/adkit/AppLovinAds.h"
#include "game/adkit/AppLovinBanners.h"
#include "game/adkit/GameFlow.h"
#include "game/adkit/LoadingSteps.h"
#include "game/adkit/LoadingView.h"
#include "game/adkit/SOAdConfig.h"
#include "game/adkit/StarterExample.h"
#include "game/adkit/TolvoAdManager.h"
#include "game/ads/NativeAdViewEngage.h"
#include "game/data/VariableSaveLoadManager.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/Progress.h"
#include "game/ui/UIProgress.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace content::presentation;
using namespace Tolvo::Ad;
using namespace Tolvo::SOArchitecture;
namespace Loading = Game::Scripts::Core::Loading;

const Color kBackground(0.12f, 0.13f, 0.2f, 1);
const Color kButton(0.35f, 0.55f, 0.95f, 1);
const Color kPanel(0.22f, 0.5f, 0.42f, 1);

template <class T>
T* Variable(const std::string& name) { return engine::Resources::Load<T>(name); }

RectTransform& MakeOverlayCanvas(const std::string& name, int order) {
    auto& go = GameObject::Create<RectTransform>(name);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = order;
    go.AddComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
    return Rect(go);
}

engine::Text& MakeLabel(const std::string& name, RectTransform& parent, const std::string& text, int size,
                        Vector2 pos, Vector2 box = {1000, 140}) {
    auto& rt = MakeCentred(name, parent, box, pos);
    auto& t = rt.gameObject().AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.color = Color(1, 1, 1, 0.95f);
    t.raycastTarget = false;
    return t;
}

engine::Button& MakeButton(const std::string& label, RectTransform& parent, Vector2 pos, Vector2 size = {460, 140}) {
    auto& rt = MakeCentred(label, parent, size, pos);
    AddImage(rt, kButton, true);
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    auto& text = MakeStretched("Text", rt).gameObject().AddComponent<engine::Text>();
    text.text = label;
    text.fontSize = 46;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return button;
}

RectTransform& MakeScreen(const std::string& title, const std::string& help) {
    auto& canvas = MakeOverlayCanvas("AdKit Canvas", 0);
    AddImage(MakeStretched("Background", canvas), kBackground);
    MakeLabel("Title", canvas, title, 64, {0, 820});
    MakeLabel("Help", canvas, help, 36, {0, 700});
    return canvas;
}

// ---- the ad package ----

void RegisterPackageAssets() {
    engine::Resources::RegisterAsset<BoolVariable>("adRemoved", [](BoolVariable& v) { v._value = false; });
    engine::Resources::RegisterAsset<BoolVariable>("adDisabled", [](BoolVariable& v) { v._value = false; });
    engine::Resources::RegisterAsset<FloatVariable>("refBlockDuration", [](FloatVariable& v) { v._value = 5; });
    // The collapsible banner waits hidden with its own size, so it has its own value.
    engine::Resources::RegisterAsset<Vector2Variable>("adkitBannerSize");
    engine::Resources::RegisterAsset<Vector2Variable>("adkitCollapsibleBannerSize");
    // The loading steps' own session count, kept across runs: the saved-variables pass loads it.
    engine::Resources::RegisterAsset<IntVariable>("adkitSessionCount", [](IntVariable& v) {
        v._saveLoadAllow = true;
        v._saveLoadKey = "adkitSessionCount";
    });
    engine::Resources::RegisterAsset<GameEvent>("adkitAdInitialized");
    engine::Resources::RegisterAsset<SOAdConfig>("AppLovinAndroidConfig", [](SOAdConfig& c) {
        c.appOpenId = "adkit-max/app-open";
        c.interstitialId = "adkit-max/interstitial";
        c.rewardedAdId = "adkit-max/rewarded";
        c.bannerId = "adkit-max/banner";
        c.mrecId = "adkit-max/mrec";
        c.sdkKey = "adkit-max-sdk-key";
    });
    engine::Resources::RegisterAsset<SOAdConfig>("AdmobAndroidConfig", [](SOAdConfig& c) {
        c.appOpenId = "adkit-admob/app-open";
        c.interstitialId = "adkit-admob/interstitial";
        c.rewardedAdId = "adkit-admob/rewarded";
        c.bannerId = "adkit-admob/banner";
        c.collapsibleBannerId = "adkit-admob/collapsible-banner";
    });
    engine::Resources::RegisterAsset<SOAdConfig>("AppLovinIosConfig");
    engine::Resources::RegisterAsset<SOAdConfig>("AdmobIosConfig");
}

// Each ad has its own result events, so a listener hears the ad it was wired to.
template <class T>
T& AddAd(const std::string& name, engine::Transform& parent) {
    auto& ad = GameObject::Create(name, &parent).AddComponent<T>();
    ad.adRemoved._variable = Variable<BoolVariable>("adRemoved");
    ad.adDisabled._variable = Variable<BoolVariable>("adDisabled");
    ad.refBlockDuration._variable = Variable<FloatVariable>("refBlockDuration");
    ad.eventLoadResult = &engine::Resources::CreateInstance<AdResultGameEvent>();
    ad.eventShowResult = &engine::Resources::CreateInstance<AdResultGameEvent>();
    ad.eventPaidResult = &engine::Resources::CreateInstance<AdResultGameEvent>();
    if constexpr (std::is_base_of_v<TAdRewardedVideo, T>)
        ad.eventReceivedRewardResult = &engine::Resources::CreateInstance<AdResultGameEvent>();
    return ad;
}

template <class T>
void SetAdvertiser(T& advertiser, const std::string& config, const std::string& iosConfig) {
    advertiser.androidConfig = Variable<SOAdConfig>(config);
    advertiser.iosConfig = Variable<SOAdConfig>(iosConfig);
    advertiser.adRemoved._variable = Variable<BoolVariable>("adRemoved");
    advertiser.adDisabled._variable = Variable<BoolVariable>("adDisabled");
}

TolvoAdManager& AddPackage() {
    auto& root = GameObject::Create("TolvoAdManager");
    auto& manager = root.AddComponent<TolvoAdManager>();

    auto& maxObject = GameObject::Create("AdvertiserAppLovin", &root.transform());
    auto& max = maxObject.AddComponent<AppLovin::AdvertiserAppLovin>();
    SetAdvertiser(max, "AppLovinAndroidConfig", "AppLovinIosConfig");
    auto& m = maxObject.transform();
    max.appOpen = &AddAd<AppLovin::AppLovinAdAppOpen>("AppLovinAdAppOpen", m);
    max.interstitial = &AddAd<AppLovin::AppLovinAdInterstitial>("AppLovinAdInterstitial", m);
    max.rewardedVideo = &AddAd<AppLovin::AppLovinAdRewardedVideo>("AppLovinAdRewardedVideo", m);
    auto& maxBanner = AddAd<AppLovin::AppLovinAdBanner>("AppLovinAdBanner", m);
    maxBanner.bannerSize._variable = Variable<Vector2Variable>("adkitBannerSize");
    max.banner = &maxBanner;
    max.MRec = &AddAd<AppLovin::AppLovinAdMREC>("AppLovinAdMREC", m);

    auto& admobObject = GameObject::Create("AdvertiserAdmob", &root.transform());
    auto& admob = admobObject.AddComponent<Admob::AdvertiserAdmob>();
    SetAdvertiser(admob, "AdmobAndroidConfig", "AdmobIosConfig");
    auto& a = admobObject.transform();
    admob.appOpen = &AddAd<Admob::AdmobAdAppOpen>("AdmobAdAppOpen", a);
    admob.interstitial = &AddAd<Admob::AdmobAdInterstitial>("AdmobAdInterstitial", a);
    admob.rewardedVideo = &AddAd<Admob::AdmobAdRewardedVideo>("AdmobAdRewardedVideo", a);
    auto& admobBanner = AddAd<Admob::AdmobAdBanner>("AdmobAdBanner", a);
    admobBanner.bannerSize._variable = Variable<Vector2Variable>("adkitBannerSize");
    admob.banner = &admobBanner;
    auto& collapsible = AddAd<Admob::AdmobAdCollapsibleBanner>("AdmobAdCollapsibleBanner", a);
    collapsible.bannerSize._variable = Variable<Vector2Variable>("adkitCollapsibleBannerSize");
    admob.collapsibleBanner = &collapsible;

    manager.advertisers = {&max, &admob};
    manager.appOpen = max.appOpen;
    manager.interstitial = max.interstitial;
    manager.rewardedVideo = max.rewardedVideo;
    manager.banner = max.banner;
    manager.MRec = max.MRec;
    manager.collapsibleBanner = admob.collapsibleBanner;
    manager.eventAdInitialized = Variable<GameEvent>("adkitAdInitialized");
    return manager;
}

// A row of segments that fills with the average of the given progress values.
void AddProgressBar(RectTransform& parent, const std::vector<Tolvo::UI::Progress*>& progresses) {
    auto& bar = MakeCentred("Progress Bar", parent, {840, 60}, {0, -600});
    AddImage(bar, Color(1, 1, 1, 0.15f));
    auto& group = bar.gameObject().AddComponent<Tolvo::UI::ProgressGroup>();
    for (auto* p : progresses) group.progresses.emplace_back(p);
    auto& view = bar.gameObject().AddComponent<Tolvo::UI::UIProgressStaticElements>();
    view.progressGroup = &group;
    constexpr int kSegments = 20;
    for (int i = 0; i < kSegments; ++i) {
        auto& segment = MakeRect("Segment " + std::to_string(i), bar, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {38, 44},
                                 {6 + 41.6f * static_cast<float>(i), 0});
        AddImage(segment, Color(0.45f, 0.85f, 0.6f, 1));
        view.elements.emplace_back(&segment.gameObject());
    }
}

void BuildLoadingScene(engine::Scene&) {
    engine::BuildScope scope;
    auto& canvas = MakeScreen("Ad kit", "Starting the ad networks, then the app-open ad, then the demo.");
    // The bar's values wake before the steps, so their first values are not reset afterwards.
    auto& appOpenProgress = MakeCentred("AppOpen Progress", canvas, {0, 0}).gameObject().AddComponent<Tolvo::UI::Progress>();
    auto& sceneProgress = MakeCentred("Scene Progress", canvas, {0, 0}).gameObject().AddComponent<Tolvo::UI::Progress>();
    AddProgressBar(canvas, {&appOpenProgress, &sceneProgress});

    // First in the scene, so the saved session count is in before any step's first frame reads it.
    auto* saveLoad = AddSavedVariablesPass();
    auto& manager = AddPackage();

    auto& steps = GameObject::Create("Loading Steps");
    auto& adInit = GameObject::Create("AdInitLoading", &steps.transform()).AddComponent<Loading::AdInitLoading>();

    auto& appOpenObject = GameObject::Create("AppOpenLoading", &steps.transform());
    auto& appOpen = appOpenObject.AddComponent<Loading::AppOpenLoading>();
    appOpen.refAdDisabled._variable = Variable<BoolVariable>("adDisabled");
    appOpen.refSessionCount._variable = Variable<IntVariable>("adkitSessionCount");
    appOpen.progress = &appOpenProgress;
    // Listening on the step's own object: once done, it hears no more results.
    auto& listener = appOpenObject.AddComponent<AdResultGameEventListener>();
    listener._event = manager.appOpen->eventLoadResult;
    listener._response.Add(Tolvo::Ad::AdResultCallback(&appOpen, &Loading::AppOpenLoading::OnAppOpenLoaded));

    auto& sceneLoading = GameObject::Create("SceneLoading", &steps.transform()).AddComponent<Loading::SceneLoading>();
    sceneLoading.sceneToLoad = "AdKitFlow";
    sceneLoading.progress = &sceneProgress;

    auto& loader = GameObject::Create("GameLoader", &steps.transform()).AddComponent<Loading::GameLoader>();
    loader.sceneLoading = &sceneLoading;

    adInit.eventDoneTry.AddListener(engine::Action(&appOpen, &Loading::AppOpenLoading::OnLocalDataLoaded));
    if (saveLoad->eventDataLoaded)
        saveLoad->eventDataLoaded->AddListener(engine::Action(&loader, &Loading::GameLoader::OnLocalDataLoaded));
    appOpen.eventDoneTry.AddListener(engine::Action(&sceneLoading, &Loading::SceneLoading::ShowScene));
    sceneLoading.onSceneReady.AddListener(engine::Action(&loader, &Loading::GameLoader::OnSceneReady));
    sceneLoading.onSceneShowed.AddListener(engine::Action(&loader, &Loading::GameLoader::OnSceneShowed));
}

// ---- the two demo hosts ----

GameObject& MakeScroll(const std::string& name, RectTransform& parent, Vector2 pos) {
    auto& rt = MakeCentred(name, parent, {900, 220}, pos);
    AddImage(rt, kPanel);
    MakeLabel("Text", rt, name, 44, {0, 0}, {880, 200});
    return rt.gameObject();
}

LoadingView& MakeLoadingView() {
    auto& canvas = MakeOverlayCanvas("LoadingView", 800);
    AddImage(MakeStretched("Dim", canvas), Color(0.05f, 0.05f, 0.08f, 0.94f), true);
    MakeLabel("Text", canvas, "Loading...", 64, {0, 0});
    return canvas.gameObject().AddComponent<LoadingView>();
}

void BuildFlowScene(engine::Scene&) {
    engine::BuildScope scope;
    AddAds();
    auto& canvas = MakeScreen("Ad kit: game flow", "A button per ad request; the scrolls switch on and off.");
    auto& flow = canvas.gameObject().AddComponent<GameFlow>();
    using B = void (GameFlow::*)();
    const struct { const char* label; B call; Vector2 pos; } buttons[] = {
        {"Interstitial", &GameFlow::ShowInterAds, {-250, 420}},
        {"Rewarded", &GameFlow::ShowRewardAds, {250, 420}},
        {"Collapsible", &GameFlow::ShowCollapsibleBannerAds, {-250, 240}},
        {"Show banner", &GameFlow::ShowBanner, {250, 240}},
        {"Hide banner", &GameFlow::HideBanner, {-250, 60}},
        {"Scroll 1", &GameFlow::ToggleScroll1, {250, 60}},
        {"Scroll 2", &GameFlow::ToggleScroll2, {-250, -120}},
    };
    for (auto& b : buttons) MakeButton(b.label, canvas, b.pos).onClick.AddListener(engine::Action(&flow, b.call));
    flow.scroll1 = &MakeScroll("Scroll 1", canvas, {0, -360});
    flow.scroll2 = &MakeScroll("Scroll 2", canvas, {0, -620});
    flow.loadingView = &MakeLoadingView();
    // Hidden until shown; the flow loads its views itself at start.
    NativeAdViewEngage& engage = BuildNativeEngageOverlay("engage_position", false);
    engage.gameObject().SetActive(false);
}

void BuildStarterScene(engine::Scene&) {
    engine::BuildScope scope;
    AddAds();
    auto& canvas = MakeScreen("Ad kit: starter", "Ads are switched off here; rewarded ads still show.");
    auto& starter = canvas.gameObject().AddComponent<StarterExample>();
    using B = void (StarterExample::*)();
    const struct { const char* label; B call; Vector2 pos; } buttons[] = {
        {"Interstitial", &StarterExample::ShowInterAds, {-250, 420}},
        {"Rewarded", &StarterExample::ShowRewardAds, {250, 420}},
        {"Collapsible", &StarterExample::ShowCollapsibleBannerAds, {-250, 240}},
        {"Show banner", &StarterExample::ShowBanner, {250, 240}},
        {"Hide banner", &StarterExample::HideBanner, {-250, 60}},
    };
    for (auto& b : buttons) MakeButton(b.label, canvas, b.pos).onClick.AddListener(engine::Action(&starter, b.call));
}

}  // namespace

void RegisterAdKit() {
    RegisterPackageAssets();
    engine::SceneManager::Register("AdKitLoading", BuildLoadingScene);
    engine::SceneManager::Register("AdKitFlow", BuildFlowScene);
    engine::SceneManager::Register("AdKitStarter", BuildStarterScene);
}

}  // namespace content
