#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture drawn as a world object: rect in texture pixels (origin bottom-left), a
// pivot, pixels per world unit and an optional 9-slice border. A sprite keeps its name; the game
// identifies items by it.
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.f;
    static constexpr int kDefaultPlaceholderSize = 200;
    // What the art read from files may take in memory at most, four bytes a pixel.
    static constexpr std::size_t kDefaultArtBudget = std::size_t{128} << 20;

    // The sprite named `name`: content/art/<name>.png when it exists, else a placeholder (a
    // rounded rectangle in a colour derived from the name, with the name on it) of
    // `placeholderSize` pixels, with one info line logged. Cached by name (and placeholder size).
    // Each file is read once: a file that fails, or whose image would take the art past its
    // budget, is said once and drawn as the placeholder wherever it is asked for.
    // Names are relative paths inside the art folder; a name that climbs out of it is refused.
    static std::shared_ptr<Sprite> Load(const std::string& name, Vector2 placeholderSize = {},
                                        Vector2 pivot = {0.5f, 0.5f});
    // Always the generated placeholder, never a file.
    static std::shared_ptr<Sprite> Placeholder(const std::string& name, Vector2 size = {},
                                               Vector2 pivot = {0.5f, 0.5f});
    // A sprite over part of a texture. `pivot` is normalised (0..1 of the rect).
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit, Vector4 border = {});
    // The folder `Load` reads; defaults to art/ under the content root (engine::ContentRoot).
    static void SetArtFolder(std::string folder);
    static const std::string& ArtFolder();
    static void ClearCache();
    // The art's memory budget in bytes (kDefaultArtBudget unless set); art already read stays.
    static void SetArtBudget(std::size_t bytes);
    static std::size_t ArtBudget();

    std::string name;

    const TexturePtr& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }  // in pixels
    Vector2 pivotNormalized() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }  // left, bottom, right, top in pixels
    bool isPlaceholder() const { return placeholder_; }
    // Local box in world units, relative to the pivot.
    Bounds bounds() const;

    // Outline polygons traced from the alpha channel (pixels with alpha above the tolerance),
    // in local world units relative to the pivot; the largest first. Made on first use.
    int GetPhysicsShapeCount() const;
    int GetPhysicsShapePointCount(int shapeIndex) const;
    int GetPhysicsShape(int shapeIndex, std::vector<Vector2>& points) const;
    const std::vector<std::vector<Vector2>>& PhysicsShapes() const;

    Sprite(TexturePtr texture, Rect rect, Vector2 pivot, float ppu, Vector4 border);

private:
    TexturePtr texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
    bool placeholder_ = false;
    mutable bool shapesMade_ = false;
    mutable uint64_t shapesVersion_ = 0;
    mutable std::vector<std::vector<Vector2>> shapes_;
};

using SpritePtr = std::shared_ptr<Sprite>;

// Outline tracing, exposed for tests and colliders: the outer boundary of every 4-connected
// region of pixels with alpha > `alphaTolerance` inside `rect` of `tex`, simplified to within
// `tolerancePx` pixels, in pixel coordinates relative to the rect's bottom-left corner.
std::vector<std::vector<Vector2>> TraceAlphaOutlines(const Texture& tex, Rect rect, int alphaTolerance = 0,
                                                     float tolerancePx = 1.0f);

}  // namespace engine
