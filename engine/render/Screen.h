#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The game area: its size in pixels (the letterboxed area of the window, or the off-screen
// surface), the safe area inside it (origin bottom-left), dpi and orientation.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static ScreenOrientation orientation();
    // The whole game area unless set (device simulation, tests).
    static Rect safeArea();
    static void SetSafeArea(const Rect* area);  // null: whole screen again
    static void SetDpi(float dpi);
};

}  // namespace engine
