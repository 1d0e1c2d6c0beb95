/*
 * Builds native ad blocks in two shapes, a large card and a narrow strip, and registers both as
 * templates under fixed names. The full-screen overlay instantiates the card template three times,
 * while the demo scene hands the strip template to a banner component. Both template builders
 * attach the same named fallback asset, so registration has to come before anything is
 * instantiated. The builders create objects and fill in the references of the view components;
 * loading and showing ads is left to those components.
 */
#include "content/ads/NativeAdsContent.h"

#include "content/ads/AdsContent.h"
#include "content/ads/NativeAdsDemo.h"
#include "content/screens/ScreensBuilders.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/ads/AdMobNativeAdConfigPool.h"
#include "game/ads/NativeAdView.h"
#include "game/ads/NativeAdViewBanner.h"
#include "game/ads/NativeAdViewEngage.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace content::screens;

const Color kCard(1, 0.97f, 0.98f, 1);
const Color kStarOff(1, 1, 1, 0.25f);
const Color kStarTint(1, 0.78f, 0.2f, 1);
// The card's starting size. BuildEngage replaces it with 960 by 420, so the parts below are placed
// by anchors and not by this size.
constexpr Vector2 kViewSize{540, 300};
// Above the game's popups, below the stand-ins' own ad views.
constexpr int kOverlayOrder = 950;

// The pivot is fixed at the top left, so `pos` is where the text's upper left corner lies relative
// to the anchor. With anchors 0 to 1 across, size.x is added to the parent's width: -260 on a 540
// card gives 280. The text starts empty.
engine::Text& MakeLine(const std::string& name, RectTransform& parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 size, Vector2 pos, int fontSize, Color color, engine::FontStyle style,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    auto& rt = MakeRect(name, parent, anchorMin, anchorMax, {0, 1}, size, pos);
    return AddText(rt, "", fontSize, color, alignment, style);
}

// A native ad block as an editor lays one out: the card, the icon at the top left, the texts to
// its right, five stars and the score under them, the call-to-action at the bottom right.
GameObject& BuildNativeAdView(engine::Transform* parent) {
    auto& root = GameObject::Create<RectTransform>("NativeAdView", parent);
    Rect(root).SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kViewSize, {0, 0});
    auto& view = root.AddComponent<NativeAdView>();

    // The script sits on the root and the visible parts under a child, so switching the container
    // off leaves the script's own object active.
    auto& container = MakeStretched("Container", Rect(root));
    AddImage(container, kCard, true);
    view.container = &container.gameObject();

    // The pivot is the centre: 180 units around 110 run from 20 to 200, which leaves 10 before the
    // texts at 210.
    auto& icon = MakeRect("Icon", container, {0, 1}, {0, 1}, {0.5f, 0.5f}, {180, 180}, {110, -110});
    view.iconImage = &icon.gameObject().AddComponent<engine::RawImage>();
    view.iconImage->raycastTarget = false;

    auto& logo = MakeRect("AdChoices", container, {1, 1}, {1, 1}, {1, 1}, {44, 44}, {-8, -8});
    view.adChoicesLogoImage = &logo.gameObject().AddComponent<engine::RawImage>();

    // Texts stretch from the icon's right edge to the card's, so a strip can move their left edge.
    view.headlineText = &MakeLine("Headline", container, {0, 1}, {1, 1}, {-260, 52}, {210, -16}, 34, kInk,
                                  engine::FontStyle::Bold);
    // The rows are stacked by hand with 2 units between them: the headline ends at -68, this line
    // runs from -70 to -106 and the body starts at -108. A taller font or row means moving those
    // below it.
    view.advertiserText = &MakeLine("Advertiser", container, {0, 1}, {1, 1}, {-260, 36}, {210, -70}, 24, kGrey,
                                    engine::FontStyle::Normal);
    view.bodyText = &MakeLine("Body", container, {0, 1}, {1, 1}, {-260, 64}, {210, -108}, 24, kInk,
                              engine::FontStyle::Normal, engine::TextAnchor::UpperLeft);
    // Anchored at the bottom but with a top-left pivot, so 84 is the upper edge and the text
    // reaches down to 48. It spans 20 to 180 across, and the price follows at 190.
    view.storeText = &MakeLine("Store", container, {0, 0}, {0, 0}, {160, 36}, {20, 84}, 22, kGrey,
                               engine::FontStyle::Normal);
    view.priceText = &MakeLine("Price", container, {0, 0}, {0, 0}, {100, 36}, {190, 84}, 22, kGreen,
                               engine::FontStyle::Bold);

    // Star centres fall at 36, 70, 104, 138 and 172, which leaves 4 units between stars 30 wide.
    // The last one ends at 187, just short of the score at 200.
    for (int i = 0; i < 5; ++i) {
        auto& star = MakeRect("Star " + std::to_string(i + 1), container, {0, 0}, {0, 0}, {0.5f, 0.5f}, {30, 30},
                              {36.f + 34.f * static_cast<float>(i), 28});
        auto& image = AddImage(star, kStarOff);
        image.sprite = engine::Sprite::Load("star_on", {30, 30});
        // Added from left to right, so the index in the list is the star's place in the row.
        view.fiveStartImages.emplace_back(&image);
    }
    view.rateScoreText = &MakeLine("Score", container, {0, 0}, {0, 0}, {80, 36}, {200, 46}, 24, kStarTint,
                                   engine::FontStyle::Bold);

    // Anchor and pivot share the bottom right corner, so the button keeps its 18 and 16 unit
    // margins when the card is widened.
    auto& cta = MakeRect("CallToAction", container, {1, 0}, {1, 0}, {1, 0}, {200, 76}, {-18, 16});
    AddImage(cta, kPink, true);
    view.buttonCta = &cta.gameObject().AddComponent<engine::Button>();
    view.callToActionText = &AddLabel(cta, "", 32, Color::white());
    return root;
}

