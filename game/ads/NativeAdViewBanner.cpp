#include "game/ads/NativeAdViewBanner.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/Screen.h"

void NativeAdViewBanner::Initiate(float screenY, float height) {
    if (!rectTransform) {
        engine::Log::Error("NativeAdViewBanner has no rect transform: no views are laid out.");
        return;
    }
    float screenHeight = static_cast<float>(engine::Screen::height());
    engine::Rect own = rectTransform->rect();
    engine::Log::Warning("native banner height: " + engine::ToText(height));
    engine::Log::Warning("native banner rect: " + engine::ToText(own.width) + " x " + engine::ToText(own.height));
    engine::Log::Warning("native banner height / screen: " + engine::ToText(own.height / screenHeight));

    rectTransform->anchoredPosition({0, screenY});
    float h = screenHeight > 0 ? own.height / screenHeight * height : 0;
    float width = own.width;
    rectTransform->sizeDelta({width, h});
    if (keys.empty()) return;
    if (!viewTemplate) {
        engine::Log::Error("NativeAdViewBanner has no view template: no views are laid out.");
        return;
    }

    views_.clear();
    float n = static_cast<float>(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        NativeAdView* view = nullptr;
        {
            // The key and placement are in place before the view wakes and starts loading.
            engine::BuildScope scope;
            auto& go = engine::Instantiate(*viewTemplate, &rectTransform->transform());
            view = go.GetComponent<NativeAdView>();
            if (!view) {
                engine::Log::Error("The native view template has no NativeAdView.");
                engine::Object::Destroy(&go);
                continue;
            }
            view->placement = position;
            view->key = keys[i];
            view->loadDelayTime = 5.f * static_cast<float>(i);
        }
        views_.emplace_back(view);
        auto* rect = dynamic_cast<engine::RectTransform*>(&view->gameObject().transform());
        if (rect) {
            rect->anchorMin({0, 0.5f});
            rect->anchorMax({0, 0.5f});
            rect->pivot({0, 0.5f});
            rect->sizeDelta({width / n, h});
            rect->anchoredPosition({width / n * static_cast<float>(i), 0});
        }
        if (auto* icon = view->iconImage.get()) {
            auto* iconRect = icon->rectTransform();
            iconRect->sizeDelta({0.92f * h, 0.92f * h});
            iconRect->anchoredPosition({0.5f * h, -0.5f * h});
        }
        if (auto* headline = view->headlineText.get()) {
            auto* headlineRect = headline->rectTransform();
            engine::Vector2 offsetMin = headlineRect->offsetMin();
            headlineRect->offsetMin({h, offsetMin.y});
        }
    }
}

void NativeAdViewBanner::Show() { gameObject().SetActive(true); }
void NativeAdViewBanner::Hide() { gameObject().SetActive(false); }
