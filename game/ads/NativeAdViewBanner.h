#pragma once
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/NativeAdView.h"
#include "game/foundation/SGTMB.h"

// A strip of native views side by side, one per config key.
class NativeAdViewBanner : public SGTMB<NativeAdViewBanner> {
public:
    std::string position = "banner";  // the views' placement
    engine::Ref<engine::Prefab> viewTemplate;
    std::vector<std::string> keys;
    engine::Ref<engine::RectTransform> rectTransform;

    // Puts the strip at `screenY`, `height` of the screen's height tall, and lays out one view
    // per key in it.
    void Initiate(float screenY, float height);
    void Show();
    void Hide();

    const std::vector<engine::Ref<NativeAdView>>& views() const { return views_; }

private:
    std::vector<engine::Ref<NativeAdView>> views_;
};