// The strip's narrower block, for a strip of `kStripHeight` canvas units: laying the strip out sizes
// the icon and moves the headline's left edge, so the texts under it start where the icon ends.
constexpr float kStripHeight = 150;

// Leaves the body, store, price and ad-choices fields of the view unset, unlike the larger card.
// Code that works on both shapes has to expect those to be empty.
GameObject& BuildNativeAdStripView(engine::Transform* parent) {
    auto& root = GameObject::Create<RectTransform>("NativeAdViewStrip", parent);
    Rect(root).SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {540, kStripHeight}, {0, 0});
    auto& view = root.AddComponent<NativeAdView>();

    auto& container = MakeStretched("Container", Rect(root));
    AddImage(container, kCard, true);
    view.container = &container.gameObject();

    // Centred at half of the 150 strip height: 138 units around 75 run from 6 to 144, an even
    // margin of 6 at the top, bottom and left.
    auto& icon = MakeRect("Icon", container, {0, 1}, {0, 1}, {0.5f, 0.5f}, {138, 138}, {75, -75});
    view.iconImage = &icon.gameObject().AddComponent<engine::RawImage>();
    view.iconImage->raycastTarget = false;

    // Starts at 150 and stops 8 units before the right edge: on a 540 block the width is 540 - 158
    // = 382, ending at 532.
    view.headlineText = &MakeLine("Headline", container, {0, 1}, {1, 1}, {-kStripHeight - 8, 44},
                                  {kStripHeight, -8}, 30, kInk, engine::FontStyle::Bold);
    // Unlike the headline this has a fixed width, 150 to 350, and does not grow with the block.
    view.advertiserText = &MakeLine("Advertiser", container, {0, 1}, {0, 1}, {200, 32}, {kStripHeight, -52}, 22,
                                    kGrey, engine::FontStyle::Normal);
    // Centres run from 164 to 268 in steps of 26, so the last star ends at 280 and the score
    // starts at 284. The offsets are built on kStripHeight because the square icon takes up that
    // much width.
    for (int i = 0; i < 5; ++i) {
        auto& star = MakeRect("Star " + std::to_string(i + 1), container, {0, 0}, {0, 0}, {0.5f, 0.5f}, {24, 24},
                              {kStripHeight + 14.f + 26.f * static_cast<float>(i), 28});
        auto& image = AddImage(star, kStarOff);
        image.sprite = engine::Sprite::Load("star_on", {24, 24});
        view.fiveStartImages.emplace_back(&image);
    }
    view.rateScoreText = &MakeLine("Score", container, {0, 0}, {0, 0}, {60, 32}, {kStripHeight + 134, 44}, 22,
                                   kStarTint, engine::FontStyle::Bold);

    auto& cta = MakeRect("CallToAction", container, {1, 0}, {1, 0}, {1, 0}, {130, 56}, {-10, 10});
    AddImage(cta, kPink, true);
    view.buttonCta = &cta.gameObject().AddComponent<engine::Button>();
    view.callToActionText = &AddLabel(cta, "", 26, Color::white());
    return root;
}

