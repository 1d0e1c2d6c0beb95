#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/render/Fonts.h"

namespace engine {
namespace {

std::string& ArtFolderRef() {
    static std::string folder = ContentPath("art").string();
    return folder;
}

std::unordered_map<std::string, SpritePtr>& Cache() {
    static std::unordered_map<std::string, SpritePtr> cache;
    return cache;
}

// The art files read so far, by path: the texture, or null for a file that was refused.
struct ArtFiles {
    std::unordered_map<std::string, TexturePtr> read;
    std::size_t bytes = 0;  // what the textures held take
    std::size_t budget = Sprite::kDefaultArtBudget;
};

ArtFiles& Files() {
    static ArtFiles files;
    return files;
}

std::size_t PixelBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

// The texture of an art file, read once; `fresh` says whether this call read it.
TexturePtr ReadArt(const std::string& file, const std::string& name, bool& fresh) {
    auto& files = Files();
    fresh = false;
    if (auto it = files.read.find(file); it != files.read.end()) return it->second;
    fresh = true;
    const std::size_t left = files.budget - std::min(files.bytes, files.budget);
    auto overBudget = [&](int w, int h) {
        if (PixelBytes(w, h) <= left) return false;
        Log::WarningF("The art for sprite '{}' ({}x{} pixels) would take the art past its budget of {} MiB; "
                      "drawing a placeholder.", name, w, h, files.budget >> 20);
        return true;
    };
    TexturePtr tex;
    std::error_code ec;
    int w = 0, h = 0;
    if (Texture::ReadImageSize(file, w, h)) {
        // The header first: an image over the budget is not read at all.
        if (!overBudget(w, h)) tex = Texture::FromFile(file);
    } else if (std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > left) {
        // A format whose header is not read: a file larger than what is left is not read either.
        Log::WarningF("The art for sprite '{}' ({} bytes) would take the art past its budget of {} MiB; drawing a "
                      "placeholder.", name, size, files.budget >> 20);
    } else {
        tex = Texture::FromFile(file);
    }
    if (tex && overBudget(tex->width(), tex->height())) tex.reset();
    if (tex) files.bytes += PixelBytes(tex->width(), tex->height());
    files.read[file] = tex;
    return tex;
}

// A name is a relative path inside the art folder: no climbing out, no absolute paths.
bool SafeArtName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    if (name.front() == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    std::filesystem::path p(name);
    for (auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Color FromHsv(float h, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.f, 2.f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, 1};
}

// Signed distance from a pixel centre to a rounded rectangle's edge (negative inside).
float RoundedRectDistance(float px, float py, float w, float h, float radius) {
    float qx = std::fabs(px - w / 2) - (w / 2 - radius);
    float qy = std::fabs(py - h / 2) - (h / 2 - radius);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

TexturePtr MakePlaceholderTexture(const std::string& name, int w, int h) {
    auto tex = std::make_shared<Texture>(w, h);
    tex->name = "placeholder:" + name;
    uint32_t hash = Fnv1a(name);
    Color fill = FromHsv(static_cast<float>(hash % 360), 0.45f + (hash >> 9) % 20 / 100.f, 0.85f);
    Color edge = fill * 0.6f;
    edge.a = 1;
    float radius = std::min(w, h) * 0.12f;
    float border = std::max(2.f, std::min(w, h) * 0.02f);
    uint8_t* px = tex->RawTopDownMutable();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float d = RoundedRectDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), radius);
            float coverage = std::clamp(0.5f - d, 0.f, 1.f);
            Color c = d > -border ? edge : fill;
            uint8_t* p = px + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = static_cast<uint8_t>(coverage * 255);
        }
    }
    // The name, as large as fits.
    float lum = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    uint8_t ink = lum > 0.6f ? 30 : 250;
    // One line as large as fits; wrapped only when even a small size does not fit.
    int maxWidth = std::max(8, static_cast<int>(w * 0.88f));
    int minSize = std::clamp(h / 10, 8, 14);
    TexturePtr label;
    for (int size = std::clamp(h / 3, 8, 72); size >= minSize; size -= 2) {
        Vector2 m = Fonts::Measure(name, size, FontStyle::Bold);
        if (m.x <= maxWidth && m.y <= h * 0.85f) {
            label = Fonts::Render(name, size, FontStyle::Bold, TextAnchor::MiddleCenter);
            break;
        }
    }
    if (!label) label = Fonts::Render(name, minSize, FontStyle::Bold, TextAnchor::MiddleCenter, maxWidth);
    if (label && label->width() <= w && label->height() <= h) {
        int ox = (w - label->width()) / 2, oy = (h - label->height()) / 2;
        const uint8_t* lp = label->RawTopDown();
        for (int y = 0; y < label->height(); ++y) {
            for (int x = 0; x < label->width(); ++x) {
                float a = lp[(static_cast<size_t>(y) * label->width() + x) * 4 + 3] / 255.f;
                if (a <= 0) continue;
                uint8_t* p = px + (static_cast<size_t>(y + oy) * w + (x + ox)) * 4;
                for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(p[k] * (1 - a) + ink * a);
            }
        }
    }
    tex->Apply();
    return tex;
}

