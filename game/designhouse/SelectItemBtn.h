#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemAdsType.h"

// One of the three designs offered for the selected slot of a room, with its unlock kind from
// the room-item catalog: free, for coins, or for a rewarded ad. A design paid for once stays
// unlocked in the save.
class SelectItemBtn : public engine::Behaviour {
public:
    engine::Ref<engine::Image> ItemImage;      // shows the design
    engine::Ref<engine::GameObject> OutLine;   // the selection outline
    engine::Ref<engine::GameObject> AdsIcon;
    engine::Ref<engine::GameObject> CoinIcon;
    engine::Ref<engine::Text> PriceText;
    int price = 0;
    ItemAdsType adsType = ItemAdsType::Free;

    // Shows the design and looks up its unlock kind. Until that lookup has ended the button is
    // pending and refuses taps, so a tap never pays the kind or price of the design shown before.
    void UpdateBtnImage(engine::SpritePtr sprite);
    engine::Task<> GetUnlockData();
    // `onDone` once the design shown is the player's: at once when free, after paying otherwise.
    void UnLock(engine::Action onDone);
    void UnLockItemByCoin(engine::Action onDone);
    void UnLockItemByAds(engine::Action onDone);

    bool IsPending() const { return pending_; }
    // The name of the design shown; empty when none.
    std::string ItemName() const;

private:
    void SetBadges(bool ads, bool coin);
    void Unlocked(const std::string& name, int generation, engine::GameObject* badge, const engine::Action& onDone);
    int generation_ = 0;  // one more for every design shown; late lookups are dropped by it
    bool pending_ = false;
};
