#include "game/foundation/FlashScene.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/foundation/DDOL.h"
#include "game/foundation/LoadSceneManager.h"
#include "game/foundation/LoadSceneSettings.h"
#include "game/foundation/LoadSource.h"
#include "game/foundation/Master.h"
#include "game/foundation/TweenMaster.h"

namespace Okv::Common {

FlashScene* FlashScene::Instance() {
    Setup();
    return _instance.get();
}

void FlashScene::Setup() {
    if (_instance) return;
    auto* prefab = LoadSource::LoadObject<engine::Prefab>(TemplateName);
    if (!prefab) {
        engine::Log::ErrorF("The flash curtain cannot be set up: the template '{}' is missing.", TemplateName);
        return;
    }
    engine::GameObject& go = engine::Instantiate(*prefab, &DDOL::Instance().transform());
    _instance = go.GetComponent<FlashScene>();
    if (!_instance) {
        engine::Log::ErrorF("The template '{}' has no FlashScene component.", TemplateName);
        engine::Object::Destroy(&go);
        return;
    }
    FlashScene& flash = *_instance;
    flash.SetupCanvas();
    flash.ShowImage(false);
    Master::ChangeAlpha(flash.image.get(), 0);
    LoadSceneManager::OnLoadSceneDone.AddUnique(
        engine::Delegate<void(std::string)>(&flash, &FlashScene::OnLoadSceneDone));
}

void FlashScene::SetupCanvas() {
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) {
        engine::Log::ErrorF("The flash curtain '{}' has no canvas.", gameObject().name);
        return;
    }
    canvas->worldCamera = engine::Camera::main();
    if (auto* settings = LoadSource::LoadObject<LoadSceneSettings>(LoadSceneSettings::AssetName)) {
        canvas->sortingLayerName(settings->Layer());
        canvas->sortingOrder = settings->OrderInLayer();
    } else {
        engine::Log::ErrorF("The asset '{}' is missing: the flash curtain keeps its canvas's own sorting.",
                            LoadSceneSettings::AssetName);
    }
}

void FlashScene::OnLoadSceneDone(std::string) {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->worldCamera = engine::Camera::main();
}

void FlashScene::ShowImage(bool show) {
    if (image) image->enabled = show;
}

void FlashScene::PlayFlash(float time, engine::Action onFadeIn, engine::Action onComplete) {
    if (!image) {
        engine::Log::Error("FlashScene.PlayFlash: the curtain has no image.");
        return;
    }
    ShowImage(true);
    TweenMaster::TweenChangeAlphaImage(image.get(), 0.f, 1.f, time)
        .SetEase(engine::Ease::OutSine)
        .OnComplete(this, [this, time, onFadeIn, onComplete] { FadedIn(time, onFadeIn, onComplete); });
}

// The callbacks run at a callback boundary: a throwing one is logged and the curtain still fades
// out and hides, so a fault in the caller's swap never leaves the screen covered.
void FlashScene::FadedIn(float time, engine::Action onFadeIn, engine::Action onComplete) {
    if (onFadeIn) onFadeIn.SafeInvoke();
    if (!image) return;
    TweenMaster::TweenChangeAlphaImage(image.get(), 1.f, 0.f, time)
        .SetEase(engine::Ease::InSine)
        .OnComplete(this, [this, onComplete] { FadedOut(onComplete); });
}

void FlashScene::FadedOut(engine::Action onComplete) {
    if (onComplete) onComplete.SafeInvoke();
    OnLoadComplete.Invoke();
    ShowImage(false);
}

}  // namespace Okv::Common