// ---- outline tracing ----

enum Dir { E = 0, S = 1, W = 2, N = 3 };

float PointLineDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len = ab.magnitude();
    if (len < 1e-6f) return (p - a).magnitude();
    return std::fabs(ab.x * (a.y - p.y) - ab.y * (a.x - p.x)) / len;
}

void Simplify(const std::vector<Vector2>& pts, size_t first, size_t last, float tol, std::vector<char>& keep) {
    if (last <= first + 1) return;
    float best = -1;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        float d = PointLineDistance(pts[i], pts[first], pts[last]);
        if (d > best) best = d, index = i;
    }
    if (best > tol) {
        keep[index] = 1;
        Simplify(pts, first, index, tol, keep);
        Simplify(pts, index, last, tol, keep);
    }
}

std::vector<Vector2> SimplifyClosed(const std::vector<Vector2>& pts, float tol) {
    if (pts.size() <= 4 || tol <= 0) return pts;
    size_t far = 0;
    float best = -1;
    for (size_t i = 1; i < pts.size(); ++i) {
        float d = (pts[i] - pts[0]).sqrMagnitude();
        if (d > best) best = d, far = i;
    }
    std::vector<Vector2> ring(pts);
    ring.push_back(pts[0]);
    std::vector<char> keep(ring.size(), 0);
    keep[0] = keep[far] = keep[ring.size() - 1] = 1;
    Simplify(ring, 0, far, tol, keep);
    Simplify(ring, far, ring.size() - 1, tol, keep);
    std::vector<Vector2> out;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        if (keep[i]) out.push_back(ring[i]);
    return out.size() >= 3 ? out : pts;
}

float PolygonArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += (p[j].x + p[i].x) * (p[j].y - p[i].y);
    return std::fabs(a) * 0.5f;
}

}  // namespace

