/*
 * Starts the ad manager first, then sets up the strip and the overlay, and opens the overlay on a
 * button press; unset references are skipped.
 */
#include "content/ads/NativeAdsDemo.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "game/ads/AdsManager.h"

namespace content {

void NativeAdsDemo::Start() {
    AdsManager::Instance()->Initialize();
    // Scales the height from the 1920 reference to real pixels: 150 on a screen 2400 high becomes
    // 187.5. bannerY is passed on unscaled.
    if (banner) banner->Initiate(bannerY, bannerHeight * static_cast<float>(engine::Screen::height()) / 1920.f);
    if (engage) engage->Initiate();
    if (buttonShowEngage) buttonShowEngage->onClick.AddListener(engine::Action(this, &NativeAdsDemo::ShowEngage));
}

void NativeAdsDemo::ShowEngage() {
    if (engage) engage->Show(engine::Action(this, [] { engine::Log::Info("engage ads closed"); }));
}

}  // namespace content
