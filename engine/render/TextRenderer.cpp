/*
 * Renders a string to a texture and draws it as a quad whose anchor point sits on the transform.
 * Refresh redoes the texture only when the text or its layout settings have changed. textSize
 * calls it first, and both bounds and Submit go through textSize, so they work from the current
 * text. Colour is applied at drawing and needs no new texture.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPixelsPerUnit = 100.f;
}

void TextRenderer::Refresh() const {
    // The last condition retries text that has no texture yet on each call, but accepts a missing
    // texture for an empty string.
    if (text == renderedText_ && fontSize == renderedSize_ && fontStyle == renderedStyle_ && alignment == renderedAlign_ &&
        wrapWidth == renderedWrap_ && (texture_ || text.empty()))
        return;
    // The wrap width goes from world units to pixels, so 2.5 becomes 250. Zero or less is passed
    // as 0, no wrapping.
    int wrap = wrapWidth > 0 ? static_cast<int>(std::lround(wrapWidth * kPixelsPerUnit)) : 0;
    texture_ = Fonts::Render(text, fontSize, fontStyle, alignment, wrap);
    renderedText_ = text;
    renderedSize_ = fontSize;
    renderedStyle_ = fontStyle;
    renderedAlign_ = alignment;
    renderedWrap_ = wrapWidth;
}

Vector2 TextRenderer::textSize() const {
    Refresh();
    if (!texture_) return {};
    return {texture_->width() / kPixelsPerUnit, texture_->height() / kPixelsPerUnit};
}

Bounds TextRenderer::bounds() const {
    Vector2 s = textSize();
    int a = static_cast<int>(alignment);
    // The anchor is read as a grid of three columns, top row first. Value 0 gives px 0 and py 1,
    // so the box hangs right and down from the transform; value 4 gives 0.5 and 0.5, centred.
    float px = (a % 3) * 0.5f, py = 1.f - (a / 3) * 0.5f;
    Vector3 lo{-px * s.x, -py * s.y, 0}, hi{(1 - px) * s.x, (1 - py) * s.y, 0};
    const Transform& t = transform();
    Bounds b(t.TransformPoint(lo), {});
    b.Encapsulate(t.TransformPoint({lo.x, hi.y, 0}));
    b.Encapsulate(t.TransformPoint(hi));
    b.Encapsulate(t.TransformPoint({hi.x, lo.y, 0}));
    return b;
}

void TextRenderer::Submit(DrawList& list, const DrawView&) {
    // This must come before the texture test, because textSize is what refreshes texture_.
    Vector2 s = textSize();
    if (!texture_ || color.a <= 0) return;
    // The alignment picks which point of the text box sits on the transform.
    int a = static_cast<int>(alignment);
    // The same split as in bounds; change both together or the box no longer encloses the drawn
    // quad.
    float px = (a % 3) * 0.5f, py = 1.f - (a / 3) * 0.5f;
    float l = -px * s.x, r = (1 - px) * s.x, b = -py * s.y, top = (1 - py) * s.y;
    const Transform& t = transform();
    list.AddQuad(texture_.get(),
                 {t.TransformPoint({l, b, 0}), t.TransformPoint({l, top, 0}), t.TransformPoint({r, top, 0}),
                  t.TransformPoint({r, b, 0})},
                 {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}, color);
}

}  // namespace engine
