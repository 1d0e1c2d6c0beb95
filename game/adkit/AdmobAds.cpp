#include "game/adkit/AdmobAds.h"

namespace Tolvo::Ad::Admob {

void AdmobAdRewardedVideo::Show(const std::string& placement, AdResultCallback onShowed,
                                AdResultCallback onReceivedReward) {
    // The reward callback belongs to a show that goes ahead only.
    if (IsReady()) _actionReceivedReward = std::move(onReceivedReward);
    ShowFullScreen(placement, std::move(onShowed));
}

void AdmobAdRewardedVideo::SdkShow(services::RewardedAd& ad) {
    engine::Ref<AdmobFullScreen> self(this);
    ad.Show(engine::Delegate<void(services::Reward)>(this, [self](services::Reward) {
        Later(self, [](AdmobFullScreen& base) {
            auto& s = static_cast<AdmobAdRewardedVideo&>(base);
            AdResult result = s.MakeResult(AdResultType::Success);
            result.placement = s._placement;
            result.networkName = "AdMob";
            s.FinishReward(result);
        });
    }));
}

void AdvertiserAdmob::Init() {
    if (adDisabled.Value()) {
        actionInitCompleted.Invoke();
        return;
    }
    engine::Ref<AdvertiserAdmob> self(this);
    services::MobileAds::Initialize(
        engine::Delegate<void(services::InitializationStatus)>(this, [self](services::InitializationStatus) {
            services::MobileAds::RunOnMainThread([self] {
                if (auto* s = self.get()) s->actionInitCompleted.Invoke();
            });
        }));
}

void AdvertiserAdmob::InitAds(TAdAppOpen* selectedAppOpen, TAdInter* selectedInterstitial, TAdBanner* selectedBanner,
                              TAdBanner* selectedCollapsibleBanner, TAdMREC*, TAdRewardedVideo* selectedRewardedVideo) {
    SOAdConfig* c = config();
    if (!c) {
        engine::Log::Error("AdvertiserAdmob: no android config is set; its ads stay off.");
        return;
    }
    if (appOpen && appOpen.get() == selectedAppOpen) appOpen->Init(c->appOpenId);
    if (interstitial && interstitial.get() == selectedInterstitial) interstitial->Init(c->interstitialId);
    if (banner && banner.get() == selectedBanner) banner->Init(c->bannerId);
    if (collapsibleBanner && collapsibleBanner.get() == selectedCollapsibleBanner)
        collapsibleBanner->Init(c->collapsibleBannerId);
    if (rewardedVideo && rewardedVideo.get() == selectedRewardedVideo) rewardedVideo->Init(c->rewardedAdId);
}

}  // namespace Tolvo::Ad::Admob
