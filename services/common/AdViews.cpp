#include "services/common/AdViews.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Platform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/common/EngineBound.h"

namespace services {

using engine::Color;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Sizes below are for the reference screen height of 1920 pixels.
float UiScale() { return std::max(0.25f, static_cast<float>(engine::Screen::height()) / 1920.f); }

engine::GameObject& MakeRoot(const std::string& name, int sortingOrder) {
    auto& go = engine::GameObject::Create<RectTransform>(name);
    engine::Object::DontDestroyOnLoad(&go);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = sortingOrder;
    canvas.UpdateRootPlacement();
    return go;
}

RectTransform& MakeRect(const std::string& name, engine::Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    auto& go = engine::GameObject::Create<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetLayout(anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt.offsetMin(offsetMin);
    rt.offsetMax(offsetMax);
    return rt;
}

engine::Image& MakeFill(RectTransform& rt, Color color, bool blocksPointer) {
    auto& img = rt.gameObject().AddComponent<engine::Image>();
    img.color = color;
    img.raycastTarget = blocksPointer;
    return img;
}

engine::Text& MakeText(engine::Transform& parent, const std::string& name, const std::string& text, float size,
                       Color color, engine::FontStyle style, Vector2 anchorMin, Vector2 anchorMax) {
    auto& rt = MakeRect(name, parent, anchorMin, anchorMax);
    auto& t = rt.gameObject().AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = std::max(8, static_cast<int>(std::lround(size)));
    t.fontStyle = style;
    t.color = color;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.supportRichText = false;
    t.raycastTarget = false;
    return t;
}

// A button of `size` pixels whose pivot sits at `anchor` of the parent, moved by `offset`.
engine::Button& MakeButton(engine::Transform& parent, const std::string& label, Vector2 anchor, Vector2 size,
                           Vector2 offset, Color color, float fontSize) {
    auto& go = engine::GameObject::Create<RectTransform>(label + " button", &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetLayout(anchor, anchor, anchor, size, offset);
    MakeFill(rt, color, true);
    auto& button = go.AddComponent<engine::Button>();
    MakeText(rt, "Label", label, fontSize, Color::white(), engine::FontStyle::Bold, {0, 0}, {1, 1});
    return button;
}

std::vector<engine::Ref<FullScreenAdOverlay>>& OpenOverlays() {
    static std::vector<engine::Ref<FullScreenAdOverlay>> list;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& r) { return !r; }), list.end());
    return list;
}

engine::Ref<PlatformDialog>& OpenDialog() {
    static engine::Ref<PlatformDialog> dialog;
    return dialog;
}

std::vector<engine::Ref<AdViewBox>>& Boxes() {
    static std::vector<engine::Ref<AdViewBox>> list;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& r) { return !r; }), list.end());
    return list;
}

// What a view leaves where it was when it goes out of sight. A press made while it was still on
// the screen can be applied a frame or more after it went (it was queued before the frame that
// hides it was drawn, or behind another change of the same button): such a press lands here,
// on nothing, never on the game under the view. Presses queued after the view went pass through.
class CatchArea : public engine::Graphic {
public:
    uint64_t before = 0;  // events numbered below this were queued while the view showed
    Rect area{};          // screen pixels

    bool Catches() const { return engine::Input::firstEventThisFrame() < before; }
    bool IsRaycastLocationValid(Vector2, const engine::Camera*) const override { return Catches(); }
    void Draw(engine::DrawList&, float, float, engine::UIMesh&) const override {}
};

// Goes once every event queued while its view showed has been applied.
class PressCatcher : public engine::Behaviour {
public:
    uint64_t before = 0;

protected:
    void Update() override {
        if (engine::Input::eventsApplied() < before) return;
        gameObject().SetActive(false);
        engine::Object::Destroy(&gameObject());
    }
};

std::vector<engine::Ref<CatchArea>>& CatchAreas() {
    static std::vector<engine::Ref<CatchArea>> list;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& r) { return !r; }), list.end());
    return list;
}

