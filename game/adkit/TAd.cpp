#include "game/adkit/TAd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/Tweens.h"

namespace Tolvo::Ad {

float TAd::GetRetryDuration() const { return std::pow(2.0f, static_cast<float>(std::min(_currentRetry, 6))); }

void TAd::BlockByOther() { StartCoroutine(BlockRoutine(refBlockDuration.Value())); }

void TAd::BlockInDuration(float duration) { StartCoroutine(BlockRoutine(duration)); }

engine::Routine TAd::BlockRoutine(float duration) {
    ++_blockCount;
    co_await engine::WaitForSeconds(duration, engine::TimeMode::Game);
    --_blockCount;
}

void TAd::OnAdPaid(float revenue, const std::string& netWorkName) {
    AdResult result = MakeResult(AdResultType::Unavailable);
    result.networkName = netWorkName;
    result.revenue = revenue;
    RaiseResult(eventPaidResult, result, "paid");
}

AdResult TAd::MakeResult(AdResultType type) const {
    AdResult result;
    result.type = type;
    result.advertiser = _advertiserType();
    result.adFormat = _adFormat();
    result.adUnitId = _adUnitId;
    return result;
}

void TAd::RaiseResult(const engine::Ref<AdResultGameEvent>& event, const AdResult& result, const char* which) const {
    if (!event) {
        engine::Log::ErrorF("{} ad ({}): no {} result event is set; the result is dropped.", result.adFormat,
                            _adUnitId, which);
        return;
    }
    event->Raise(result);
}

bool TAd::ScheduleRetry() {
    if (_currentRetry >= _maxRetry) return false;
    ++_currentRetry;
    // Bound to this ad: a destroyed ad is never reached.
    engine::Tweens::DelayedCall(GetRetryDuration(), engine::Action(this, [this] { Load(); }));
    return true;
}

void TAd::BeginShow(const std::string& placement) {
    for (auto& ad : HideListOnShow)
        if (ad) ad->HideByOther();
    _placement = placement;
    for (auto& ad : BlockListOnShow)
        if (ad) ad->BlockByOther();
}

void TAd::ShowAgainAfterHide() {
    for (auto& ad : ShowAgainListOnHide)
        if (ad) ad->ShowByOther();
}

void TAd::FinishShow(const AdResult& result) {
    RaiseResult(eventShowResult, result, "show");
    AdResultCallback callback = std::move(_actionShowed);
    _actionShowed = {};
    if (callback) callback(result);
}

void TAdRewardedVideo::FinishReward(const AdResult& result) {
    RaiseResult(eventReceivedRewardResult, result, "reward");
    AdResultCallback callback = std::move(_actionReceivedReward);
    _actionReceivedReward = {};
    if (callback) callback(result);
}

}  // namespace Tolvo::Ad
