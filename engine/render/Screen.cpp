#include "engine/render/Screen.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"

namespace engine {
namespace {
std::optional<Rect> safeAreaOverride;
float dpiValue = 160.f;  // off-screen, or when the display does not say
bool dpiSet = false;

// Overrides belong to the engine that set them; the next engine (the next test) starts clean.
void ResetOverrides() {
    safeAreaOverride.reset();
    dpiValue = 160.f;
    dpiSet = false;
}

void ResetWithEngine() {
    if (Engine::Exists()) Engine::Get().onShutdown.AddUnique(Delegate<void()>(&ResetOverrides));
}
}  // namespace

int Screen::width() {
    if (Graphics* g = Graphics::Find()) return g->screenWidth();
    return Engine::Exists() ? Engine::Get().config().width : 540;
}

int Screen::height() {
    if (Graphics* g = Graphics::Find()) return g->screenHeight();
    return Engine::Exists() ? Engine::Get().config().height : 960;
}

float Screen::dpi() {
    if (dpiSet) return dpiValue;
    if (Graphics* g = Graphics::Find())
        if (SDL_Window* w = g->window()) {
            float ddpi = 0;
            int display = SDL_GetWindowDisplayIndex(w);
            if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
        }
    return dpiValue;
}

void Screen::SetDpi(float dpi) {
    dpiValue = dpi;
    dpiSet = true;
    ResetWithEngine();
}

ScreenOrientation Screen::orientation() {
    return width() > height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

Rect Screen::safeArea() {
    if (safeAreaOverride) return *safeAreaOverride;
    return Rect(0, 0, static_cast<float>(width()), static_cast<float>(height()));
}

void Screen::SetSafeArea(const Rect* area) {
    if (area) safeAreaOverride = *area;
    else safeAreaOverride.reset();
    ResetWithEngine();
}

}  // namespace engine