Rect WholeScreen() {
    return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

bool ClaimsPress(Vector2 at);

void LeaveCatcher(std::initializer_list<Rect> rects) {
    if (EngineShuttingDown()) return;
    engine::Input::AddPressClaim(&ClaimsPress);
    const uint64_t before = engine::Input::eventsQueued();
    if (engine::Input::eventsApplied() >= before) return;  // no press is waiting to be applied
    engine::GameObject* root = nullptr;
    for (const Rect& r : rects) {
        if (r.width <= 0 || r.height <= 0) continue;
        if (!root) {
            root = &MakeRoot("Ad view press catcher", ad_layers::kPressCatchers);
            root->AddComponent<PressCatcher>().before = before;
        }
        auto& rt = MakeRect("Catch", root->transform(), {0, 0}, {0, 0});
        rt.SetLayout({0, 0}, {0, 0}, {0, 0}, {r.width, r.height}, {r.x, r.y});
        auto& area = rt.gameObject().AddComponent<CatchArea>();
        area.before = before;
        area.area = r;
        CatchAreas().emplace_back(&area);
    }
}

// A phone's views take the touches that land on them: the game's polling never sees those, nor
// the presses a catcher takes in a view's stead. A full-screen ad takes them all, so that the
// release that closes it is not polled once it has gone.
bool ClaimsPress(Vector2 at) {
    if (!OpenOverlays().empty()) return true;
    for (auto& b : Boxes())
        if (b && b->visible() && b->gameObject().activeInHierarchy() &&
            (b->rect().Contains(at) || b->expandedRect().Contains(at)))
            return true;
    for (auto& c : CatchAreas())
        if (c && c->gameObject().activeInHierarchy() && c->Catches() && c->area.Contains(at)) return true;
    return false;
}

// The views go with their engine, before its objects do, and without notices: nobody is left
// to hear them.
void OnSdlEvent(const SDL_Event& e);

engine::Delegate<void(const SDL_Event&)> ResizeHook() { return engine::Delegate<void(const SDL_Event&)>(&OnSdlEvent); }

void DismissAll() {
    engine::Platform::onSdlEvent.Remove(ResizeHook());
    engine::Input::RemovePressClaim(&ClaimsPress);
    auto overlays = OpenOverlays();
    for (auto& o : overlays)
        if (o) o->Dismiss();
    auto boxes = Boxes();
    for (auto& b : boxes)
        if (b) b->Remove(true);
    if (auto* d = OpenDialog().get()) d->Dismiss();
}

// The window's resize has already given the screen its new size when this is heard.
void OnSdlEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) AdViewBox::FollowScreenAll();
}

}  // namespace

// ---- screen geometry ----

float ScreenDensity() {
    float dpi = engine::Screen::dpi();
    return dpi > 0 ? dpi / 160.f : 1.f;
}

bool ScreenIsPortrait() { return engine::Screen::height() >= engine::Screen::width(); }

float AdaptiveBannerHeightDp(float widthDp, bool portrait) {
    float d = ScreenDensity();
    float w = static_cast<float>(engine::Screen::width()) / d;
    float h = static_cast<float>(engine::Screen::height()) / d;
    if (widthDp <= 0) widthDp = w;
    // The screen's height for the banner's orientation: its long side in portrait, its short side
    // in landscape.
    float screenHeight = portrait ? std::max(w, h) : std::min(w, h);
    // As a phone's anchored adaptive banner: the 320 x 50 banner scaled to the width, in whole dp,
    // at most 90 dp and 15% of the screen's height, never under 50 dp.
    float height = std::floor(widthDp * 50.f / 320.f);
    height = std::min({height, 90.f, std::floor(screenHeight * 0.15f)});
    return std::max(height, 50.f);
}

Rect AnchoredRect(AdAnchor anchor, Vector2 size) {
    float sw = static_cast<float>(engine::Screen::width());
    float sh = static_cast<float>(engine::Screen::height());
    int column = static_cast<int>(anchor) % 3;  // left, centre, right
    int row = static_cast<int>(anchor) / 3;     // top, middle, bottom
    float x = column == 0 ? 0 : column == 1 ? (sw - size.x) / 2 : sw - size.x;
    float y = row == 0 ? sh - size.y : row == 1 ? (sh - size.y) / 2 : 0;
    return {std::round(x), std::round(y), size.x, size.y};
}

// ---- full-screen ads ----

