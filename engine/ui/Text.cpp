#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHex(std::string_view h, Color& out) {
    for (char c : h)
        if (HexDigit(c) < 0) return false;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(HexDigit(h[i]) * 16 + HexDigit(h[i + 1])); };
    auto nib = [&](size_t i) { return static_cast<uint8_t>(HexDigit(h[i]) * 17); };
    switch (h.size()) {
        case 3: out = Color::FromBytes(nib(0), nib(1), nib(2)); return true;
        case 4: out = Color::FromBytes(nib(0), nib(1), nib(2), nib(3)); return true;
        case 6: out = Color::FromBytes(byte(0), byte(2), byte(4)); return true;
        case 8: out = Color::FromBytes(byte(0), byte(2), byte(4), byte(6)); return true;
        default: return false;
    }
}

bool ParseColorValue(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') return ParseHex(v.substr(1), out);
    static const struct { const char* name; const char* hex; } names[] = {
        {"aqua", "00ffff"},  {"black", "000000"},   {"blue", "0000ff"},    {"brown", "a52a2a"},  {"cyan", "00ffff"},
        {"darkblue", "0000a0"}, {"fuchsia", "ff00ff"}, {"green", "008000"}, {"grey", "808080"}, {"gray", "808080"},
        {"lightblue", "add8e6"}, {"lime", "00ff00"}, {"magenta", "ff00ff"}, {"maroon", "800000"}, {"navy", "000080"},
        {"olive", "808000"}, {"orange", "ffa500"}, {"purple", "800080"}, {"red", "ff0000"},   {"silver", "c0c0c0"},
        {"teal", "008080"},  {"white", "ffffff"},   {"yellow", "ffff00"},
    };
    std::string lower(v);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& n : names)
        if (lower == n.name) return ParseHex(n.hex, out);
    return false;
}

FontStyle StyleOf(bool bold, bool italic) {
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return FontStyle::Bold;
    if (italic) return FontStyle::Italic;
    return FontStyle::Normal;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

bool AllSpace(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return IsSpace(c); });
}

}  // namespace

