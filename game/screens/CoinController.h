#pragma once
#include <type_traits>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/screens/MagnetCoinControl.h"

// The game screen's coin counter: the one place where the player's coins change. It shows the
// saved total, spends it or refuses with a fail animation and a request for the more-coins popup,
// counts its label to a new total, and plays the flying coins of a reward.
class CoinController : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinText;  // its parent is the panel that shakes
    engine::Ref<Yrk::MagnetCoin::MagnetCoinControl> magnetCoinControl;
    engine::Color coinColor = engine::Color::white();
    engine::Tween tweener;

    // The scene's counter; null when none lives.
    static CoinController* Instance() { return instance.get(); }

    // Adds `value` (negative spends) to the saved total at once and counts the label there over
    // `time` seconds of game time; a count still running jumps to its end first.
    void SetCoin(int value, float time);
    // Spends `price` and calls `onDone`, or refuses: red label, shake, vibration, more-coins popup.
    void BuyItemByCoin(int price, engine::Action onDone = {});
    // Coin sound, flying coins from `startPos` and a panel shake; `onDone` when the last coin has
    // burst out. The player is paid in `onDone`, so a callable given here is owned by the counter:
    // a popup that closes at once still pays. An Action keeps the owner it was bound with.
    void AnimCoin(engine::Transform* startPos, engine::Action onDone, bool isMagetCoin);
    template <class F, class = std::enable_if_t<!std::is_convertible_v<F, engine::Action>>>
    void AnimCoin(engine::Transform* startPos, F&& onDone, bool isMagetCoin) {
        AnimCoin(startPos, engine::Action(this, std::forward<F>(onDone)), isMagetCoin);
    }
    void OnAddCoinPanel();
    void UpdateCoin(int value);
    void InitCoin();

    // The saved total.
    static int Coins();

protected:
    void Awake() override;
    void Start() override;

private:
    void FailAnim();
    // Shakes the panel; a shake still running is finished first, so the panel never drifts.
    void ShakePanel(float strength, engine::Action onComplete = {});
    engine::Transform* Panel() const;

    static inline engine::Ref<CoinController> instance;
};
