/*
 * Turns either coin button into one payment that ends the chapter. Each click is reported and sent
 * through an ad, whose callback enters StartClaim with 300 or 100 coins. StartClaim admits one
 * claim at a time and the coroutine pays, hides the offer and raises FinishChapter.
 */
#include "game/chapters/RewardFinishChapterStateController.h"

#include "engine/tasks/Waits.h"
#include "game/ads/AdsController.h"
#include "game/foundation/EventManager.h"
#include "game/screens/CoinController.h"
#include "game/tracking/TrackingEventData.h"

namespace {
constexpr float kCountTime = 0.5f;
constexpr float kFinishAfter = 1;

void RaiseClick(const char* name) {
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick, TrackingDesignEventData{name, "user_click", "scr_gameplay"});
}
}  // namespace

void RewardFinishChapterStateController::Awake() {
    if (x3Coin) x3Coin->onClick.AddListener(engine::Action(this, &RewardFinishChapterStateController::ClaimX3Coin));
    if (x1Coin) x1Coin->onClick.AddListener(engine::Action(this, &RewardFinishChapterStateController::ClaimX1Coin));
}

void RewardFinishChapterStateController::ClaimX3Coin() {
    RaiseClick("x3_coin");
    // The triple reward is paid only from the ad's callback, so without an ads controller this
    // press pays nothing.
    if (auto* ads = AdsController::Instance()) ads->ShowRewardAds("x3_coin", engine::Action(this, &RewardFinishChapterStateController::OnX3Reward));
}

void RewardFinishChapterStateController::ClaimX1Coin() {
    RaiseClick("x1_coin");
    // The plain reward does not depend on ads: without a controller it is claimed directly.
    if (auto* ads = AdsController::Instance()) ads->ShowInterAds("x1_coin", engine::Action(this, &RewardFinishChapterStateController::OnX1Done));
    else OnX1Done();
}

void RewardFinishChapterStateController::StartClaim(int coinVal) {
    // Guards both buttons together: while a claim of 300 runs, a callback bringing 100 is dropped.
    // The flag is set before the coroutine starts, so no second call can slip in between.
    if (claiming_) return;
    claiming_ = true;
    StartCoroutine(ClaimCoinHandler(coinVal));
}

engine::Routine RewardFinishChapterStateController::ClaimCoinHandler(int coinVal) {
    // The claim is over when the routine ends, also when it is stopped.
    struct ClaimEnd {
        bool& claiming;
        ~ClaimEnd() { claiming = false; }
    } end{claiming_};
    // Both claims fly from the triple button.
    if (auto* coins = CoinController::Instance()) {
        engine::Transform* from = x3Coin ? &x3Coin->transform() : &transform();
        // The count is handed to AnimCoin as a callback, with coinVal copied into it because it
        // may run after this coroutine has ended.
        coins->AnimCoin(from, [coins, coinVal] { coins->SetCoin(coinVal, kCountTime); }, true);
    }
    EventManager::TriggerEvent(GameEvents::OffReward);
    co_await engine::WaitForSeconds(kFinishAfter);
    EventManager::TriggerEvent(GameEvents::FinishChapter);
}
