#include "game/screens/ItemRewardBase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/screens/CoinController.h"
#include "game/tracking/TrackingEventData.h"

namespace {
DailyRewardData& Progress() { return Okv::BinaryData::DataManager::Instance().LocalData().DailyRewardData(); }

void SetActive(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject().SetActive(on);
}
}  // namespace

void ItemRewardBase::SetupReward() {
    if (coinText) coinText->text = std::to_string(coinVal);
    if (ClaimFreeBtn) {
        ClaimFreeBtn->onClick.RemoveAllListeners();
        ClaimFreeBtn->onClick.AddListener(engine::Delegate<void()>(this, &ItemRewardBase::ClaimFreeHandler));
    }
    if (AdsBtn) {
        AdsBtn->onClick.RemoveAllListeners();
        AdsBtn->onClick.AddListener(engine::Delegate<void()>(this, &ItemRewardBase::ClaimRewardHandler));
    }
    UpdateReward();
}

void ItemRewardBase::UpdateReward() {
    EventManager::TriggerEvent(GameEvents::OffMask);
    // The day of the year without the year: save files on phones hold the field so.
    const DailyRewardData& progress = Progress();
    int r = progress.GetCurrentReward();
    bool today = progress.CheckCurrentDay();
    SetActive(ClaimFreeBtn, id == r && !today);
    SetActive(AdsBtn, id == r && today);
    if (DoneTrans) DoneTrans->gameObject().SetActive(id < r);
    EventManager::TriggerEvent(GameEvents::OffMask);
}

void ItemRewardBase::ClaimRewardHandler() {
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick,
                                                        {"claim_ads_reward", "user_click", "daily_reward"});
    if (AdsController* ads = AdsController::Instance())
        ads->ShowRewardAds("Daily_Reward", engine::Action(this, &ItemRewardBase::ClaimFreeHandler));
}

void ItemRewardBase::ClaimFreeHandler() {
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick, {"claim_free", "user_click", "daily_reward"});
    DailyRewardData& progress = Progress();
    progress.UpdateCurrentReward();
    const int coins = coinVal;
    if (CoinController* counter = CoinController::Instance()) {
        // Owned by the counter: the coins are paid even when the popup has closed by then.
        counter->AnimCoin(image ? &image->transform() : &transform(), [counter, coins] { counter->SetCoin(coins, 0.5f); },
                          true);
    } else {
        Okv::BinaryData::DataManager::Instance().LocalData().CurrencyData().SetCoin(coins);
    }
    progress.UpdateCurrentDay();
    EventManager::TriggerEvent(GameEvents::UpdateReward);
}
