#include "game/adkit/AppLovinAds.h"

namespace Tolvo::Ad::AppLovin {

void AppLovinAdRewardedVideo::Init(const std::string& adUnitId) {
    if (Off()) return;
    if (!adUnitId.empty() && !reward_) {
        engine::Ref<AppLovinAdRewardedVideo> self(this);
        reward_ = engine::Delegate<void(std::string, services::MaxReward, Info)>(
            this, [self](std::string unit, services::MaxReward reward, Info info) {
                engine::MainThread::Post([self, unit, reward, info] {
                    if (auto* s = self.get()) s->OnReward(unit, reward, info);
                });
            });
        services::MaxSdkCallbacks::Rewarded.OnAdReceivedRewardEvent.Add(reward_);
    }
    AppLovinFullScreen<TAdRewardedVideo>::Init(adUnitId);
}

void AppLovinAdRewardedVideo::Show(const std::string& placement, AdResultCallback onShowed,
                                   AdResultCallback onReceivedReward) {
    // The reward callback belongs to a show that goes ahead only.
    if (IsReady()) _actionReceivedReward = std::move(onReceivedReward);
    ShowFullScreen(placement, std::move(onShowed));
}

void AppLovinAdRewardedVideo::OnReward(std::string unit, services::MaxReward, Info info) {
    if (!Mine(unit)) return;
    AdResult result = MakeResult(AdResultType::Success);
    result.placement = _placement;
    result.networkName = info.networkName;
    FinishReward(result);
}

void AppLovinAdRewardedVideo::OnDestroy() {
    if (reward_) services::MaxSdkCallbacks::Rewarded.OnAdReceivedRewardEvent.Remove(reward_);
    AppLovinFullScreen<TAdRewardedVideo>::OnDestroy();
}

void AdvertiserAppLovin::Init() {
    if (adDisabled.Value()) {
        actionInitCompleted.Invoke();
        return;
    }
    if (!initialized_) {
        engine::Ref<AdvertiserAppLovin> self(this);
        initialized_ = engine::Delegate<void(services::MaxSdkConfiguration)>(this, [self](services::MaxSdkConfiguration) {
            engine::MainThread::Post([self] {
                if (auto* s = self.get()) s->actionInitCompleted.Invoke();
            });
        });
        services::MaxSdkCallbacks::OnSdkInitializedEvent.Add(initialized_);
    }
    services::MaxSdk::InitializeSdk();
}

void AdvertiserAppLovin::InitAds(TAdAppOpen* selectedAppOpen, TAdInter* selectedInterstitial, TAdBanner* selectedBanner,
                                 TAdBanner*, TAdMREC* selectedMRec, TAdRewardedVideo* selectedRewardedVideo) {
    SOAdConfig* c = config();
    if (!c) {
        engine::Log::Error("AdvertiserAppLovin: no android config is set; its ads stay off.");
        return;
    }
    if (appOpen && appOpen.get() == selectedAppOpen) appOpen->Init(c->appOpenId);
    if (interstitial && interstitial.get() == selectedInterstitial) interstitial->Init(c->interstitialId);
    if (banner && banner.get() == selectedBanner) banner->Init(c->bannerId);
    if (MRec && MRec.get() == selectedMRec) MRec->Init(c->mrecId);
    if (rewardedVideo && rewardedVideo.get() == selectedRewardedVideo) rewardedVideo->Init(c->rewardedAdId);
}

void AdvertiserAppLovin::OnDestroy() {
    if (initialized_) services::MaxSdkCallbacks::OnSdkInitializedEvent.Remove(initialized_);
}

}  // namespace Tolvo::Ad::AppLovin
