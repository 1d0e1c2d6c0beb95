#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "game/foundation/BaseReference.h"
#include "game/screens/ItemRewardBase.h"

// The daily-reward popup (scene "DailyReward"): its cells in day order and the close button.
// While it is open the item book's page swipes are off.
class DailyRewardController : public engine::Behaviour {
public:
    std::vector<engine::Ref<ItemRewardBase>> itemRewardBases;
    engine::Ref<engine::Button> close;
    Tolvo::SOArchitecture::BoolReference isSwipe;

    // Every cell refreshes.
    void UpdateReward();
    // Closes the popup once; a second press does nothing.
    engine::Task<> Close();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClosePressed();
    bool closing_ = false;
};
