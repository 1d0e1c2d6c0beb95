#pragma once
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/adkit/TAd.h"
#include "game/adkit/TAdvertiser.h"
#include "services/max/MaxSdk.h"

namespace Tolvo::Ad::AppLovin {

// The full-screen flow over one of the SDK's formats. The SDK's callbacks are process-wide and
// may come from its own thread: each is posted to the main thread, and only those of this ad's
// unit are acted on (the game's ad manager listens to the same events).
template <class Base>
class AppLovinFullScreen : public Base {
public:
    AdvertiserType _advertiserType() const override { return AdvertiserType::Applovin; }

    void Init(const std::string& adUnitId) override {
        if (Off()) return;
        this->_adUnitId = adUnitId;
        if (adUnitId.empty()) return;
        Subscribe();
        Load();
    }
    void Load() override {
        if (!Off()) SdkLoad();
    }
    bool IsReady() const override {
        return !Off() && services::MaxSdk::IsInitialized() && SdkReady() && this->_blockCount <= 0;
    }
    void OnAdRemoved() override {}

protected:
    using Info = services::MaxAdInfo;
    using Error = services::MaxErrorInfo;

    virtual services::MaxSdkCallbacks::FullScreen& Callbacks() const = 0;
    virtual void SdkLoad() = 0;
    virtual bool SdkReady() const = 0;
    virtual void SdkShow() = 0;
    // Rewarded ads keep working while ads are turned off.
    virtual bool Off() const { return this->adDisabled.Value() || this->adRemoved.Value(); }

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
        SdkShow();
    }

    template <class... A, class F>
    engine::Delegate<void(A...)> Posted(F handler) {
        engine::Ref<AppLovinFullScreen> self(this);
        return engine::Delegate<void(A...)>(this, [self, handler](A... a) {
            engine::MainThread::Post([self, handler, a...] {
                if (auto* s = self.get()) (s->*handler)(a...);
            });
        });
    }

    void Subscribe() {
        if (subscribed_) return;
        subscribed_ = true;
        auto& cb = Callbacks();
        loaded_ = Posted<std::string, Info>(&AppLovinFullScreen::OnLoaded);
        failed_ = Posted<std::string, Error>(&AppLovinFullScreen::OnLoadFailed);
        paid_ = Posted<std::string, Info>(&AppLovinFullScreen::OnPaid);
        hidden_ = Posted<std::string, Info>(&AppLovinFullScreen::OnHidden);
        displayFailed_ = Posted<std::string, Error, Info>(&AppLovinFullScreen::OnDisplayFailed);
        cb.OnAdLoadedEvent.Add(loaded_);
        cb.OnAdLoadFailedEvent.Add(failed_);
        cb.OnAdRevenuePaidEvent.Add(paid_);
        cb.OnAdHiddenEvent.Add(hidden_);
        cb.OnAdDisplayFailedEvent.Add(displayFailed_);
    }
    void OnDestroy() override {
        if (!subscribed_) return;
        auto& cb = Callbacks();
        cb.OnAdLoadedEvent.Remove(loaded_);
        cb.OnAdLoadFailedEvent.Remove(failed_);
        cb.OnAdRevenuePaidEvent.Remove(paid_);
        cb.OnAdHiddenEvent.Remove(hidden_);
        cb.OnAdDisplayFailedEvent.Remove(displayFailed_);
    }
    bool Mine(const std::string& unit) const { return unit == this->_adUnitId; }