std::vector<std::vector<Vector2>> TraceAlphaOutlines(const Texture& tex, Rect rect, int alphaTolerance,
                                                     float tolerancePx) {
    std::vector<std::vector<Vector2>> out;
    const uint8_t* px = tex.RawTopDown();
    int rx = static_cast<int>(rect.x), ry = static_cast<int>(rect.y);
    int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    if (!px || w <= 0 || h <= 0 || rx < 0 || ry < 0 || rx + w > tex.width() || ry + h > tex.height()) return out;
    // Local grid, top row first; texture rows are stored top first, the rect counts from the bottom.
    int top = tex.height() - (ry + h);
    std::vector<int> label(static_cast<size_t>(w) * h, 0);
    auto solid = [&](int x, int y) {
        return px[(static_cast<size_t>(top + y) * tex.width() + (rx + x)) * 4 + 3] > alphaTolerance;
    };
    // 4-connected regions.
    int regions = 0;
    std::vector<std::pair<int, int>> stack;
    std::vector<std::pair<int, int>> starts;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (label[static_cast<size_t>(y) * w + x] || !solid(x, y)) continue;
            ++regions;
            starts.emplace_back(x, y);  // first in raster order: its top-left corner is on the outline
            stack.assign(1, {x, y});
            label[static_cast<size_t>(y) * w + x] = regions;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                const int nx[4] = {cx + 1, cx - 1, cx, cx}, ny[4] = {cy, cy, cy + 1, cy - 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                    int& l = label[static_cast<size_t>(ny[k]) * w + nx[k]];
                    if (l || !solid(nx[k], ny[k])) continue;
                    l = regions;
                    stack.emplace_back(nx[k], ny[k]);
                }
            }
        }
    }
    for (int r = 1; r <= regions; ++r) {
        auto in = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w && y < h && label[static_cast<size_t>(y) * w + x] == r;
        };
        // Walk the pixel edges with the region on the right, turning right when the pixel ahead
        // on the right is outside, left when both ahead are inside (4-connected).
        auto [sx, sy] = starts[static_cast<size_t>(r - 1)];
        int x = sx, y = sy, d = E;
        std::vector<Vector2> corners;
        int prevDir = -1;
        size_t guard = 0, limit = static_cast<size_t>(w + 1) * (h + 1) * 4 + 8;
        do {
            if (d != prevDir) corners.emplace_back(static_cast<float>(x), static_cast<float>(y));
            prevDir = d;
            switch (d) {
                case E: ++x; break;
                case S: ++y; break;
                case W: --x; break;
                default: --y; break;
            }
            bool fr, fl;
            switch (d) {
                case E: fr = in(x, y), fl = in(x, y - 1); break;
                case S: fr = in(x - 1, y), fl = in(x, y); break;
                case W: fr = in(x - 1, y - 1), fl = in(x - 1, y); break;
                default: fr = in(x, y - 1), fl = in(x - 1, y - 1); break;
            }
            if (!fr) d = (d + 1) % 4;
            else if (fl) d = (d + 3) % 4;
        } while ((x != sx || y != sy) && ++guard < limit);
        // Flip to bottom-left origin.
        for (auto& c : corners) c.y = static_cast<float>(h) - c.y;
        auto simple = SimplifyClosed(corners, tolerancePx);
        if (simple.size() >= 3) out.push_back(std::move(simple));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return PolygonArea(a) > PolygonArea(b); });
    return out;
}

// ---- Sprite ----

Sprite::Sprite(TexturePtr texture, Rect rect, Vector2 pivot, float ppu, Vector4 border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(ppu > 0 ? ppu : kDefaultPixelsPerUnit),
      border_(border) {}

SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float ppu, Vector4 border) {
    if (!texture) {
        Log::Error("Sprite.Create: no texture.");
        return nullptr;
    }
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > texture->width() + 0.001f ||
        rect.yMax() > texture->height() + 0.001f) {
        Log::ErrorF("Sprite.Create: rect ({}, {}, {}, {}) is outside the texture of {}x{}.", rect.x, rect.y, rect.width,
                    rect.height, texture->width(), texture->height());
        return nullptr;
    }
    auto s = std::make_shared<Sprite>(std::move(texture), rect, pivot, ppu, border);
    s->name = s->texture_->name;
    return s;
}

SpritePtr Sprite::Placeholder(const std::string& name, Vector2 size, Vector2 pivot) {
    int w = size.x >= 1 ? static_cast<int>(size.x) : kDefaultPlaceholderSize;
    int h = size.y >= 1 ? static_cast<int>(size.y) : kDefaultPlaceholderSize;
    auto tex = MakePlaceholderTexture(name, w, h);
    auto s = std::make_shared<Sprite>(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot,
                                      kDefaultPixelsPerUnit, Vector4{});
    s->name = name;
    s->placeholder_ = true;
    return s;
}

