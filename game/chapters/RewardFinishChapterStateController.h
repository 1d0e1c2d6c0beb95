#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Button.h"

// The end-of-chapter coin reward on the game screen's overlay: three times the coins for a
// rewarded ad, or the plain reward after an interstitial; either sends the chapter to its finish
// a second after the claim.
class RewardFinishChapterStateController : public engine::Behaviour {
public:
    engine::Ref<engine::Button> x3Coin;
    engine::Ref<engine::Button> x1Coin;

    static constexpr int kX3Coins = 300;
    static constexpr int kX1Coins = 100;

    void ClaimX3Coin();
    void ClaimX1Coin();
    engine::Routine ClaimCoinHandler(int coinVal);

protected:
    void Awake() override;

private:
    void StartClaim(int coinVal);
    void OnX3Reward() { StartClaim(kX3Coins); }
    void OnX1Done() { StartClaim(kX1Coins); }
    // One payment per showing of the panel, however fast the presses come.
    bool claiming_ = false;
};
