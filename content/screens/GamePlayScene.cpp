#include "content/ads/AdsContent.h"
#include "content/presentation/PresentationContent.h"
#include "content/screens/ScreensBuilders.h"
#include "content/screens/ScreensContent.h"

#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/GameEventListener.h"
#include "game/foundation/SceneConst.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ButtonCustom.h"
#include "game/presentation/ParticleController.h"
#include "game/presentation/TimerController.h"
#include "game/screens/CoinController.h"
#include "game/screens/MagnetCoinControl.h"
#include "game/screens/ScreenShotController.h"
#include "game/screens/UiController.h"
#include "game/ui/UISafeArea.h"

namespace content {

namespace screens {

engine::RectTransform& MakeBannerSafeArea(const std::string& name, engine::RectTransform& canvas) {
    auto& panel = MakeStretched(name, canvas);
    auto& go = panel.gameObject();
    go.SetActive(false);  // wired before it wakes
    auto& area = go.AddComponent<Tolvo::UI::UISafeArea>();
    auto* size = engine::Resources::Load<Tolvo::SOArchitecture::Vector2Variable>(kBannerSizeVariable);
    area.bannerBottom = true;
    area.bannerSize._variable = size;
    auto& listener = go.AddComponent<Tolvo::SOArchitecture::GameEventListener>();
    listener._event = size;
    listener._response += engine::Delegate<void()>(&area, &Tolvo::UI::UISafeArea::OnBannerSizeChanged);
    go.SetActive(true);
    return panel;
}

}  // namespace screens

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace content::screens;

constexpr int kOverlayOrder = 70;  // over every chapter sprite and the speech bubble
constexpr int kFlyingCoinOrder = 80;
constexpr int kPhotoLayer = 8;      // the frame and its photo, which the capture camera leaves out
constexpr float kFrameArt = 1104;  // pixels of the photo's border at the photo's 1024  // over the popups, so the coins fly over them to the counter

// The buttons the player is meant to press next pulse while they are shown.
void AddPulse(GameObject& button) { button.AddComponent<ButtonCustom>().enableScaleEffect = true; }

// Hidden when created, shown only when asked: the controls start out of sight.
template <class T>
T& AddHiddenAnimation(GameObject& go) {
    auto& animation = go.AddComponent<T>();
    animation._showOnCreate = false;
    return animation;
}

engine::Camera& MakeMainCamera(GameObject& root) {
    auto& go = GameObject::Create("Main Camera", &root.transform());
    go.tag = "MainCamera";
    go.transform().position({0, 0, -10});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.orthographicSize = 9.6f;
    camera.backgroundColor = Color(0.98f, 0.86f, 0.90f, 1);
    return camera;
}

// The coin counter: the panel that shakes, its coin (the flying coins' target), the label and the
// more-coins button.
CoinController& BuildCoinPanel(RectTransform& overlay, UiController& ui, Yrk::MagnetCoin::MagnetCoinControl& flying) {
    auto& panel = MakeRect("Coin Panel", overlay, {1, 1}, {1, 1}, {1, 1}, {380, 120}, {-40, -60});
    AddImage(panel, Color(0.33f, 0.18f, 0.27f, 0.85f), true);
    auto& icon = MakePicture("Coin", panel, {110, 110}, {-150, 0}, "coin");
    auto& label = AddText(MakeRect("Coin Text", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-220, 0}, {-10, 0}), "0", 60,
                          Color::white());
    ui.buyMoreCoinBtn = &MakeSpriteButton("Buy More Coin", panel, {1, 0.5f}, {1, 0.5f}, {100, 100}, {-10, 0}, "btn_plus");

    auto& counter = panel.gameObject().AddComponent<CoinController>();
    counter.coinText = &label;
    counter.magnetCoinControl = &flying;
    flying.magnetTrans = &icon.transform();
    return counter;
}

Yrk::MagnetCoin::MagnetCoinControl& BuildFlyingCoins(RectTransform& overlay, engine::Canvas& overlayCanvas) {
    auto& layer = MakeStretched("Flying Coins", overlay);
    auto& canvas = layer.gameObject().AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = kFlyingCoinOrder;
    auto& flying = layer.gameObject().AddComponent<Yrk::MagnetCoin::MagnetCoinControl>();
    flying.totalEmission = 10;
    flying.emissionsPerSecond = 20;
    flying.coinPrefab = engine::Resources::Load<engine::Prefab>(kFlyingCoinTemplate);
    flying.parentCanvas = &overlayCanvas;
    flying.explodeSession.time = 0.35f;
    flying.explodeSession.speed = 2;
    flying.explodeSession.valueGraph = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    flying.magnetSession.delaytime = 0.05f;
    flying.magnetSession.time = 0.6f;
    flying.magnetSession.speed = 4;
    flying.magnetSession.valueGraph = engine::AnimationCurve::EaseInOut(0, 0.3f, 1, 1);
    return flying;
}