std::vector<Text::Run> Text::ParseRichText(std::string_view src, Color base, FontStyle baseStyle) {
    std::vector<Run> runs;
    std::vector<Color> colors;
    int bold = (baseStyle == FontStyle::Bold || baseStyle == FontStyle::BoldAndItalic) ? 1 : 0;
    int italic = (baseStyle == FontStyle::Italic || baseStyle == FontStyle::BoldAndItalic) ? 1 : 0;
    std::string cur;
    auto flush = [&] {
        if (cur.empty()) return;
        Run r;
        r.text = std::move(cur);
        r.colored = !colors.empty();
        r.color = colors.empty() ? base : colors.back();
        r.style = StyleOf(bold > 0, italic > 0);
        runs.push_back(std::move(r));
        cur.clear();
    };
    size_t i = 0;
    while (i < src.size()) {
        if (src[i] == '<') {
            size_t j = src.find('>', i + 1);
            if (j != std::string_view::npos) {
                std::string_view tag = src.substr(i + 1, j - i - 1);
                bool known = true;
                Color c;
                if (tag.rfind("color=", 0) == 0 && ParseColorValue(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b" && bold > 0) {
                    flush();
                    --bold;
                } else if (tag == "i") {
                    flush();
                    ++italic;
                } else if (tag == "/i" && italic > 0) {
                    flush();
                    --italic;
                } else {
                    known = false;
                }
                if (known) {
                    i = j + 1;
                    continue;
                }
            }
        }
        cur.push_back(src[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string Text::GetParsedText() const {
    if (!supportRichText) return text;
    std::string out;
    for (auto& r : ParseRichText(text, color, fontStyle)) out += r.text;
    return out;
}

Vector2 Text::Arrange(const std::vector<Run>& runs, int size, float pixelScale, float wrapWidth, float spacing,
                      std::vector<Line>& lines, float& lineHeight) {
    lines.assign(1, Line{});
    size = std::max(1, size);
    int raster = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelScale)));
    float k = static_cast<float>(raster) / static_cast<float>(size);  // pixels per rect unit
    lineHeight = static_cast<float>(Fonts::LineHeight(raster)) / k * spacing;
    float x = 0;
    bool wrappedStart = false;
    auto width = [&](const std::string& s, FontStyle st) { return Fonts::Measure(s, raster, st).x / k; };
    auto append = [&](const std::string& tok, size_t run) {
        Line& l = lines.back();
        if (!l.pieces.empty() && l.pieces.back().run == run) l.pieces.back().text += tok;
        else {
            Piece p;
            p.text = tok;
            p.run = run;
            l.pieces.push_back(std::move(p));
        }
    };
    for (size_t ri = 0; ri < runs.size(); ++ri) {
        const std::string& s = runs[ri].text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                lines.push_back({});
                x = 0;
                wrappedStart = false;
                ++i;
                continue;
            }
            bool space = IsSpace(s[i]);
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && IsSpace(s[j]) == space) ++j;
            std::string tok = s.substr(i, j - i);
            i = j;
            if (space && x == 0 && wrappedStart) continue;  // a wrapped line starts at its word
            float w = width(tok, runs[ri].style);
            if (!space && wrapWidth > 0 && x > 0 && x + w > wrapWidth + 0.01f) {
                lines.push_back({});
                x = 0;
                wrappedStart = true;
            }
            append(tok, ri);
            x += w;
        }
    }
    Vector2 extent{0, lineHeight * static_cast<float>(lines.size())};
    for (auto& l : lines) {
        // Trailing spaces take no room at the line's end.
        while (!l.pieces.empty()) {
            auto& t = l.pieces.back().text;
            while (!t.empty() && IsSpace(t.back())) t.pop_back();
            if (t.empty()) l.pieces.pop_back();
            else break;
        }
        float px = 0;
        for (auto& p : l.pieces) {
            float w = width(p.text, runs[p.run].style);
            p.min = {px, 0};
            p.max = {px + w, 0};
            px += w;
        }
        l.width = px;
        extent.x = std::max(extent.x, px);
    }
    return extent;
}

void Text::Refresh(float pixelScale) const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    float ps = std::round(std::max(pixelScale, 1e-3f) * 64.f) / 64.f;
    if (!TakeLayoutInputs(r, ps)) return;
    Layout& L = layout_;
    L.pieces.clear();
    L.lines = 0;
    L.extent = {};
    if (supportRichText) {
        L.runs = ParseRichText(text, Color::white(), fontStyle);
    } else {
        L.runs.clear();
        if (!text.empty()) L.runs.push_back({text, Color::white(), fontStyle, false});
    }
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(r.width, 1e-3f) : 0.f;
    std::vector<Line> lines;
    float lineHeight = 0;
    L.size = resizeTextForBestFit ? BestFitSize(r, ps, wrap, lines) : fontSize;
    Vector2 extent = Arrange(L.runs, L.size, ps, wrap, lineSpacing, lines, lineHeight);
    PlaceLines(lines, extent, lineHeight, r, ps);
}

// Keeps what the layout is made from; false when it is what the last layout was made from.
bool Text::TakeLayoutInputs(Rect r, float ps) const {
    Layout& L = layout_;
    bool same = L.text == text && L.fontSize == fontSize && L.minSize == resizeTextMinSize &&
                L.maxSize == resizeTextMaxSize && L.style == fontStyle && L.alignment == alignment &&
                L.rich == supportRichText && L.bestFit == resizeTextForBestFit && L.hwrap == horizontalOverflow &&
                L.vwrap == verticalOverflow && L.lineSpacing == lineSpacing && L.pixelScale == ps && L.rect == r;
    if (same) return false;
    L.text = text;
    L.fontSize = fontSize;
    L.minSize = resizeTextMinSize;
    L.maxSize = resizeTextMaxSize;
    L.style = fontStyle;
    L.alignment = alignment;
    L.rich = supportRichText;
    L.bestFit = resizeTextForBestFit;
    L.hwrap = horizontalOverflow;
    L.vwrap = verticalOverflow;
    L.lineSpacing = lineSpacing;
    L.pixelScale = ps;
    L.rect = r;
    return true;
}

