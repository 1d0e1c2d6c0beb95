#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tasks/Routine.h"
#include "game/adkit/AdResult.h"
#include "game/foundation/BaseReference.h"

namespace Tolvo::Ad {

class TControllableAd;

// One ad format on one network.
class TAd : public engine::MonoBehaviour {
public:
    static constexpr int32_t kMaxRetry = 999999999;

    SOArchitecture::BoolReference adRemoved;   // ads are turned off
    SOArchitecture::BoolReference adDisabled;  // this ad is disabled
    std::string _adUnitId;
    int32_t _currentRetry = 0;
    int32_t _maxRetry = kMaxRetry;
    int32_t _blockCount = 0;
    SOArchitecture::FloatReference refBlockDuration;
    std::string _placement;
    engine::Ref<AdResultGameEvent> eventLoadResult;
    engine::Ref<AdResultGameEvent> eventShowResult;
    engine::Ref<AdResultGameEvent> eventPaidResult;
    AdResultCallback _actionShowed;
    std::vector<engine::Ref<TControllableAd>> HideListOnShow;
    std::vector<engine::Ref<TAd>> BlockListOnShow;
    std::vector<engine::Ref<TControllableAd>> ShowAgainListOnHide;

    virtual std::string _adFormat() const = 0;
    virtual AdvertiserType _advertiserType() const = 0;
    virtual void Init(const std::string& adUnitId) = 0;
    virtual void Load() = 0;
    // 2, 4, ... 64 seconds, then 64 from the sixth failure on.
    virtual float GetRetryDuration() const;
    virtual bool IsReady() const = 0;
    virtual void OnAdRemoved() = 0;

    // Blocks this ad for refBlockDuration seconds of game time, read now.
    void BlockByOther();
    void BlockInDuration(float duration);
    void OnAdPaid(float revenue, const std::string& netWorkName);

protected:
    // A result of this ad with its format, network and unit filled in.
    AdResult MakeResult(AdResultType type) const;
    // Raises a result on an event that may be unset (a content slip is logged, not fatal).
    void RaiseResult(const engine::Ref<AdResultGameEvent>& event, const AdResult& result, const char* which) const;
    // The failure count goes up and Load runs again after the back-off, unless at the limit.
    // Returns false at the limit: the failure is then dropped.
    bool ScheduleRetry();
    // Full-screen show steps: hide the wanted banners, note the placement, block the listed ads.
    void BeginShow(const std::string& placement);
    // Banners listed to come back after this ad closed.
    void ShowAgainAfterHide();
    // Ends a show: the event, then the pending callback, which is cleared.
    void FinishShow(const AdResult& result);

private:
    engine::Routine BlockRoutine(float duration);
};

class TAdAppOpen : public TAd {
public:
    std::string _adFormat() const override { return "app_open"; }
    virtual void Show(const std::string& placement, AdResultCallback onShowed) = 0;
};

class TAdInter : public TAd {
public:
    std::string _adFormat() const override { return "inter"; }
    virtual void Show(const std::string& placement, AdResultCallback onShowed) = 0;
};

class TAdRewardedVideo : public TAd {
public:
    AdResultCallback _actionReceivedReward;
    engine::Ref<AdResultGameEvent> eventReceivedRewardResult;

    std::string _adFormat() const override { return "rewarded"; }
    virtual void Show(const std::string& placement, AdResultCallback onShowed, AdResultCallback onReceivedReward) = 0;

protected:
    void FinishReward(const AdResult& result);
};

// An ad that other ads hide while they show and show again when they close.
class TControllableAd : public TAd {
public:
    virtual void ShowByOther() = 0;
    virtual void HideByOther() = 0;
};

class TAdBanner : public TControllableAd {
public:
    bool _isUsed = false;  // the game asked for it to show
    std::string _adFormat() const override { return "banner"; }
    virtual void Show(const std::string& placement) = 0;
    virtual void Hide() = 0;
};

class TAdMREC : public TControllableAd {
public:
    bool _isUsed = false;
    std::string _adFormat() const override { return "mrec"; }
    virtual void Show(const std::string& placement) = 0;
    virtual void Hide() = 0;
};

}  // namespace Tolvo::Ad
