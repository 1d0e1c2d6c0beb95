#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Text in its rect, in DejaVu Sans: size in rect units, alignment, colour, line spacing, word
// wrapping at the rect's width (or overflowing it), lines beyond the rect's height dropped (or
// overflowing), and optionally the largest size between a minimum and a maximum that fits.
// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB> or a colour name, <b>, <i>; a
// tag that is not one of these shows as written. The text is rasterised at the pixel size it is
// shown at, so it stays sharp on any screen.
class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;

    // A piece of text in one colour and style.
    struct Run {
        std::string text;
        Color color;
        FontStyle style = FontStyle::Normal;
        bool colored = false;  // from a colour tag
    };
    static std::vector<Run> ParseRichText(std::string_view source, Color baseColor, FontStyle baseStyle);
    // The text without its rich-text tags.
    std::string GetParsedText() const;

    // Size the text wants: one line's width unwrapped, the height wrapped at the rect's width.
    float preferredWidth() const;
    float preferredHeight() const;
    // The size used by the last layout (the best fit's choice when it is on).
    int cachedFontSize() const { return layout_.size; }
    int lineCount() const { return static_cast<int>(layout_.lines); }

    void Draw(DrawList& list, float groupAlpha, float pixelScale, UIMesh& scratch) const override;

private:
    struct Piece {  // one drawn segment: a run's text on one line
        std::string text;
        size_t run = 0;
        Vector2 min, max;  // rect units, local
        TexturePtr texture;
    };
    struct Layout {
        std::string text;
        int fontSize = 0, minSize = 0, maxSize = 0, size = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool rich = true, bestFit = false;
        HorizontalWrapMode hwrap = HorizontalWrapMode::Wrap;
        VerticalWrapMode vwrap = VerticalWrapMode::Truncate;
        float lineSpacing = 1, pixelScale = 0;
        Rect rect;
        std::vector<Run> runs;
        std::vector<Piece> pieces;
        size_t lines = 0;
        Vector2 extent;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    // Breaks `runs` into lines at `size`; returns the extent in rect units.
    static Vector2 Arrange(const std::vector<Run>& runs, int size, float pixelScale, float wrapWidth, float lineSpacing,
                           std::vector<Line>& lines, float& lineHeight);
    void Refresh(float pixelScale) const;
    bool TakeLayoutInputs(Rect rect, float pixelScale) const;
    int BestFitSize(Rect rect, float pixelScale, float wrapWidth, std::vector<Line>& lines) const;
    void PlaceLines(std::vector<Line>& lines, Vector2 extent, float lineHeight, Rect rect, float pixelScale) const;
    mutable Layout layout_;
};

}  // namespace engine