// The largest size between the minimum and the maximum at which the runs fit the rect (the
// minimum when none does).
int Text::BestFitSize(Rect r, float ps, float wrap, std::vector<Line>& lines) const {
    int lo = std::min(resizeTextMinSize, resizeTextMaxSize), hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    auto fits = [&](int s) {
        float lh = 0;
        Vector2 e = Arrange(layout_.runs, s, ps, wrap, lineSpacing, lines, lh);
        return e.x <= r.width + 0.01f && e.y <= r.height + 0.01f;
    };
    int size = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
            size = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return size;
}

// Drops the lines below the rect (when truncating), aligns the rest in it and renders their
// pieces into the layout.
void Text::PlaceLines(std::vector<Line>& lines, Vector2 extent, float lineHeight, Rect r, float ps) const {
    Layout& L = layout_;
    size_t visible = lines.size();
    if (verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0) {
        // Lines below the rect are dropped; the first line always shows.
        size_t fit = static_cast<size_t>(std::floor((r.height + 0.01f) / lineHeight));
        visible = std::clamp<size_t>(fit, 1, lines.size());
    }
    L.lines = visible;
    float total = lineHeight * static_cast<float>(visible);
    int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
    int col = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total / 2 : r.yMin() + total;
    int size2 = std::max(1, L.size);
    int raster = std::max(1, static_cast<int>(std::lround(static_cast<float>(size2) * ps)));
    float k = static_cast<float>(raster) / static_cast<float>(size2);
    L.extent = {extent.x, total};
    for (size_t li = 0; li < visible; ++li) {
        Line& line = lines[li];
        float lineTop = top - lineHeight * static_cast<float>(li);
        float x0 = col == 0 ? r.xMin() : col == 1 ? r.center().x - line.width / 2 : r.xMax() - line.width;
        for (auto& p : line.pieces) {
            if (AllSpace(p.text)) continue;
            p.texture = Fonts::Render(p.text, raster, L.runs[p.run].style);
            if (!p.texture) continue;
            float tw = static_cast<float>(p.texture->width()) / k, th = static_cast<float>(p.texture->height()) / k;
            p.min = {x0 + p.min.x, lineTop - th};
            p.max = {p.min.x + tw, lineTop};
            L.pieces.push_back(std::move(p));
        }
    }
}

float Text::preferredWidth() const {
    std::vector<Run> runs = supportRichText ? ParseRichText(text, color, fontStyle)
                                            : std::vector<Run>{{text, color, fontStyle, false}};
    std::vector<Line> lines;
    float lh = 0;
    return Arrange(runs, fontSize, layout_.pixelScale > 0 ? layout_.pixelScale : 1.f, 0, lineSpacing, lines, lh).x;
}

float Text::preferredHeight() const {
    std::vector<Run> runs = supportRichText ? ParseRichText(text, color, fontStyle)
                                            : std::vector<Run>{{text, color, fontStyle, false}};
    RectTransform* rt = rectTransform();
    float wrap = rt && horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width : 0.f;
    std::vector<Line> lines;
    float lh = 0;
    return Arrange(runs, fontSize, layout_.pixelScale > 0 ? layout_.pixelScale : 1.f, wrap, lineSpacing, lines, lh).y;
}

void Text::Draw(DrawList& list, float groupAlpha, float pixelScale, UIMesh& scratch) const {
    if (text.empty()) return;
    Refresh(pixelScale);
    for (auto& p : layout_.pieces) {
        const Run& run = layout_.runs[p.run];
        Color c = color;
        if (run.colored) c = {run.color.r, run.color.g, run.color.b, run.color.a * color.a};
        scratch.Clear();
        scratch.AddQuad(p.min, p.max, {0, 0}, {1, 1}, c);
        SubmitMesh(list, p.texture.get(), scratch, groupAlpha);
    }
}

}  // namespace engine
