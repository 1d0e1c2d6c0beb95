#include "game/foundation/ScreenUtils.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

float ScreenUtils::GetRateMutiply() {
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) / 1.7777778f;
}

engine::Vector2 ScreenUtils::ConvertWorldToScreenPoint(const engine::RectTransform& parentRect, engine::Vector3 pos,
                                                       const engine::Camera* camera) {
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, pos);
    const engine::Camera* uiCamera = camera;
    if (auto* canvas = parentRect.GetComponentInParent<engine::Canvas>(true)) {
        auto* root = canvas->rootCanvas();
        uiCamera = (root ? root : canvas)->eventCamera();
    }
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRect, screen, uiCamera, local);
    return local;
}

engine::Vector2 ScreenUtils::GetRectSizeDelta(const engine::RectTransform& rectTransform) {
    const engine::Vector2 span = rectTransform.anchorMax() - rectTransform.anchorMin();
    return {span.x * static_cast<float>(engine::Screen::width()), span.y * static_cast<float>(engine::Screen::height())};
}
