#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/adkit/TAd.h"
#include "game/adkit/TAdvertiser.h"
#include "services/admob/MobileAds.h"

namespace Tolvo::Ad::Admob {

// The full-screen flow over one of the SDK's ad kinds. Every SDK answer is handed to the main
// thread and acts on the next frame; answers to a load that a newer load replaced are dropped.
template <class Base, class AdT>
class AdmobFullScreen : public Base {
public:
    AdvertiserType _advertiserType() const override { return AdvertiserType::Admob; }

    void Init(const std::string& adUnitId) override {
        if (Off()) return;
        this->_adUnitId = adUnitId;
        if (!adUnitId.empty()) Load();
    }
    void Load() override {
        DropAd();
        const unsigned generation = ++generation_;
        engine::Ref<AdmobFullScreen> self(this);
        AdT::Load(this->_adUnitId, Request(),
                  typename AdT::LoadCallback(this, [self, generation](std::shared_ptr<AdT> ad, std::optional<services::LoadAdError> error) {
                      services::MobileAds::RunOnMainThread([self, generation, ad, error] {
                          auto* s = self.get();
                          if (!s || generation != s->generation_) return;
                          s->OnLoadAnswer(ad, error);
                      });
                  }));
    }
    bool IsReady() const override { return !Off() && ad_ && ad_->CanShowAd() && this->_blockCount <= 0; }
    void OnAdRemoved() override {}

protected:
    virtual services::AdRequest Request() const { return services::AdRequest::AdManagerRequest(); }
    virtual void SdkShow(AdT& ad) = 0;
    bool Off() const { return this->adDisabled.Value() || this->adRemoved.Value(); }

    // A refused show answers the request's own callback and leaves a pending one in place.
    void ShowFullScreen(const std::string& placement, AdResultCallback onShowed) {
        if (!IsReady()) {
            AdResult result = this->MakeResult(AdResultType::Unavailable);
            result.placement = placement;
            this->RaiseResult(this->eventShowResult, result, "show");
            if (onShowed) onShowed(result);
            return;
        }
        this->_actionShowed = std::move(onShowed);
        this->BeginShow(placement);
        SdkShow(*ad_);
    }
    void OnDestroy() override { DropAd(); }

    // Runs `f` on the main thread on the next frame, while the ad lives. The handle is made on
    // the main thread, never on the SDK's.
    template <class F>
    static void Later(const engine::Ref<AdmobFullScreen>& self, F f) {
        services::MobileAds::RunOnMainThread([self, f] {
            if (auto* s = self.get()) f(*s);
        });
    }

    std::shared_ptr<AdT> ad_;

private:
    void DropAd() {
        if (ad_) ad_->Destroy();
        ad_.reset();
    }
    void OnLoadAnswer(const std::shared_ptr<AdT>& ad, const std::optional<services::LoadAdError>& error) {
        if (!ad || error) {
            if (ad) ad->Destroy();
            if (!this->ScheduleRetry()) return;
            AdResult result = this->MakeResult(AdResultType::Failed);
            if (error) {
                result.errorCode = std::to_string(error->GetCode());
                result.errorMessage = error->GetMessage();
            }
            this->RaiseResult(this->eventLoadResult, result, "load");
            return;
        }
        ad_ = ad;
        this->_currentRetry = 0;
        this->RaiseResult(this->eventLoadResult, this->MakeResult(AdResultType::Success), "load");
        engine::Ref<AdmobFullScreen> self(this);
        ad->OnAdPaid.Add(engine::Delegate<void(services::AdValue)>(this, [self](services::AdValue value) {
            Later(self, [value](AdmobFullScreen& s) {
                s.OnAdPaid(static_cast<float>(static_cast<double>(value.Value) / 1000000.0), "AdMob");
            });
        }));
        ad->OnAdFullScreenContentClosed.Add(engine::Action(this, [self] {
            Later(self, [](AdmobFullScreen& s) { s.Closed(AdResultType::Success, nullptr); });
        }));
        ad->OnAdFullScreenContentFailed.Add(engine::Delegate<void(services::AdError)>(this, [self](services::AdError e) {
            Later(self, [e](AdmobFullScreen& s) { s.Closed(AdResultType::Failed, &e); });
        }));
    }
    void Closed(AdResultType type, const services::AdError* error) {
        Load();
        this->ShowAgainAfterHide();
        AdResult result = this->MakeResult(type);
        result.placement = this->_placement;
        result.networkName = "AdMob";
        if (error) {
            result.errorCode = std::to_string(error->GetCode());
            result.errorMessage = error->GetMessage();
        }
        this->FinishShow(result);
    }

    unsigned generation_ = 0;
};

class AdmobAdInterstitial : public AdmobFullScreen<TAdInter, services::InterstitialAd> {
public:
    const std::shared_ptr<services::InterstitialAd>& _interstitialAd() const { return ad_; }
    void Show(const std::string& placement, AdResultCallback onShowed) override { ShowFullScreen(placement, std::move(onShowed)); }

protected:
    void SdkShow(services::InterstitialAd& ad) override { ad.Show(); }
};

class AdmobAdAppOpen : public AdmobFullScreen<TAdAppOpen, services::AppOpenAd> {
public:
    const std::shared_ptr<services::AppOpenAd>& _appOpenAd() const { return ad_; }
    void Show(const std::string& placement, AdResultCallback onShowed) override { ShowFullScreen(placement, std::move(onShowed)); }

protected:
    void SdkShow(services::AppOpenAd& ad) override { ad.Show(); }
};

class AdmobAdRewardedVideo : public AdmobFullScreen<TAdRewardedVideo, services::RewardedAd> {
public:
    const std::shared_ptr<services::RewardedAd>& _rewardedAd() const { return ad_; }
    void Show(const std::string& placement, AdResultCallback onShowed, AdResultCallback onReceivedReward) override;

protected:
    services::AdRequest Request() const override { return services::AdRequest(); }
    void SdkShow(services::RewardedAd& ad) override;
};

// Starts the SDK; a disabled network reports completion at once so that the networks after it
// still start.
class AdvertiserAdmob : public TAdvertiser {
public:
    void Init() override;
    void InitAds(TAdAppOpen* selectedAppOpen, TAdInter* selectedInterstitial, TAdBanner* selectedBanner,
                 TAdBanner* selectedCollapsibleBanner, TAdMREC* selectedMRec,
                 TAdRewardedVideo* selectedRewardedVideo) override;
};

}  // namespace Tolvo::Ad::Admob
