#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// The game's font (DejaVu Sans through SDL2_ttf): each file read once, a face per pixel size and
// style.
class Fonts {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Null (with one error logged) when the font file is missing.
    static TTF_Font* Get(int pixelSize, FontStyle style = FontStyle::Normal);
    // Size in pixels of one line of text.
    static Vector2 Measure(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Normal);
    static int LineHeight(int pixelSize, FontStyle style = FontStyle::Normal);
    // White text on transparent, so a colour tint gives any colour. Lines split at '\n',
    // each aligned by `align`'s horizontal part; wrapped at `wrapWidth` pixels when > 0.
    // Null for empty text or when the font is missing.
    static TexturePtr Render(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Normal,
                             TextAnchor align = TextAnchor::UpperLeft, int wrapWidth = 0);
    static void CloseAll();
};

}  // namespace engine
