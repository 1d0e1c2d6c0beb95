#include "game/ads/MrecProxyImage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ads/AdsManager.h"
#include "services/max/MaxSdk.h"

namespace {
constexpr float kMrecWidthDp = 300, kMrecHeightDp = 250;
}

void MrecProxyImage::Awake() {
    image = gameObject().GetComponent<engine::Image>();
    rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (canvas) canvasRectTransform = dynamic_cast<engine::RectTransform*>(&canvas->transform());
    if (image) image->color = engine::Color(0, 0, 0, 0);
}

void MrecProxyImage::OnEnable() {
    AdsManager::Instance()->ShowMrec();
    PlaceMrec();
}

void MrecProxyImage::OnDisable() { AdsManager::Instance()->HideMrec(); }

void MrecProxyImage::PlaceMrec() {
    if (!rectTransform || !canvasRectTransform) {
        engine::Log::Error("MrecProxyImage needs its rect transform and its canvas to place the MREC.");
        return;
    }
    float d = services::MaxSdk::GetDeviceScreenDensity();
    float mw = kMrecWidthDp * d, mh = kMrecHeightDp * d;
    float canvasWidth = canvasRectTransform->rect().width;
    if (canvasWidth <= 0 || mw <= 0 || mh <= 0) return;
    float k = static_cast<float>(engine::Screen::width()) / canvasWidth;
    engine::Rect r = rectTransform->rect();
    engine::Vector3 scale = rectTransform->localScale();
    float w = k * r.width * scale.x, h = k * r.height * scale.y;
    engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera.get(), rectTransform->position());
    engine::Vector2 pivot = rectTransform->pivot();
    float cx = p.x + w * (0.5f - pivot.x), cy = p.y + h * (0.5f - pivot.y);
    float left = cx - mw / 2;
    float top = static_cast<float>(engine::Screen::height()) - (cy + mh / 2);
    AdsManager* manager = AdsManager::Instance();
    manager->UpdateMrecPositionAndSize(mw, mh, left, top);
    manager->UpdateMrecScale(std::min(w / mw, h / mh));
}
