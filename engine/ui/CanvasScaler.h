#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// Sets its canvas's scale factor from the screen: with ScaleWithScreenSize, a screen of the
// reference resolution gets 1 and other screens scale between matching the width (0) and the
// height (1), averaged on a log scale so that doubling one side and halving the other cancel out.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 width, 1 height
    float scaleFactor = 1;         // ConstantPixelSize
    float referencePixelsPerUnit = 100;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;
    float dynamicPixelsPerUnit = 1;

    // The canvas scale factor for a screen of `screenSize` pixels at `dpi` (0: unknown).
    float ScaleFactorFor(Vector2 screenSize, float dpi = 0) const;
};

}  // namespace engine