void RegisterAssets() {
    engine::Resources::RegisterAsset<NativeAdViewSO>(kNativeAdFallback, [](NativeAdViewSO& so) {
        auto icon = engine::Sprite::Load("native_icon", {180, 180});
        // A picture that fails to load leaves the texture null instead of being dereferenced.
        so.data.iconTexture = icon ? icon->texture() : nullptr;
        so.data.headlineText = "Tamsel Runway";
        so.data.advertiserText = "Tamsel Studio";
        so.data.bodyText = "Dress the models for tonight's show.";
        so.data.callToActionText = "Install";
        so.data.storeText = "Google Play";
        so.data.priceText = "Free";
        so.data.starRating = 4.5f;
        so.url = "https://example.com";
    });
    // The key "icon_a" is the one BuildEngage gives its views; renaming it here means renaming it
    // there.
    engine::Resources::RegisterAsset<AdMobNativeAdConfigPool>(
        AdMobNativeAdConfigPool::ResourceName, [](AdMobNativeAdConfigPool& pool) {
            pool.configs = {{"icon_a", 30, {"tamsel-admob/native-icon-a-1", "tamsel-admob/native-icon-a-2"}}};
            pool.fallbackId = "tamsel-admob/native-fallback";
        });
    // The fallback is looked up when the builder runs, not at registration, so a later change to
    // the registered asset's name would show up at instantiation. The component is dereferenced
    // unchecked because BuildNativeAdView has just added it.
    engine::Resources::RegisterTemplate(kNativeAdViewTemplate, [](engine::Transform* parent) -> GameObject& {
        auto& go = BuildNativeAdView(parent);
        go.GetComponent<NativeAdView>()->fallbackDataObject = engine::Resources::Load<NativeAdViewSO>(kNativeAdFallback);
        return go;
    });
    engine::Resources::RegisterTemplate(kNativeAdViewStripTemplate, [](engine::Transform* parent) -> GameObject& {
        auto& go = BuildNativeAdStripView(parent);
        go.GetComponent<NativeAdView>()->fallbackDataObject = engine::Resources::Load<NativeAdViewSO>(kNativeAdFallback);
        return go;
    });
}

// Created without a parent, so the canvas is a root object. Sizes and offsets of what is placed on
// it are in units of the 1080 by 1920 reference.
RectTransform& MakeOverlayCanvas(const std::string& name, int order) {
    auto& go = GameObject::Create<RectTransform>(name);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = order;
    go.AddComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
    return Rect(go);
}

