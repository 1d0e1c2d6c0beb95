#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// The end-of-chapter photo: renders the capture camera once into a square texture, shows it in a
// frame, and files the frame up into the diary while it shrinks and rocks. Driven by the bus
// events OnCapture, MoveCapture and OffCapture.
class ScreenShotController : public engine::Behaviour {
public:
    static constexpr int kPhotoSize = 1024;
    static constexpr float kFrameScale = 2.109375f;  // with the photo at 0.5 inside: screen-wide

    engine::Ref<engine::Camera> captureCamera;  // its object is inactive except during a capture
    engine::RenderTexturePtr renderTexture;
    engine::Ref<engine::SpriteRenderer> sp;      // shows the photo
    engine::Ref<engine::Transform> maskSp;      // the frame that carries `sp`

    void OnCaptureHandler();
    void MoveCaptureHandler();
    void OffCaptureHandler();
    void Capture();
    // Clears the photo (releasing it), kills the frame's motion and puts the frame back at the
    // origin at full size, shown or hidden.
    void SetupDefault(bool isActive);
    void SetUpCamera(float size, float x, float y, float z);

protected:
    void Awake() override;
    void OnDestroy() override;
};
