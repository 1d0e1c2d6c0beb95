#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"  // Vector4

namespace engine {

// Clips the graphics below it to its rect (as an axis-aligned box on the screen or in the
// world), for drawing and for pointer hits alike. Masks inside masks clip to both.
class RectMask2D : public Behaviour {
public:
    Vector4 padding{};  // left, bottom, right, top: shrinks the clip area

    // The clip area in the canvas's view space: screen pixels for overlay canvases, world xy
    // for the others.
    Rect canvasRect() const;
};

}  // namespace engine