// Fills the given canvas with the dim and a panel, then hands the panel, the views, the countdown
// and the close button to the component. The canvas must already carry its CanvasScaler, since
// that is fetched here.
NativeAdViewEngage& BuildEngage(RectTransform& canvas, const std::string& placement, bool loadOnCreate) {
    auto& root = MakeStretched("NativeAdViewEngage", canvas);
    auto& engage = root.gameObject().AddComponent<NativeAdViewEngage>();
    engage.dontDestroyOnLoad = false;
    engage.canvasScaler = canvas.gameObject().GetComponent<engine::CanvasScaler>();
    // Darker than a popup's: the screen under a full-screen ad should not read through it.
    AddDim(root).color = Color(kDim.r, kDim.g, kDim.b, 0.9f);

    // Stretched from the bottom of the canvas to 140 units below its top: 1780 high on a canvas of
    // 1920. The space above is room for the panel to be raised, and the bottom pivot makes its y
    // the distance raised.
    auto& panel = MakeRect("Panel", root, {0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {1000, -140}, {0, 0});
    engage.rectTransform = &panel;
    AddText(MakeRect("Title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, 90}, {0, -20}), "Sponsored", 56, Color::white());
    for (int i = 0; i < 3; ++i) {
        auto* view = engine::Instantiate(kNativeAdViewTemplate, &panel);
        auto& rt = Rect(*view);
        // Replaces the template's own 540 by 300 layout. A step of 450 leaves 30 between views 420
        // high: they start at -140, -590 and -1040, and the last ends at -1460.
        rt.SetLayout({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {960, 420}, {0, -140.f - 450.f * static_cast<float>(i)});
        auto* native = view->GetComponent<NativeAdView>();
        // These are set after Instantiate has returned, so the template's builder cannot depend on
        // them.
        native->key = "icon_a";
        native->placement = placement;
        native->loadOnCreate = loadOnCreate;
        engage.nativeAdViews.emplace_back(native);
    }

    // In the title row of the panel, so they move with it when it is raised clear of the banner.
    auto& countdown = MakeRect("Countdown", panel, {1, 1}, {1, 1}, {1, 1}, {110, 110}, {-20, -15});
    auto& fill = AddImage(countdown, Color(1, 1, 1, 0.85f));
    fill.sprite = engine::Sprite::Load("native_countdown", {110, 110});
    // A filled image can be drawn in part, which lets the ring run down with the count.
    fill.type = engine::Image::Type::Filled;
    engage.imageFilled = &fill;
    engage.textCoutdown = &AddLabel(countdown, "5", 48, Color::white());
    // Given the same corner, size and offset as the countdown, so the two belong to one spot; move
    // them together.
    engage.buttonClose = &MakeSpriteButton("Close", panel, {1, 1}, {1, 1}, {110, 110}, {-20, -15}, "btn_close");
    return engage;
}

void BuildNativeAdsDemo(engine::Scene&) {
    engine::BuildScope scope;
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().position({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Half the view's height in world units, so 19.2 units are visible from top to bottom, or 100
    // reference pixels to a unit at 1920.
    camera.orthographicSize = 9.6f;
    camera.backgroundColor = Color(0.12f, 0.10f, 0.16f, 1);
    // NativeAdsDemo::Start goes through AdsManager::Instance() without a null check, so the
    // manager has to be part of this scene. It gets no parent because it must be a scene root to
    // outlive a scene change.
    AddAds();

    // Order 10 keeps the demo's own title and button well under the engage overlay at 950.
    auto& canvas = MakeOverlayCanvas("Native Ads Canvas", 10);
    AddText(MakeRect("Title", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, -40}), "Native ads", 64, Color::white());
    auto& demo = canvas.gameObject().AddComponent<NativeAdsDemo>();
    demo.buttonShowEngage = &MakeButton("Show Engage", canvas, {520, 120}, {0, 200}, kViolet, "Show engage ads", 44);

    // The strip starts as large as the canvas; laying it out gives it its height.
    auto& strip = MakeRect("NativeAdViewBanner", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {1080, 1920}, {0, 0});
    auto& banner = strip.gameObject().AddComponent<NativeAdViewBanner>();
    banner.dontDestroyOnLoad = false;
    banner.rectTransform = &strip;
    // Found by name, so RegisterAssets must have run before this scene is built.
    banner.viewTemplate = engine::Resources::Load<engine::Prefab>(kNativeAdViewStripTemplate);
    banner.keys = {"icon_a", "icon_b"};
    demo.banner = &banner;

    // Left open, as an editor leaves it: the views show their fallback until it is closed.
    demo.engage = &BuildNativeEngageOverlay("engage");
}

}  // namespace

// Each call makes a new canvas with its own overlay; nothing is reused. The returned component
// sits on a child of that canvas, so removing its object alone leaves the canvas behind.
NativeAdViewEngage& BuildNativeEngageOverlay(const std::string& placement, bool loadOnCreate) {
    auto& overlay = MakeOverlayCanvas("Native Engage Canvas", kOverlayOrder);
    return BuildEngage(overlay, placement, loadOnCreate);
}

// Registers the demo scene along with the templates and assets that its builder looks up by name.
void RegisterNativeAds() {
    RegisterAssets();
    engine::SceneManager::Register(kNativeAdsDemoScene, BuildNativeAdsDemo);
}

}  // namespace content
