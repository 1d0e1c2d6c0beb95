#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "game/ads/NativeAdViewBanner.h"
#include "game/ads/NativeAdViewEngage.h"

namespace content {

// Drives the native ad demo as a game would: starts the networks, lays out the strip and wires
// the overlay's buttons.
class NativeAdsDemo : public engine::Behaviour {
public:
    engine::Ref<NativeAdViewBanner> banner;
    engine::Ref<NativeAdViewEngage> engage;
    engine::Ref<engine::Button> buttonShowEngage;
    float bannerY = 40;         // canvas units from the bottom
    float bannerHeight = 150;   // screen pixels at the reference height

protected:
    void Start() override;

private:
    void ShowEngage();
};

}  // namespace content