engine::Button& BuildDoneButton(const char* name, RectTransform& safeArea) {
    // Above the item book's top edge, which rests above the banner too.
    auto& button = MakeSpriteButton(name, safeArea, {1, 0}, {1, 0}, {240, 240}, {-50, 470}, "btn_done");
    AddHiddenAnimation<AnimationScale>(button.gameObject());
    AddPulse(button.gameObject());
    return button;
}

// The end-of-chapter panel: a dim that fades in, then its title and the two claim buttons.
RectTransform& BuildRewardPanel(RectTransform& overlay, UiController& ui) {
    auto& panel = MakeStretched("Reward Panel", overlay);
    AddImage(panel, kDim, true);
    panel.gameObject().AddComponent<engine::CanvasGroup>();
    ui.rewardPanelFade = &AddHiddenAnimation<AnimationFade>(panel.gameObject());

    auto& title = MakeCentred("Title", panel, {900, 200}, {0, 380});
    AddText(title, "Chapter complete!", 84, Color::white());
    ui.rewardEndChapterObjs[0] = &AddHiddenAnimation<AnimationScale>(title.gameObject());
    auto& triple = MakeButton("x3 Coin", panel, {640, 190}, {0, 0}, kViolet, "x3  Watch ad", 62);
    ui.rewardEndChapterObjs[1] = &AddHiddenAnimation<AnimationScale>(triple.gameObject());
    AddPulse(triple.gameObject());
    auto& single = MakeButton("x1 Coin", panel, {480, 150}, {0, -240}, kGreen, "x1  Claim", 54);
    ui.rewardEndChapterObjs[2] = &AddHiddenAnimation<AnimationScale>(single.gameObject());
    AddPulse(single.gameObject());
    return panel;
}

RectTransform& BuildOverlay(GameObject& root, UiController& ui, GamePlayParts& parts) {
    auto& overlay = MakeScreenCanvas("Overlay Canvas", kOverlayOrder, &root.transform());
    auto& canvas = *overlay.gameObject().GetComponent<engine::Canvas>();

    // The buttons of the top of the screen. The settings and daily-reward buttons open their
    // popups by id.
    ui.settingBtn = &MakeSpriteButton("Setting Button", overlay, {0, 1}, {0, 1}, {150, 150}, {40, -50}, "btn_setting");
    ui.settingBtn->onClick.AddListener(engine::Delegate<void()>(&ui, [&ui] { ui.OnAddSceneById(0).Forget(); }));
    auto& daily = MakeSpriteButton("Daily Reward Button", overlay, {0, 1}, {0, 1}, {150, 150}, {40, -220}, "btn_daily_reward");
    daily.onClick.AddListener(engine::Delegate<void()>(&ui, [&ui] { ui.OnAddSceneById(2).Forget(); }));
    ui.houseBtn = &MakeSpriteButton("House Button", overlay, {1, 1}, {1, 1}, {170, 170}, {-40, -210}, "btn_house");
    ui.houseBtn->onClick.AddListener(engine::Delegate<void()>(&ui, [&ui] { ui.OnAddSceneById(3).Forget(); }));
    auto& badge = MakeRect("New Badge", Rect(ui.houseBtn->gameObject()), {1, 1}, {1, 1}, {0.5f, 0.5f}, {64, 64}, {-20, -20});
    AddImage(badge, Color::white()).sprite = engine::Sprite::Load("badge_new", {64, 64});
    AddHiddenAnimation<AnimationScale>(ui.houseBtn->gameObject());

    auto& flying = BuildFlyingCoins(overlay, canvas);
    parts.coins = &BuildCoinPanel(overlay, ui, flying);
    // Drawn over the counter by its own sorting.
    flying.transform().SetAsLastSibling();

    // The controls of the screen's foot, clear of the banner.
    auto& safeArea = MakeBannerSafeArea(kBannerSafeArea, overlay);
    parts.safeArea = &safeArea;
    ui.nextStepBtn = &MakeSpriteButton("Next Button", safeArea, {1, 0}, {1, 0}, {240, 240}, {-50, 60}, "btn_next");
    // It is round: a press on its clear corners reaches what lies under it.
    ui.nextStepBtn->GetComponent<engine::Image>()->alphaHitTestMinimumThreshold = 0.5f;
    AddHiddenAnimation<AnimationScale>(ui.nextStepBtn->gameObject());
    AddPulse(ui.nextStepBtn->gameObject());
    ui.nextDressUpBtn = &BuildDoneButton("Dress Up Done Button", safeArea);
    ui.nextMakeUpBtn = &BuildDoneButton("Make Up Done Button", safeArea);
    ui.nextStepDressUps = {engine::Sprite::Load("btn_done_locked", {240, 240}), engine::Sprite::Load("btn_done", {240, 240})};

    parts.rewardPanel = &BuildRewardPanel(overlay, ui);

    // Over every control: the tap-anywhere button, then the input blocker.
    auto& tapAnywhere = MakeStretched("Tap Anywhere", overlay);
    AddImage(tapAnywhere, Color::clear(), true);
    ui.nextClickTutBtn = &tapAnywhere.gameObject().AddComponent<engine::Button>();
    tapAnywhere.gameObject().SetActive(false);
    auto& mask = MakeStretched("Mask", overlay);
    ui.mask = &AddImage(mask, Color::clear(), true);
    mask.gameObject().SetActive(false);
    return overlay;
}

