/*
 * Finds the usable cameras and converts points between screen, viewport and world space for an
 * orthographic view. Every conversion starts from pixelRect, the camera's area in pixels of its
 * target texture or the screen, and world distances are scaled by pixelsPerUnit. Only the camera's
 * position enters the maths, not its rotation. Cameras join the list in Graphics when enabled and
 * leave it when disabled, and the lookups read that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace engine {

// The first enabled camera with the tag wins; without one, the first enabled camera stands in, and
// null means there is none.
Camera* Camera::main() {
    Graphics* g = Graphics::Find();
    if (!g) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : g->cameras()) {
        if (!c || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (Graphics* g = Graphics::Find())
        for (Camera* c : g->cameras())
            if (c && !c->IsDestroyed() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    // Clamps the edges, not the width, so a part hanging outside is cut off: x = -0.25 with width
    // 1 leaves 0 to 0.75, which is 600 of 800 pixels.
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    float x1 = std::clamp(rect.xMax(), 0.f, 1.f), y1 = std::clamp(rect.yMax(), 0.f, 1.f);
    return Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

// orthographicSize is half the visible height: 600 pixels at size 5 give 60 pixels per unit. The
// tiny lower bound keeps a zero or negative size from reaching the division.
float Camera::pixelsPerUnit() const {
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return pixelRect().height / (2.f * size);
}

// Inverse of WorldToScreenPoint. In an 800-pixel-wide view at 60 pixels per unit, screen x 460
// lies 60 right of the middle, so 1 unit right of the camera. Input z is the offset from the
// camera's z.
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Rect r = pixelRect();
    float ppu = pixelsPerUnit();
    Vector3 p = transform().position();
    return {p.x + (s.x - (r.x + r.width * 0.5f)) / ppu, p.y + (s.y - (r.y + r.height * 0.5f)) / ppu, p.z + s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Rect r = pixelRect();
    float ppu = pixelsPerUnit();
    Vector3 p = transform().position();
    return {(w.x - p.x) * ppu + r.x + r.width * 0.5f, (w.y - p.y) * ppu + r.y + r.height * 0.5f, w.z - p.z};
}

// An area with no width or height gives 0 on that axis instead of dividing by zero.
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const { return ScreenToViewportPoint(WorldToScreenPoint(w)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }

void Camera::Render() { Graphics::Get().RenderCamera(*this); }

void Camera::OnEngineEnable() {
    if (registered_) return;
    Graphics::Get().AddCamera(*this);
    registered_ = true;
}

// Uses Find because Graphics may already be gone; the flag is cleared either way, so a later
// enable registers again.
void Camera::OnEngineDisable() {
    if (!registered_) return;
    if (Graphics* g = Graphics::Find()) g->RemoveCamera(*this);
    registered_ = false;
}

}  // namespace engine
