#include "game/screens/DailyRewardController.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/tracking/TrackingEventData.h"

void DailyRewardController::Start() {
    EventManager::RegisterEvent(GameEvents::UpdateReward, engine::Delegate<void()>(this, &DailyRewardController::UpdateReward));
    if (close) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(engine::Delegate<void()>(this, &DailyRewardController::OnClosePressed));
    }
    Okv::BinaryData::DataManager::Instance();
    for (size_t i = 0; i < itemRewardBases.size(); ++i) {
        if (!itemRewardBases[i]) continue;
        itemRewardBases[i]->id = static_cast<int>(i);
        itemRewardBases[i]->SetupReward();
    }
    isSwipe.Value(false);
}

void DailyRewardController::OnDestroy() {
    EventManager::UnRegisterEvent(GameEvents::UpdateReward, engine::Delegate<void()>(this, &DailyRewardController::UpdateReward));
}

void DailyRewardController::UpdateReward() {
    for (auto& cell : itemRewardBases)
        if (cell) cell->UpdateReward();
}

void DailyRewardController::OnClosePressed() { Close().Forget(); }

engine::Task<> DailyRewardController::Close() {
    if (closing_) co_return;
    closing_ = true;
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick,
                                                        {"close_daily_reward", "user_click", "daily_reward"});
    // This component is gone once the scene has closed: only the flag and the facade from here.
    auto swipe = isSwipe;
    co_await SceneManagerWrapper::Close(SceneConst::DailyRewardScene);
    if (AdsController* ads = AdsController::Instance()) ads->ShowCollabsible("close_daily_reward");
    swipe.Value(true);
}
