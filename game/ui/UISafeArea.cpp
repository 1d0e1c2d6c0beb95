#include "game/ui/UISafeArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/Camera.h"

namespace Tolvo::UI {

void UISafeArea::Awake() {
    _panel = dynamic_cast<engine::RectTransform*>(&transform());
    if (!_panel) {
        engine::Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject().name);
        engine::Object::Destroy(&gameObject());
        return;
    }
    Refresh();
}

void UISafeArea::Start() {
    if (bannerTop || bannerBottom) _currentBannerSize = bannerSize.Value();
}

void UISafeArea::Update() {
    if (_panel) Refresh();
}

void UISafeArea::OnBannerSizeChanged() {
    if (bannerTop || bannerBottom) _currentBannerSize = bannerSize.Value();
}

bool UISafeArea::ViewportHeightOf(engine::Transform* t, float& out) const {
    engine::Camera* cam = engine::Camera::main();
    if (!t || !cam) {
        engine::Log::ErrorF("UISafeArea on '{}' cannot align to a world-space object without {}.", gameObject().name,
                            t ? "a main camera" : "the object");
        return false;
    }
    out = cam->WorldToViewportPoint(t->position()).y;
    return true;
}

void UISafeArea::AlignToWorldSpaceTopTrans(engine::Transform* t) {
    float y = 0;
    if (ViewportHeightOf(t, y)) _currentWorldSpaceTopSize = y;
}

void UISafeArea::AlignToWorldSpaceBottomTrans(engine::Transform* t) {
    float y = 0;
    if (ViewportHeightOf(t, y)) _currentWorldSpaceBottomSize = y;
}

engine::Rect UISafeArea::GetSafeArea() const {
    engine::Rect area = engine::Screen::safeArea();
    if (engine::Application::isEditor() && Sim != SimDevice::None) {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const int o = w < h ? 0 : 1;
        engine::Rect nsa;
        switch (Sim) {
            case SimDevice::iPhoneX: nsa = NSA_iPhoneX[o]; break;
            case SimDevice::iPhoneXsMax: nsa = NSA_iPhoneXsMax[o]; break;
            case SimDevice::Pixel3XL_LSL: nsa = NSA_Pixel3XL_LSL[o]; break;
            case SimDevice::Pixel3XL_LSR: nsa = NSA_Pixel3XL_LSR[o]; break;
            case SimDevice::None: break;
        }
        area = engine::Rect(w * nsa.x, h * nsa.y, w * nsa.width, h * nsa.height);
    }
    return area;
}

void UISafeArea::Refresh() {
    const engine::Rect safe = GetSafeArea();
    bool apply = false;
    const int sw = engine::Screen::width();
    const int sh = engine::Screen::height();
    const auto orientation = engine::Screen::orientation();
    if (safe != _lastSafeArea || sw != _lastScreenSize[0] || sh != _lastScreenSize[1] || orientation != _lastOrientation) {
        _lastScreenSize[0] = sw;
        _lastScreenSize[1] = sh;
        _lastOrientation = orientation;
        apply = true;
    }
    if (bannerTop || bannerBottom) {
        if (std::fabs(_currentBannerSize.x - _lastBannerSize.x) > 0.01f ||
            std::fabs(_currentBannerSize.y - _lastBannerSize.y) > 0.01f) {
            _lastBannerSize = _currentBannerSize;
            apply = true;
        }
    }
    if (std::fabs(_lastWorldSpaceTopSize - _currentWorldSpaceTopSize) > 0.01f) {
        _lastWorldSpaceTopSize = _currentWorldSpaceTopSize;
        apply = true;
    }
    if (std::fabs(_lastWorldSpaceBottomSize - _currentWorldSpaceBottomSize) > 0.01f) {
        _lastWorldSpaceBottomSize = _currentWorldSpaceBottomSize;
        apply = true;
    }
    if (apply) ApplySafeArea(safe);
}

void UISafeArea::ApplySafeArea(engine::Rect r) {
    _lastSafeArea = r;
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    if (!conformX) {
        r.x = 0;
        r.width = sw;
    }
    if (!conformY) {
        r.y = 0;
        r.height = sh;
    }
    if (sw >= 1 && sh >= 1) {
        float bottom = r.y;
        if (bannerBottom) bottom = std::max(r.y, _lastBannerSize.y);
        float top = r.y + r.height;
        if (bannerTop) top = std::min(top, sh - _lastBannerSize.y);
        const engine::Vector2 anchorMin{r.x / sw, std::max(bottom / sh, _lastWorldSpaceBottomSize)};
        const engine::Vector2 anchorMax{(r.x + r.width) / sw, std::min(top / sh, _lastWorldSpaceTopSize)};
        if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0) {
            _panel->anchorMin(anchorMin);
            _panel->anchorMax(anchorMax);
        }
    }
    if (logging)
        engine::Log::InfoF("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}", gameObject().name,
                           engine::ToText(r.x), engine::ToText(r.y), engine::ToText(r.width), engine::ToText(r.height),
                           engine::Screen::width(), engine::Screen::height());
}

}  // namespace Tolvo::UI