    void OnLoaded(std::string unit, Info info) {
        if (!Mine(unit)) return;
        this->_currentRetry = 0;
        AdResult result = this->MakeResult(AdResultType::Success);
        result.networkName = info.networkName;
        this->RaiseResult(this->eventLoadResult, result, "load");
    }
    void OnLoadFailed(std::string unit, Error error) {
        if (!Mine(unit)) return;
        if (!this->ScheduleRetry()) return;
        AdResult result = this->MakeResult(AdResultType::Failed);
        result.errorCode = error.codeName();
        result.errorMessage = error.message;
        this->RaiseResult(this->eventLoadResult, result, "load");
    }
    void OnPaid(std::string unit, Info info) {
        if (!Mine(unit)) return;
        this->OnAdPaid(static_cast<float>(info.revenue), info.networkName);
    }
    void OnHidden(std::string unit, Info info) {
        if (!Mine(unit)) return;
        Closed(AdResultType::Success, info.networkName, {});
    }
    void OnDisplayFailed(std::string unit, Error error, Info info) {
        if (!Mine(unit)) return;
        Closed(AdResultType::Failed, info.networkName, &error);
    }
    void Closed(AdResultType type, const std::string& network, const Error* error) {
        Load();
        this->ShowAgainAfterHide();
        AdResult result = this->MakeResult(type);
        result.placement = this->_placement;
        result.networkName = network;
        if (error) {
            result.errorCode = error->codeName();
            result.errorMessage = error->message;
        }
        this->FinishShow(result);
    }

private:
    bool subscribed_ = false;
    engine::Delegate<void(std::string, Info)> loaded_, paid_, hidden_;
    engine::Delegate<void(std::string, Error)> failed_;
    engine::Delegate<void(std::string, Error, Info)> displayFailed_;
};

class AppLovinAdInterstitial : public AppLovinFullScreen<TAdInter> {
public:
    void Show(const std::string& placement, AdResultCallback onShowed) override { ShowFullScreen(placement, std::move(onShowed)); }

protected:
    services::MaxSdkCallbacks::FullScreen& Callbacks() const override { return services::MaxSdkCallbacks::Interstitial; }
    void SdkLoad() override { services::MaxSdk::LoadInterstitial(_adUnitId); }
    bool SdkReady() const override { return services::MaxSdk::IsInterstitialReady(_adUnitId); }
    void SdkShow() override { services::MaxSdk::ShowInterstitial(_adUnitId); }
};

class AppLovinAdAppOpen : public AppLovinFullScreen<TAdAppOpen> {
public:
    void Show(const std::string& placement, AdResultCallback onShowed) override { ShowFullScreen(placement, std::move(onShowed)); }

protected:
    services::MaxSdkCallbacks::FullScreen& Callbacks() const override { return services::MaxSdkCallbacks::AppOpen; }
    void SdkLoad() override { services::MaxSdk::LoadAppOpenAd(_adUnitId); }
    bool SdkReady() const override { return services::MaxSdk::IsAppOpenAdReady(_adUnitId); }
    void SdkShow() override { services::MaxSdk::ShowAppOpenAd(_adUnitId); }
};

class AppLovinAdRewardedVideo : public AppLovinFullScreen<TAdRewardedVideo> {
public:
    void Init(const std::string& adUnitId) override;
    void Show(const std::string& placement, AdResultCallback onShowed, AdResultCallback onReceivedReward) override;

protected:
    services::MaxSdkCallbacks::FullScreen& Callbacks() const override { return services::MaxSdkCallbacks::Rewarded; }
    void SdkLoad() override { services::MaxSdk::LoadRewardedAd(_adUnitId); }
    bool SdkReady() const override { return services::MaxSdk::IsRewardedAdReady(_adUnitId); }
    void SdkShow() override { services::MaxSdk::ShowRewardedAd(_adUnitId); }
    bool Off() const override { return adDisabled.Value(); }
    void OnDestroy() override;

private:
    void OnReward(std::string unit, services::MaxReward reward, Info info);
    engine::Delegate<void(std::string, services::MaxReward, Info)> reward_;
};

// Starts the SDK; a disabled network reports completion at once so that the networks after it
// still start.
class AdvertiserAppLovin : public TAdvertiser {
public:
    void Init() override;
    void InitAds(TAdAppOpen* selectedAppOpen, TAdInter* selectedInterstitial, TAdBanner* selectedBanner,
                 TAdBanner* selectedCollapsibleBanner, TAdMREC* selectedMRec,
                 TAdRewardedVideo* selectedRewardedVideo) override;

protected:
    void OnDestroy() override;

private:
    engine::Delegate<void(services::MaxSdkConfiguration)> initialized_;
};

}  // namespace Tolvo::Ad::AppLovin
