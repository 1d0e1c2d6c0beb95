#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// An orthographic camera looking along +z from its transform's position. `orthographicSize` is
// half the visible height in world units (9.6 shows 1920 pixels of 100-per-unit art). Screen
// points are pixels of the game area (or of the target texture) from the bottom-left; viewport
// points run 0..1. Enabled cameras draw every frame, lowest depth first; a camera with a target
// texture draws into it instead of the screen.
class Camera : public Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 9.6f;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    int cullingMask = -1;
    float depth = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Rect rect{0, 0, 1, 1};  // normalised viewport on its target
    RenderTexturePtr targetTexture;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    float aspect() const;
    // Target pixels per world unit.
    float pixelsPerUnit() const;

    // Screen (x, y in pixels, z = world distance in front of the camera) to world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World to screen (z = distance in front of the camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Draws once now into the target texture (or the screen without one), whether or not the
    // camera is enabled.
    void Render();

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    bool registered_ = false;
};

}  // namespace engine
