#include "game/screens/ScreenShotController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Exceptions.h"
#include "game/presentation/TweenCustom.h"

using engine::Tweens;

namespace {
constexpr int kSortingShown = 7;
constexpr int kSortingFiled = 3;
constexpr float kMoveTime = 3;
const engine::Vector3 kDiaryPosition{0, 1.42f, 0};

template <class T>
T& Required(const engine::Ref<T>& ref, const char* field) {
    if (!ref) throw NullReferenceException(std::string("ScreenShotController.") + field + " is not set");
    return *ref;
}
}  // namespace

void ScreenShotController::Awake() {
    EventManager::RegisterEvent(GameEvents::OnCapture, engine::Delegate<void()>(this, &ScreenShotController::OnCaptureHandler));
    EventManager::RegisterEvent(GameEvents::OffCapture, engine::Delegate<void()>(this, &ScreenShotController::OffCaptureHandler));
    EventManager::RegisterEvent(GameEvents::MoveCapture, engine::Delegate<void()>(this, &ScreenShotController::MoveCaptureHandler));
    renderTexture = engine::RenderTexture::Create(kPhotoSize, kPhotoSize, 24, engine::TextureFormat::ARGB32);
    if (captureCamera) captureCamera->targetTexture = renderTexture;
}

void ScreenShotController::OnDestroy() {
    if (captureCamera) captureCamera->targetTexture = nullptr;
    if (renderTexture) renderTexture->Release();
    renderTexture.reset();
}

void ScreenShotController::OnCaptureHandler() {
    SetupDefault(true);
    Capture();
}

void ScreenShotController::OffCaptureHandler() { SetupDefault(false); }

void ScreenShotController::SetupDefault(bool isActive) {
    auto& renderer = Required(sp, "sp");
    auto& frame = Required(maskSp, "maskSp");
    // The sprite was the photo's only holder: clearing it frees the photo.
    renderer.sprite = nullptr;
    // A reset mid-motion stops the motion, so nothing moves or re-sorts the frame afterwards.
    Tweens::Kill(&frame);
    frame.localEulerAngles(engine::Vector3::zero());
    frame.gameObject().SetActive(isActive);
    frame.localScale(engine::Vector3::one() * kFrameScale);
    frame.localPosition(engine::Vector3::zero());
    renderer.sortingOrder = kSortingShown;
}

void ScreenShotController::Capture() {
    auto& camera = Required(captureCamera, "captureCamera");
    if (camera.targetTexture != renderTexture) camera.targetTexture = renderTexture;
    camera.gameObject().SetActive(true);
    camera.Render();
    camera.gameObject().SetActive(false);

    const int w = renderTexture->width(), h = renderTexture->height();
    auto photo = engine::Texture2D::Create(w, h);
    photo->name = "Photo";
    auto previous = engine::RenderTexture::active;
    engine::RenderTexture::active = renderTexture;
    photo->ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    photo->Apply();
    engine::RenderTexture::active = previous;
    Required(sp, "sp").sprite = engine::Sprite::Create(photo, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                                       {0.5f, 0.5f}, engine::Sprite::kDefaultPixelsPerUnit);
}

void ScreenShotController::MoveCaptureHandler() {
    engine::Transform* frame = &Required(maskSp, "maskSp");
    TweenCustom::Move(frame, kDiaryPosition, kMoveTime, engine::Ease::Linear);
    TweenCustom::Shake(frame, 0.3f, 3, 10);
    engine::Ref<engine::SpriteRenderer> renderer = sp;
    Tweens::Scale(frame, 1.f, kMoveTime).SetEase(engine::Ease::OutQuad).OnComplete(this, [renderer] {
        if (renderer) renderer->sortingOrder = kSortingFiled;
    });
}

void ScreenShotController::SetUpCamera(float size, float x, float y, float z) {
    auto& camera = Required(captureCamera, "captureCamera");
    camera.orthographicSize = size;
    camera.transform().localPosition({x, y, z});
}
