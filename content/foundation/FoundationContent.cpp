#include "content/foundation/FoundationContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/FlashScene.h"
#include "game/foundation/LoadSceneSettings.h"
#include "game/foundation/TweenMaster.h"

namespace content {
namespace {

// Above every other canvas and sprite of the game.
constexpr int kCurtainOrder = 1000;

// A canvas holding one full-screen white image; the curtain starts hidden.
engine::GameObject& BuildFlashScene(engine::Transform* parent) {
    auto& root = engine::GameObject::Create<engine::RectTransform>("Flash scene", parent);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.planeDistance = 10;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};

    auto& imageObject = engine::GameObject::Create<engine::RectTransform>("Image", &root.transform());
    auto& rect = static_cast<engine::RectTransform&>(imageObject.transform());
    rect.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& image = imageObject.AddComponent<engine::Image>();
    image.color = engine::Color(1, 1, 1, 0);

    auto& flash = root.AddComponent<Okv::Common::FlashScene>();
    flash.image = &image;
    return root;
}

}  // namespace

void RegisterFoundation() {
    engine::Resources::RegisterTemplate(Okv::Common::FlashScene::TemplateName, BuildFlashScene);
    engine::Resources::RegisterAsset<Okv::Common::LoadSceneSettings>(
        Okv::Common::LoadSceneSettings::AssetName, [](Okv::Common::LoadSceneSettings& s) {
            s.layer = "Default";
            s.orderInLayer = kCurtainOrder;
        });
    engine::Resources::RegisterAsset<Okv::Common::TweenMaster>(Okv::Common::TweenMaster::AssetName);
}

}  // namespace content