FullScreenAdOverlay& FullScreenAdOverlay::Open(Spec spec) {
    ResetWithEngine(&DismissAll);
    auto& root = MakeRoot("Test ad overlay", ad_layers::kFullScreen + OpenCount());
    auto& overlay = root.AddComponent<FullScreenAdOverlay>();
    overlay.spec_ = std::move(spec);
    overlay.openedFrame_ = engine::Time::frameCount();
    overlay.openedAt_ = engine::Time::unscaledTimeAsDouble();
    overlay.held_ = true;
    engine::Time::HoldGameTime();
    engine::Input::HoldPolling();
    engine::Input::AddPressClaim(&ClaimsPress);
    overlay.Build();
    OpenOverlays().emplace_back(&overlay);
    return overlay;
}

FullScreenAdOverlay* FullScreenAdOverlay::Current() {
    auto& list = OpenOverlays();
    return list.empty() ? nullptr : list.back().get();
}

int FullScreenAdOverlay::OpenCount() { return static_cast<int>(OpenOverlays().size()); }

void FullScreenAdOverlay::Build() {
    float s = UiScale();
    auto& root = transform();
    auto& back = MakeRect("Ad", root, {0, 0}, {1, 1});
    MakeFill(back, Color(0.09f, 0.09f, 0.12f, 1), true);
    auto& body = back.gameObject().AddComponent<engine::Button>();
    body.transition = engine::Selectable::Transition::None;
    body.onClick.AddListener(engine::Delegate<void()>(this, [this] {
        if (spec_.onClicked) spec_.onClicked();
    }));

    const Color white = Color::white();
    MakeText(root, "Title", "Test ad", 150 * s, white, engine::FontStyle::Bold, {0, 0.62f}, {1, 0.78f});
    MakeText(root, "Format", spec_.network + " \xC2\xB7 " + spec_.format, 64 * s, white, engine::FontStyle::Normal,
             {0, 0.53f}, {1, 0.61f});
    MakeText(root, "Unit", spec_.unit, 44 * s, Color(0.7f, 0.7f, 0.75f, 1), engine::FontStyle::Normal, {0.05f, 0.46f},
             {0.95f, 0.53f});
    if (spec_.rewardAfter)
        rewardText_ = &MakeText(root, "Reward", "", 56 * s, Color(1, 0.85f, 0.3f, 1), engine::FontStyle::Bold,
                                {0, 0.36f}, {1, 0.44f});
    closeButton_ = &MakeButton(root, "Close", {1, 1}, {300 * s, 130 * s}, {-40 * s, -60 * s},
                               Color(0.85f, 0.2f, 0.2f, 1), 56 * s);
    closeButton_->onClick.AddListener(engine::Delegate<void()>(this, [this] { Close(); }));
    RefreshRewardText();
}

void FullScreenAdOverlay::RefreshRewardText() {
    if (!rewardText_) return;
    double left = *spec_.rewardAfter - (engine::Time::unscaledTimeAsDouble() - openedAt_);
    rewardText_->text = rewarded_ ? "Reward granted"
                                  : fmt::format("Reward in {} s", static_cast<int>(std::ceil(std::max(0.0, left))));
}

void FullScreenAdOverlay::Update() {
    if (closed_) return;
    double now = engine::Time::unscaledTimeAsDouble();
    // The ad's activity takes over one frame after it went up, as a phone pauses the app.
    if (!pauseSent_ && engine::Time::frameCount() >= openedFrame_ + 2) {
        pauseSent_ = true;
        engine::Application::NotifyPause(true);
    }
    RefreshRewardText();
    if (spec_.closeAfter && now - openedAt_ + 1e-9 >= *spec_.closeAfter) Close();
}

void FullScreenAdOverlay::MarkRewarded() {
    rewarded_ = true;
    RefreshRewardText();
}

void FullScreenAdOverlay::Close() {
    if (closed_) return;
    Finish(true);
    engine::Object::Destroy(&gameObject());
}

void FullScreenAdOverlay::Dismiss() {
    if (closed_) return;
    Finish(false);
    engine::Object::DestroyImmediate(&gameObject());
}

void FullScreenAdOverlay::OnDestroy() {
    // Taken away by someone else: the ad is over all the same.
    if (!closed_) Finish(true);
}

void FullScreenAdOverlay::Finish(bool notify) {
    closed_ = true;
    if (held_) {
        held_ = false;
        engine::Time::ReleaseGameTime();
        engine::Input::ReleasePolling();
    }
    auto& list = OpenOverlays();
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& r) { return r.raw() == this; }), list.end());
    if (!notify) return;
    LeaveCatcher({WholeScreen()});
    if (pauseSent_) engine::Application::NotifyPause(false);
    if (auto done = std::move(spec_.onClosed)) done();
}

