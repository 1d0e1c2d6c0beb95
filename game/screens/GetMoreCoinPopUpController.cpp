#include "game/screens/GetMoreCoinPopUpController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/screens/CoinController.h"

using engine::Tweens;

namespace {
constexpr float kGlowTurn = 10;  // seconds of game time a turn
}  // namespace

void GetMoreCoinPopUpController::Start() {
    isSwipePage.Value(false);
    if (getCoin) getCoin->onClick.AddListener(engine::Delegate<void()>(this, &GetMoreCoinPopUpController::GetCoin));
    if (close) close->onClick.AddListener(engine::Delegate<void()>(this, &GetMoreCoinPopUpController::OnClosePressed));
    if (glow) {
        // Each turn goes on from where the last one ended.
        Tweens::LocalRotate(glow.get(), {0, 0, 360}, kGlowTurn, engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
}

void GetMoreCoinPopUpController::OnDestroy() {
    if (glow) Tweens::Kill(glow.get());
    if (getCoin) Tweens::Kill(&getCoin->transform());
}

void GetMoreCoinPopUpController::GetCoin() {
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    ads->ShowRewardAds("Get_coin", engine::Action(this, [this] {
        if (CoinController* counter = CoinController::Instance()) {
            // Owned by the counter: the coins are paid even when the popup has closed by then.
            counter->AnimCoin(glow.get(), [counter] { counter->SetCoin(kCoinsPerAd, 0.5f); }, true);
        } else {
            Okv::BinaryData::DataManager::Instance().LocalData().CurrencyData().SetCoin(kCoinsPerAd);
        }
    }));
}

void GetMoreCoinPopUpController::OnClosePressed() { Close().Forget(); }

engine::Task<> GetMoreCoinPopUpController::Close() {
    if (isClose) co_return;
    isClose = true;
    EventManager::TriggerEvent(GameEvents::OffBuyMoreCoin);
    auto swipe = isSwipePage;
    co_await engine::WaitForSeconds(0.05f, engine::TimeMode::Real);
    swipe.Value(true);
    co_await SceneManagerWrapper::Close(SceneConst::BuyMoreCoin);
    if (AdsController* ads = AdsController::Instance()) ads->ShowCollabsible("close_buy_more_coin");
}