SpritePtr Sprite::Load(const std::string& name, Vector2 placeholderSize, Vector2 pivot) {
    std::string key = name + "|" + std::to_string(static_cast<int>(placeholderSize.x)) + "x" +
                      std::to_string(static_cast<int>(placeholderSize.y)) + "|" + std::to_string(pivot.x) + "," +
                      std::to_string(pivot.y);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    SpritePtr s;
    if (!SafeArtName(name)) {
        Log::ErrorF("Sprite name '{}' is not a plain name inside the art folder; drawing a placeholder.", name);
        s = Placeholder(name, placeholderSize, pivot);
    } else {
        std::string file = ArtFolder() + "/" + name;
        bool hasExt = file.size() > 4 && (file.ends_with(".png") || file.ends_with(".jpg"));
        std::error_code ec;
        if (!hasExt) {
            if (std::filesystem::is_regular_file(file + ".png", ec)) file += ".png";
            else if (std::filesystem::is_regular_file(file + ".jpg", ec)) file += ".jpg";
        }
        bool fresh = true;
        TexturePtr tex = std::filesystem::is_regular_file(file, ec) ? ReadArt(file, name, fresh) : nullptr;
        if (tex) {
            if (fresh) tex->name = name;
            s = std::make_shared<Sprite>(
                tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), pivot,
                kDefaultPixelsPerUnit, Vector4{});
            s->name = name;
        } else {
            if (fresh) Log::InfoF("No art for sprite '{}'; drawing a placeholder.", name);
            s = Placeholder(name, placeholderSize, pivot);
        }
    }
    cache[key] = s;
    return s;
}

void Sprite::SetArtFolder(std::string folder) {
    ArtFolderRef() = std::move(folder);
    ClearCache();
}

const std::string& Sprite::ArtFolder() { return ArtFolderRef(); }

void Sprite::ClearCache() {
    Cache().clear();
    Files().read.clear();
    Files().bytes = 0;
}

void Sprite::SetArtBudget(std::size_t bytes) { Files().budget = bytes; }

std::size_t Sprite::ArtBudget() { return Files().budget; }

Bounds Sprite::bounds() const {
    Vector2 p = pivot();
    float w = rect_.width / pixelsPerUnit_, h = rect_.height / pixelsPerUnit_;
    Vector3 c{(rect_.width * 0.5f - p.x) / pixelsPerUnit_, (rect_.height * 0.5f - p.y) / pixelsPerUnit_, 0};
    return Bounds(c, {w, h, 0});
}

const std::vector<std::vector<Vector2>>& Sprite::PhysicsShapes() const {
    if (!shapesMade_ || shapesVersion_ != texture_->contentVersion()) {
        shapes_.clear();
        auto outlines = TraceAlphaOutlines(*texture_, rect_, 0, 1.0f);
        Vector2 p = pivot();
        for (auto& poly : outlines) {
            for (auto& v : poly) v = Vector2{(v.x - p.x) / pixelsPerUnit_, (v.y - p.y) / pixelsPerUnit_};
            shapes_.push_back(std::move(poly));
        }
        shapesMade_ = true;
        shapesVersion_ = texture_->contentVersion();
    }
    return shapes_;
}

int Sprite::GetPhysicsShapeCount() const { return static_cast<int>(PhysicsShapes().size()); }

int Sprite::GetPhysicsShapePointCount(int i) const {
    const auto& s = PhysicsShapes();
    return i >= 0 && static_cast<size_t>(i) < s.size() ? static_cast<int>(s[static_cast<size_t>(i)].size()) : 0;
}

int Sprite::GetPhysicsShape(int i, std::vector<Vector2>& points) const {
    const auto& s = PhysicsShapes();
    points.clear();
    if (i < 0 || static_cast<size_t>(i) >= s.size()) {
        Log::ErrorF("Sprite '{}' has no physics shape {}.", name, i);
        return 0;
    }
    points = s[static_cast<size_t>(i)];
    return static_cast<int>(points.size());
}

}  // namespace engine