// ---- banners and medium rectangles ----

AdViewBox& AdViewBox::Create(std::string name, std::string label) {
    ResetWithEngine(&DismissAll);
    engine::Platform::onSdlEvent.AddUnique(ResizeHook());
    engine::Input::AddPressClaim(&ClaimsPress);
    auto& root = MakeRoot(std::move(name), ad_layers::kBanners);
    auto& view = root.AddComponent<AdViewBox>();
    Boxes().emplace_back(&view);
    view.label_ = std::move(label);
    view.Build();
    root.SetActive(false);
    return view;
}

void AdViewBox::Build() {
    auto& strip = MakeRect("Strip", transform(), {0, 0}, {0, 0});
    strip.pivot({0, 0});
    strip_ = &strip.gameObject();
    stripImage_ = &MakeFill(strip, color_, true);
    stripText_ = &MakeText(strip, "Label", label_, 20, Color::white(), engine::FontStyle::Bold, {0, 0}, {1, 1});
    Layout();
}

void AdViewBox::Layout() {
    if (!strip_) return;
    auto& strip = static_cast<RectTransform&>(strip_->transform());
    strip.SetLayout({0, 0}, {0, 0}, {0, 0}, {rect_.width, rect_.height}, {rect_.x, rect_.y});
    if (stripText_) stripText_->fontSize = std::clamp(static_cast<int>(rect_.height * 0.32f), 8, 64);
    if (panel_) {
        Rect p = expandedRect();
        static_cast<RectTransform&>(panel_->transform()).SetLayout({0, 0}, {0, 0}, {0, 0}, {p.width, p.height}, {p.x, p.y});
        // Sized for the screen it is on now, never wider than the panel.
        float s = std::min(UiScale(), p.width / 1080.f);
        if (panelText_) panelText_->fontSize = std::max(8, static_cast<int>(std::lround(48 * s)));
        if (collapseButton_) {
            auto& rt = static_cast<RectTransform&>(collapseButton_->transform());
            rt.SetLayout({1, 1}, {1, 1}, {1, 1}, {280 * s, 110 * s}, {-24 * s, -24 * s});
            if (auto* label = collapseButton_->GetComponentInChildren<engine::Text>())
                label->fontSize = std::max(8, static_cast<int>(std::lround(48 * s)));
        }
    }
}

void AdViewBox::FollowScreen(std::function<void()> relayout) { relayout_ = std::move(relayout); }

void AdViewBox::FollowScreenAll() {
    auto boxes = Boxes();
    for (auto& b : boxes) {
        if (!b) continue;
        if (auto relayout = b->relayout_) relayout();
        if (b) b->Layout();
    }
}

void AdViewBox::SetExpandedHeight(float height) {
    if (!expanded_) return;
    expandedHeight_ = height;
    Layout();
}

void AdViewBox::Place(Rect pixels) {
    rect_ = pixels;
    Layout();
}

void AdViewBox::SetVisible(bool visible) {
    if (visible_ && !visible) LeaveCatcher({rect_, expandedRect()});
    visible_ = visible;
    gameObject().SetActive(visible);
}

void AdViewBox::SetLabel(std::string label) {
    label_ = std::move(label);
    if (stripText_) stripText_->text = label_;
}

void AdViewBox::SetColor(Color color) {
    color_ = color;
    if (stripImage_) stripImage_->color = color;
}

Rect AdViewBox::expandedRect() const {
    if (!expanded_) return {};
    // The expanded part opens toward the middle of the screen.
    bool lowerHalf = rect_.y + rect_.height / 2 < static_cast<float>(engine::Screen::height()) / 2;
    float y = lowerHalf ? rect_.y + rect_.height : rect_.y - expandedHeight_;
    return {rect_.x, y, rect_.width, expandedHeight_};
}