// The photo of the finished look: a capture camera framing the character square, and the frame
// whose photo, at half size inside it, is screen-wide at the frame's start scale.
ScreenShotController& BuildPhotoCapture(GameObject& root) {
    auto& go = GameObject::Create("Photo Capture", &root.transform());
    auto& capture = go.AddComponent<ScreenShotController>();

    auto& cameraObject = GameObject::Create("Capture Camera", &go.transform());
    cameraObject.transform().localPosition({0, -1, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = ScreenShotController::kPhotoSize / 200.f;
    camera.backgroundColor = Color(1, 0.97f, 0.92f, 1);
    camera.cullingMask = ~(1 << kPhotoLayer);
    camera.enabled = true;
    cameraObject.SetActive(false);
    capture.captureCamera = &camera;

    auto& frame = GameObject::Create("Photo Frame", &go.transform());
    // A white border a little wider than the photo, whatever the size of its art.
    auto& border = GameObject::Create("Border", &frame.transform());
    auto& borderSprite = border.AddComponent<engine::SpriteRenderer>();
    borderSprite.sprite = engine::Sprite::Load("photo_frame", {kFrameArt, kFrameArt});
    borderSprite.sortingOrder = 2;
    float borderScale = 0.5f * kFrameArt / borderSprite.sprite->rect().width;
    border.transform().localScale({borderScale, borderScale, 1});
    auto& photo = GameObject::Create("Photo", &frame.transform());
    photo.transform().localScale({0.5f, 0.5f, 1});
    capture.sp = &photo.AddComponent<engine::SpriteRenderer>();
    capture.maskSp = &frame.transform();
    for (GameObject* go : {&frame, &border, &photo}) go->layer = kPhotoLayer;
    frame.transform().localScale(engine::Vector3::one() * ScreenShotController::kFrameScale);
    frame.SetActive(false);
    return capture;
}

void BuildGamePlay(engine::Scene&) {
    auto& root = GameObject::Create("Game Screen");
    GamePlayParts parts;
    parts.root = &root;
    parts.mainCamera = &MakeMainCamera(root);

    auto& uiObject = GameObject::Create("UiController", &root.transform());
    auto& ui = uiObject.AddComponent<UiController>();
    parts.ui = &ui;
    parts.overlay = &BuildOverlay(uiObject, ui, parts);

    auto& particles = GameObject::Create("ParticleController", &root.transform()).AddComponent<ParticleController>();
    particles.particleSO = engine::Resources::Load<ParticleSO>(kParticleCatalog);

    // The play-time counter lives for the whole run (a root object, kept across loads): a later
    // game screen keeps the first one, or play time would count twice.
    if (!engine::FindObjectOfType<TimerController>(true)) {
        auto& timer = GameObject::Create("TimerController").AddComponent<TimerController>();
        timer.duration._variable = engine::Resources::Load<Tolvo::SOArchitecture::IntVariable>("chapterDuration");
    }

    parts.photo = &BuildPhotoCapture(root);
    AddChapterMachinery(parts);
}

}  // namespace

void RegisterGamePlayScene() { engine::SceneManager::Register(SceneConst::GamePlayScene, BuildGamePlay); }

}  // namespace content
