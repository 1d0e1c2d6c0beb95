#pragma once
#include <string>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"

namespace engine {

// Text in the world: a string in DejaVu Sans, colour, size and alignment about its transform.
// `fontSize` is the line height in pixels at 100 pixels per world unit.
class TextRenderer : public Renderer {
public:
    std::string text;
    Color color = Color::white();
    int fontSize = 36;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float wrapWidth = 0;  // world units; 0: no wrapping

    Bounds bounds() const override;
    // World size of the rendered text (0 when empty).
    Vector2 textSize() const;

protected:
    void Submit(DrawList& list, const DrawView& view) override;

private:
    void Refresh() const;
    mutable TexturePtr texture_;
    mutable std::string renderedText_;
    mutable int renderedSize_ = 0;
    mutable FontStyle renderedStyle_ = FontStyle::Normal;
    mutable TextAnchor renderedAlign_ = TextAnchor::MiddleCenter;
    mutable float renderedWrap_ = 0;
};

}  // namespace engine
