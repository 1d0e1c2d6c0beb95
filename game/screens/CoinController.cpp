#include "game/screens/CoinController.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/data/AudioSoManager.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/VibrationController.h"

using engine::Tweens;

namespace {
constexpr int kCoinSound = 4;
constexpr float kShakeDelay = 0.6f;  // seconds of real time after the coins start
constexpr float kShakeTime = 0.5f;

CurrencyData& Currency() { return Okv::BinaryData::DataManager::Instance().LocalData().CurrencyData(); }
}  // namespace

int CoinController::Coins() { return Currency().GetCurrentCoin(); }

void CoinController::Awake() {
    if (!instance) instance = this;
}

void CoinController::Start() { InitCoin(); }

void CoinController::InitCoin() {
    UpdateCoin(Coins());
    if (coinText) coinColor = coinText->color;
}

void CoinController::UpdateCoin(int value) {
    if (coinText) coinText->text = std::to_string(value);
}

void CoinController::SetCoin(int value, float time) {
    int old = Coins();
    if (tweener.IsActive()) tweener.Complete();
    Currency().SetCoin(value);
    // The total stops at the ends of the int range; the label counts to where it stopped.
    int total = Coins();
    tweener = Tweens::Int(old, total, time, engine::Delegate<void(int)>(this, &CoinController::UpdateCoin)).SetLink(this);
    if (!tweener.IsActive()) UpdateCoin(total);  // no time to count in
}

void CoinController::BuyItemByCoin(int price, engine::Action onDone) {
    if (price < 0) throw std::invalid_argument("BuyItemByCoin: a price below zero (" + std::to_string(price) + ")");
    if (Coins() < price) {
        FailAnim();
        EventManager::TriggerEvent(GameEvents::OnBuyMoreCoin);
        return;
    }
    SetCoin(-price, 0.5f);
    onDone.SafeInvoke();
}

void CoinController::AnimCoin(engine::Transform* startPos, engine::Action onDone, bool isMagetCoin) {
    AudioSoManager::Instance().PlaySoundById(kCoinSound, "Others", false);
    if (isMagetCoin) {
        if (magnetCoinControl) {
            magnetCoinControl->Play(startPos, {}, {}, engine::Action(this, [onDone] { onDone.SafeInvoke(); }));
        } else {
            // No coins to fly: the reward is still paid.
            onDone.SafeInvoke();
        }
    }
    Tweens::DelayedCall(kShakeDelay, engine::Action(this, [this] { ShakePanel(20); }), true);
}

void CoinController::OnAddCoinPanel() { EventManager::TriggerEvent(GameEvents::OnBuyMoreCoin); }

void CoinController::FailAnim() {
    // An earlier fail's shake ends first, so its colour restore cannot undo this red.
    if (engine::Transform* panel = Panel()) Tweens::Complete(panel);
    if (coinText) coinText->color = engine::Color::red();
    ShakePanel(10, engine::Action(this, [this] {
        if (coinText) coinText->color = coinColor;
    }));
    VibrationController::OnVibration(300, 3, true);
}

engine::Transform* CoinController::Panel() const { return coinText ? coinText->transform().parent() : nullptr; }

void CoinController::ShakePanel(float strength, engine::Action onComplete) {
    engine::Transform* panel = Panel();
    if (!panel) return;
    Tweens::Complete(panel);
    auto shake = Tweens::ShakePosition(panel, kShakeTime, strength, 10, 5, false, true, engine::ShakeRandomnessMode::Full);
    if (onComplete) shake.OnComplete(std::move(onComplete));
}
