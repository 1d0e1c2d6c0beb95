#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/adkit/LoadingView.h"
#include "game/ads/InterAdCloseReason.h"

// The ad kit's demo host: sets the ad manager up the way a game would and offers a button per
// ad request. It never starts the analytics manager itself.
class GameFlow : public engine::Behaviour {
public:
    engine::Ref<LoadingView> loadingView;
    engine::Ref<engine::GameObject> scroll1;
    engine::Ref<engine::GameObject> scroll2;

    void ShowInterAds();
    void ShowRewardAds();
    void ShowCollapsibleBannerAds();
    void ShowBanner();
    void HideBanner();
    void ToggleScroll1();
    void ToggleScroll2();

    void OnFirebaseReady();
    void OnRemoteConfigFetched(bool succeeded);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBannerVisibilityUpdated(int) {}
    void OnAdsRevenueRecorded(std::string mediation, std::string placement, std::string adUnitId, std::string network,
                              std::string format, double revenue, std::string currency);
    void OnAppOpenAdReadyToShow(std::string placement);
    void OnAppOpenAdReadyToShowNothing(std::string) {}
    void OnAppOpenAdClosed(std::string placement);
    void OnRewardedNotReady() {}
    void OnInterClosed(InterAdCloseReason reason);
    void OnRewardSucceeded();
    bool subscribed_ = false;
};
