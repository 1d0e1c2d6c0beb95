#include "content/ui_kit/UiKitContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LoadSceneManager.h"

namespace content {

void RegisterUiKit() {
    using Okv::Common::LoadSceneManager;
    // "Load scene settings" comes with the foundation's content; no loading animation ships
    // with the game, so the loader loads in its default mode only.

    engine::Resources::RegisterTemplate(LoadSceneManager::TemplateName, [](engine::Transform* parent) -> engine::GameObject& {
        auto& go = engine::GameObject::Create<engine::RectTransform>(LoadSceneManager::TemplateName, parent);
        auto& canvas = go.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas.planeDistance = 10;
        go.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0;
        go.AddComponent<LoadSceneManager>();
        return go;
    });
}

}  // namespace content
