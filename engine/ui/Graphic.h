#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// Triangles of a graphic in its rect's local space.
struct UIMesh {
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVert(Vector2 pos, Vector2 uv, Color c) {
        vertices.push_back({Vector3(pos), uv, c});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Axis-aligned quad from `min` to `max` with the uv box from `uvMin` to `uvMax`.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color c);
    // Area covered by the triangles (for tests and tools).
    float Area() const;
};

// Base of everything a canvas draws: a colour, whether it takes pointer hits, and its geometry.
// Its object needs a RectTransform below an enabled canvas.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Vector4 raycastPadding{};  // left, bottom, right, top: shrinks (positive) the hit area

    RectTransform* rectTransform() const;
    // The nearest enabled canvas among this object and its parents.
    Canvas* canvas() const;
    // Draw position inside its root canvas, as of the last draw or raycast.
    int depth() const { return depth_; }

    virtual Texture* mainTexture() const { return nullptr; }
    // Whether the screen point falls on this graphic (its rect, then IsRaycastLocationValid).
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;
    // Geometry in the rect's local space, coloured with `color`.
    virtual void PopulateMesh(UIMesh& mesh) const;
    virtual void SetNativeSize() {}
    // Change notices kept for callers written against a retained UI; drawing is immediate.
    void SetAllDirty() {}
    void SetVerticesDirty() {}

    // A tint over `color` set by selectables (pressed, disabled) and toggles (their mark).
    Color tintColor() const { return tint_; }
    void tintColor(Color c) { tint_ = c; }

    // Adds this graphic's items to a canvas draw. `pixelScale` is target pixels per rect unit.
    virtual void Draw(DrawList& list, float groupAlpha, float pixelScale, UIMesh& scratch) const;

protected:
    friend class Canvas;
    // Maps the local mesh through the transform into the view's space and submits it.
    void SubmitMesh(DrawList& list, Texture* texture, UIMesh& mesh, float groupAlpha) const;
    mutable int depth_ = -1;
    Color tint_ = Color::white();
};

}  // namespace engine
