// The size of the edge banner, kept in the shared banner size that the safe areas read.
#include "engine/render/Screen.h"
#include "game/ads/AdsManager.h"

engine::Vector2 AdsManager::EdgeBannerSize() const {
    const AdmobBanner& slot = adaptiveBanner;
    if (slot.isShowing && slot.adLoaded && slot.bannerView)
        return {slot.bannerView->GetWidthInPixels(), slot.bannerView->GetHeightInPixels()};
    if (useApplovinBanner && BannerWanted() && !isShowingAppOpenAds && bannerHeight > 0)
        return {static_cast<float>(engine::Screen::width()), bannerHeight};
    return {0, 0};
}

void AdsManager::LateUpdate() {
    // Read every frame, as the banner's size follows the screen's; written only when it changed,
    // since every write is an event.
    if (!bannerSize.IsValueDefined()) return;
    engine::Vector2 size = EdgeBannerSize();
    engine::Vector2 last = bannerSize.Value();
    if (size.x != last.x || size.y != last.y) bannerSize.Value(size);
}
