#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One day cell of the daily reward: claimed for free on a new day, through a rewarded ad after
// that on the same day, or shown as claimed.
class ItemRewardBase : public engine::Behaviour {
public:
    engine::Ref<engine::Button> ClaimFreeBtn;
    engine::Ref<engine::Button> AdsBtn;
    engine::Ref<engine::Transform> DoneTrans;  // the claimed mark
    int id = 0;                                 // set by the popup
    int coinVal = 0;
    engine::Ref<engine::Image> image;           // the coins fly from here
    engine::Ref<engine::Text> coinText;

    void SetupReward();
    void UpdateReward();
    void ClaimFreeHandler();
    void ClaimRewardHandler();
};
