/*
 * Opens the game's font at a requested pixel size and style, measures text with it and turns text
 * into white textures. Measuring, line height and rendering go through one lookup, which returns a
 * face opened earlier or opens it over file bytes kept in memory. Those bytes are shared by the
 * faces of different sizes, so the faces must be closed before the bytes are dropped. When no face
 * can be opened, callers get a null or a fallback size instead of an exception.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Backend.h"

namespace engine {
namespace {

// Keyed by (pixel size, style as a number), so 32 Normal and 32 Italic are separate faces and a
// style set on one does not reach the other.
std::map<std::pair<int, int>, TTF_Font*>& Open() {
    static std::map<std::pair<int, int>, TTF_Font*> fonts;
    return fonts;
}
bool reportedMissing = false;

// Each font file's bytes, read once: every size and style opens its face over them, not over a
// file descriptor of its own. They stay while a face uses them.
std::map<std::string, std::vector<char>>& FileBytes() {
    static auto* files = new std::map<std::string, std::vector<char>>;  // outlives every face, even at exit
    return *files;
}

// An unreadable or empty file is not stored, so a later call tries it again. SDL reads the stored
// bytes in place, and map nodes do not move when other files are added.
TTF_Font* OpenFont(const char* path, int pixelSize) {
    auto& files = FileBytes();
    auto it = files.find(path);
    if (it == files.end()) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes;
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes.empty()) {
            TTF_SetError("cannot read %s", path);
            return nullptr;
        }
        it = files.emplace(path, std::move(bytes)).first;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

}  // namespace

TTF_Font* Fonts::Get(int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(pixelSize, static_cast<int>(style));
    auto& open = Open();
    if (auto it = open.find(key); it != open.end()) return it->second;
    render_detail::EnsureFontLibrary();
    bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    // Without the bold file, the regular face is used and SDL_ttf thickens it through the style
    // flag set below.
    const char* path = bold && std::filesystem::exists(kBoldPath) ? kBoldPath : kRegularPath;
    TTF_Font* f = OpenFont(path, pixelSize);
    if (!f) {
        if (!reportedMissing) Log::ErrorF("Could not open the font {}: {}", path, TTF_GetError());
        reportedMissing = true;
        return nullptr;
    }
    int ttfStyle = TTF_STYLE_NORMAL;
    if (bold && path != kBoldPath) ttfStyle |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) ttfStyle |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, ttfStyle);
    open[key] = f;
    return f;
}

Vector2 Fonts::Measure(std::string_view utf8, int pixelSize, FontStyle style) {
    TTF_Font* f = Get(pixelSize, style);
    // Empty text has no width but keeps the font's height; without a font both are 0.
    if (!f || utf8.empty()) return {0, f ? static_cast<float>(TTF_FontHeight(f)) : 0.f};
    std::string s(utf8);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

int Fonts::LineHeight(int pixelSize, FontStyle style) {
    TTF_Font* f = Get(pixelSize, style);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

TexturePtr Fonts::Render(std::string_view utf8, int pixelSize, FontStyle style, TextAnchor align, int wrapWidth) {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = Get(pixelSize, style);
    if (!f) return nullptr;
    // The anchors run in rows of three, so the remainder is the column: MiddleRight is 5, and 5 %
    // 3 = 2 means right.
    int col = static_cast<int>(align) % 3;
    TTF_SetFontWrappedAlign(f, col == 0 ? TTF_WRAPPED_ALIGN_LEFT : col == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
    std::string s(utf8);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!surf) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (!conv) return nullptr;
    auto tex = std::make_shared<Texture>(conv->w, conv->h);
    SDL_LockSurface(conv);
    // Rows are copied one by one because a surface's pitch may be wider than its width times 4
    // bytes.
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(tex->RawTopDownMutable() + static_cast<size_t>(y) * conv->w * 4,
                    static_cast<uint8_t*>(conv->pixels) + y * conv->pitch, static_cast<size_t>(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    tex->name = "text";
    tex->Apply();
    return tex;
}

void Fonts::CloseAll() {
    for (auto& [k, f] : Open()) TTF_CloseFont(f);
    Open().clear();
    FileBytes().clear();
}

}  // namespace engine
