/*
 * Turns a screen size or its DPI into one canvas scale factor, using only the scaler's own fields;
 * the canvas applies the result.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // Returning 1 here keeps zero sizes out of the divisions and the logarithms below.
            if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
            float wr = screen.x / referenceResolution.x;
            float hr = screen.y / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::Expand: return std::min(wr, hr);
                case ScreenMatchMode::Shrink: return std::max(wr, hr);
                case ScreenMatchMode::MatchWidthOrHeight:
                default: {
                    float m = Mathf::Clamp01(matchWidthOrHeight);
                    // With reference 1080 by 1920, a 2160 by 1920 screen has ratios 2 and 1. Their
                    // logs are 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
                    float logScale = Mathf::LerpUnclamped(std::log2(wr), std::log2(hr), m);
                    return std::exp2(logScale);
                }
            }
        }
        case ScaleMode::ConstantPhysicalSize: {
            float d = dpi > 0 ? dpi : fallbackScreenDPI;
            float target = 1;
            switch (physicalUnit) {
                case Unit::Centimeters: target = 2.54f; break;
                case Unit::Millimeters: target = 25.4f; break;
                case Unit::Inches: target = 1; break;
                case Unit::Points: target = 72; break;
                case Unit::Picas: target = 6; break;
            }
            // Pixels per chosen unit: 96 DPI in points is 96 / 72 = 1.33.
            return d / target;
        }
    }
    return 1;
}

}  // namespace engine