void AdViewBox::Expand(float height, std::function<void()> onCollapse) {
    Collapse();
    expanded_ = true;
    expandedHeight_ = height;
    onCollapse_ = std::move(onCollapse);
    float s = UiScale();
    auto& panel = MakeRect("Expanded", transform(), {0, 0}, {0, 0});
    panel.pivot({0, 0});
    panel_ = &panel.gameObject();
    MakeFill(panel, Color(0.2f, 0.55f, 0.95f, 1), true);
    panelText_ = &MakeText(panel, "Label", "Test collapsible banner (expanded)", 48 * s, Color::white(),
                           engine::FontStyle::Bold, {0, 0.3f}, {1, 0.7f});
    auto& button = MakeButton(panel, "Collapse", {1, 1}, {280 * s, 110 * s}, {-24 * s, -24 * s},
                              Color(0.1f, 0.2f, 0.4f, 1), 48 * s);
    button.onClick.AddListener(engine::Delegate<void()>(this, [this] { PressCollapse(); }));
    collapseButton_ = &button;
    Layout();
}

void AdViewBox::Collapse() {
    // Often called from the panel's own button: out of sight and reach now, freed at frame end.
    if (panel_) {
        if (visible_) LeaveCatcher({expandedRect()});
        panel_->SetActive(false);
        engine::Object::Destroy(panel_.get());
    }
    panel_ = nullptr;
    panelText_ = nullptr;
    collapseButton_ = nullptr;
    expanded_ = false;
    expandedHeight_ = 0;
    onCollapse_ = nullptr;
}

void AdViewBox::PressCollapse() {
    if (!expanded_) return;
    auto done = std::move(onCollapse_);
    Collapse();
    if (done) done();
}

void AdViewBox::Remove(bool now) {
    onCollapse_ = nullptr;
    relayout_ = nullptr;
    if (now) {
        engine::Object::DestroyImmediate(&gameObject());
        return;
    }
    if (visible_) LeaveCatcher({rect_, expandedRect()});
    visible_ = false;
    gameObject().SetActive(false);
    engine::Object::Destroy(&gameObject());
}

// ---- platform dialogs ----

PlatformDialog& PlatformDialog::Open(std::string title, std::string body, std::string buttonLabel,
                                     std::function<void()> onClosed) {
    ResetWithEngine(&DismissAll);
    if (auto* open = OpenDialog().get()) open->Close();
    float s = UiScale();
    auto& root = MakeRoot("Platform dialog", ad_layers::kDialogs);
    auto& dialog = root.AddComponent<PlatformDialog>();
    dialog.onClosed_ = std::move(onClosed);
    auto& dim = MakeRect("Dim", root.transform(), {0, 0}, {1, 1});
    MakeFill(dim, Color(0, 0, 0, 0.6f), true);
    auto& sheet = MakeRect("Sheet", root.transform(), {0.06f, 0.3f}, {0.94f, 0.62f});
    MakeFill(sheet, Color(0.97f, 0.97f, 0.97f, 1), true);
    const Color ink(0.12f, 0.12f, 0.14f, 1);
    MakeText(sheet, "Title", title, 68 * s, ink, engine::FontStyle::Bold, {0, 0.66f}, {1, 0.92f});
    MakeText(sheet, "Body", body, 46 * s, ink, engine::FontStyle::Normal, {0.05f, 0.4f}, {0.95f, 0.64f});
    dialog.button_ = &MakeButton(sheet, buttonLabel, {0.5f, 0}, {360 * s, 130 * s}, {0, 110 * s},
                                 Color(0.1f, 0.5f, 0.3f, 1), 52 * s);
    dialog.button_->onClick.AddListener(engine::Delegate<void()>(&dialog, [d = &dialog] { d->Close(); }));
    OpenDialog() = &dialog;
    return dialog;
}

PlatformDialog* PlatformDialog::Current() { return OpenDialog().get(); }

void PlatformDialog::Close() {
    if (closed_) return;
    Finish(true);
    engine::Object::Destroy(&gameObject());
}

void PlatformDialog::Dismiss() {
    if (closed_) return;
    Finish(false);
    engine::Object::DestroyImmediate(&gameObject());
}

void PlatformDialog::OnDestroy() {
    if (!closed_) Finish(true);
}

void PlatformDialog::Finish(bool notify) {
    closed_ = true;
    if (OpenDialog().raw() == this) OpenDialog() = nullptr;
    auto done = std::move(onClosed_);
    onClosed_ = nullptr;
    if (notify) LeaveCatcher({WholeScreen()});
    if (notify && done) done();
}

}  // namespace services
