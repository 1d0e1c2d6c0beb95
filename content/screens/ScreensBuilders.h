#pragma once
#include <string>

#include "content/presentation/PresentationBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/SetupUiCanvas.h"

// Builders the game screen and its popups share, in the manner of an editor's hierarchy.
namespace content::screens {

using presentation::AddImage;
using presentation::MakeCentred;
using presentation::MakeRect;
using presentation::MakeStretched;
using presentation::Rect;

inline const engine::Color kDim(0.05f, 0.03f, 0.08f, 0.66f);
inline const engine::Color kPanel(0.99f, 0.95f, 0.97f, 1);
inline const engine::Color kPanelEdge(0.93f, 0.55f, 0.68f, 1);
inline const engine::Color kInk(0.33f, 0.18f, 0.27f, 1);
inline const engine::Color kPink(0.95f, 0.42f, 0.60f, 1);
inline const engine::Color kGreen(0.36f, 0.75f, 0.45f, 1);
inline const engine::Color kViolet(0.55f, 0.42f, 0.88f, 1);
inline const engine::Color kGrey(0.72f, 0.68f, 0.72f, 1);

// A panel stretched over `canvas` that its safe area keeps inside the device's safe area and above
// the bottom banner, reading the banner's size again whenever it changes.
engine::RectTransform& MakeBannerSafeArea(const std::string& name, engine::RectTransform& canvas);

// A camera canvas of the reference size in front of the main camera, over the game's sprites.
inline engine::RectTransform& MakeScreenCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr) {
    auto& go = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.planeDistance = 10;
    canvas.sortingOrder = sortingOrder;
    go.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0;
    go.AddComponent<SetupUiCanvas>();
    return Rect(go);
}

inline engine::Text& AddText(engine::RectTransform& rt, const std::string& text, int size, engine::Color color,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                             engine::FontStyle style = engine::FontStyle::Bold) {
    auto& t = rt.gameObject().AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = alignment;
    t.fontStyle = style;
    t.raycastTarget = false;
    return t;
}

// A label stretched over its parent.
inline engine::Text& AddLabel(engine::RectTransform& parent, const std::string& text, int size, engine::Color color) {
    return AddText(MakeStretched("Text", parent), text, size, color);
}

// A full-screen dim that takes every touch, so nothing under a popup can be pressed.
inline engine::Image& AddDim(engine::RectTransform& canvas) {
    return AddImage(MakeStretched("Dim", canvas), kDim, true);
}

// A plain coloured button with a label.
inline engine::Button& MakeButton(const std::string& name, engine::RectTransform& parent, engine::Vector2 size,
                                  engine::Vector2 pos, engine::Color color, const std::string& label, int fontSize = 50) {
    auto& rt = MakeCentred(name, parent, size, pos);
    AddImage(rt, color, true);
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    if (!label.empty()) AddLabel(rt, label, fontSize, engine::Color::white());
    return button;
}

// A button drawn by a sprite (a placeholder named after it until its art exists).
inline engine::Button& MakeSpriteButton(const std::string& name, engine::RectTransform& parent, engine::Vector2 anchor,
                                        engine::Vector2 pivot, engine::Vector2 size, engine::Vector2 pos,
                                        const std::string& sprite) {
    auto& rt = MakeRect(name, parent, anchor, anchor, pivot, size, pos);
    auto& image = AddImage(rt, engine::Color::white(), true);
    image.sprite = engine::Sprite::Load(sprite, size);
    image.preserveAspect = true;
    return rt.gameObject().AddComponent<engine::Button>();
}

// A centred picture.
inline engine::Image& MakePicture(const std::string& name, engine::RectTransform& parent, engine::Vector2 size,
                                  engine::Vector2 pos, const std::string& sprite) {
    auto& image = AddImage(MakeCentred(name, parent, size, pos), engine::Color::white());
    image.sprite = engine::Sprite::Load(sprite, size);
    image.preserveAspect = true;
    return image;
}

// The popup's card: an edge colour behind the panel colour.
inline engine::RectTransform& MakeCard(engine::RectTransform& canvas, engine::Vector2 size, engine::Vector2 pos = {}) {
    auto& edge = MakeCentred("Card", canvas, size, pos);
    AddImage(edge, kPanelEdge, true);
    auto& inner = MakeRect("Panel", edge, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-24, -24});
    AddImage(inner, kPanel, true);
    return inner;
}

}  // namespace content::screens
