#include "engine/render/Platform.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"

namespace engine {
namespace {
bool quitSent = false;
}

void Platform::InjectEvent(const SDL_Event& e) {
    if (Graphics* g = Graphics::Find()) {
        g->HandleEvent(e);
        return;
    }
    if (e.type == SDL_QUIT) {
        NotifyQuitOnce();
        if (Engine::Exists()) Engine::Get().RequestQuit();
    }
    onSdlEvent.Invoke(e);
}

Vector2 Platform::WindowToScreen(float wx, float wy) {
    Graphics* g = Graphics::Find();
    if (!g) return {wx, static_cast<float>(Engine::Exists() ? Engine::Get().config().height : 960) - wy};
    float sx = 1, sy = 1;
    if (SDL_Window* w = g->window()) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GetWindowSizeInPixels(w, &ow, &oh);  // the renderer's output may be the scaled screen
        if (ww > 0 && wh > 0) sx = static_cast<float>(ow) / ww, sy = static_cast<float>(oh) / wh;
    }
    Rect a = g->gameArea();
    float px = wx * sx - a.x, py = wy * sy - a.y;
    // The game area may show a screen of another size (scaled to fit the display).
    float kx = a.width > 0 ? static_cast<float>(g->screenWidth()) / a.width : 1;
    float ky = a.height > 0 ? static_cast<float>(g->screenHeight()) / a.height : 1;
    return {px * kx, (a.height - py) * ky};
}

Vector2 Platform::NormalizedToScreen(float nx, float ny) {
    Graphics* g = Graphics::Find();
    if (!g || !g->window()) {
        float w = static_cast<float>(g ? g->screenWidth() : 540), h = static_cast<float>(g ? g->screenHeight() : 960);
        return {nx * w, h - ny * h};
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(g->window(), &ww, &wh);
    return WindowToScreen(nx * ww, ny * wh);
}

bool Platform::hasWindow() {
    Graphics* g = Graphics::Find();
    return g && g->window();
}

void Platform::NotifyQuitOnce() {
    if (quitSent) return;
    quitSent = true;
    Application::NotifyQuit();
}

bool Platform::quitNotified() { return quitSent; }
void Platform::ResetQuitNotice() { quitSent = false; }

}  // namespace engine
