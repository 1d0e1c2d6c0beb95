#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "game/foundation/BaseReference.h"

// The more-coins popup (scene "BuyMoreCoin"): 100 coins per rewarded ad, as often as the player
// likes, under a turning glow. While it is open the item book's page swipes are off.
class GetMoreCoinPopUpController : public engine::Behaviour {
public:
    static constexpr int kCoinsPerAd = 100;

    engine::Ref<engine::Button> getCoin;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Transform> glow;  // turns; the coins fly from it
    Tolvo::SOArchitecture::BoolReference isSwipePage;
    bool isClose = false;

    void GetCoin();
    // Closes once.
    engine::Task<> Close();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClosePressed();
};
