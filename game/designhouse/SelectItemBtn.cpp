/*
 * Ties the design on a button to its price and to the player's unlocks. Showing a design starts a
 * lookup that sets the kind, price and badges; a tap then goes to the free, coin or ad path by
 * that kind. Both paid paths end in one handler that records the unlock. A generation number,
 * raised for each design shown, tells late lookups and late payments that the button has moved on.
 */
#include "game/designhouse/SelectItemBtn.h"

#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "game/ads/AdsController.h"
#include "game/data/AddressableWrapper.h"
#include "game/data/DataManager.h"
#include "game/data/ItemRoomStats.h"
#include "game/screens/CoinController.h"

namespace {
constexpr float kBadgeWait = 0.05f;  // seconds of game time

ItemRoomUnlocksData& Unlocks() { return Okv::BinaryData::DataManager::Instance().LocalData().ItemRoomUnlocksData(); }
}  // namespace

// The sprite's name is the key in both the catalog and the saved unlocks, so it must match them
// exactly.
std::string SelectItemBtn::ItemName() const {
    if (!ItemImage || !ItemImage->sprite) return {};
    return ItemImage->sprite->name;
}

void SelectItemBtn::UpdateBtnImage(engine::SpritePtr sprite) {
    // Set before the lookup, which takes the name from this image.
    if (ItemImage) ItemImage->sprite = std::move(sprite);
    GetUnlockData().Forget();
}

void SelectItemBtn::SetBadges(bool ads, bool coin) {
    if (AdsIcon) AdsIcon->SetActive(ads);
    if (CoinIcon) CoinIcon->SetActive(coin);
}

engine::Task<> SelectItemBtn::GetUnlockData() {
    // Makes running lookups stale: design A takes 1, design B takes 2, and A's answer finds 1 is
    // no longer current.
    const int generation = ++generation_;
    pending_ = true;
    const std::string name = ItemName();
    engine::Ref<ItemRoomStats> stats = co_await AddressableWrapper::LoadItemRoomStatsDataAsync();
    // A later design, or the room gone: this answer is for nobody.
    if (generation != generation_ || IsDestroyed()) co_return;
    const ItemRoomStat* row = stats ? stats->GetItemRoomStatByID(name) : nullptr;
    if (!row) {
        engine::Log::Warning("Design \"" + name + "\" is not in the room-item catalog; the button keeps its badges.");
        pending_ = false;
        co_return;
    }
    // Copied out so that the catalog row is not needed after the wait.
    const int rowPrice = row->Price;
    const ItemAdsType rowType = row->AdsType;
    const bool unlocked = Unlocks().CheckItemUnlockById(name);
    co_await engine::WaitForSeconds(kBadgeWait);
    // A stale lookup leaves pending_ alone, because the flag now belongs to the newer one.
    if (generation != generation_ || IsDestroyed()) co_return;
    // A paid design already unlocked is treated as free, so a later tap applies it without paying.
    // The old price stays but is not read.
    if (!unlocked && rowType != ItemAdsType::Free) {
        if (PriceText) PriceText->text = std::to_string(rowPrice);
        price = rowPrice;
        adsType = rowType;
        // Free is ruled out here, so whatever is not for coins shows the ad badge.
        SetBadges(rowType != ItemAdsType::Coin, rowType == ItemAdsType::Coin);
    } else {
        adsType = ItemAdsType::Free;
        SetBadges(false, false);
    }
    // Cleared after the kind and price are set, so the first tap let through sees both.
    pending_ = false;
}

void SelectItemBtn::UnLock(engine::Action onDone) {
    if (pending_) {
        engine::Log::Info("Design \"" + ItemName() + "\": its unlock kind is still being looked up; the tap is ignored.");
        return;
    }
    switch (adsType) {
        case ItemAdsType::Free:
            onDone.SafeInvoke();
            break;
        case ItemAdsType::Coin:
            UnLockItemByCoin(std::move(onDone));
            break;
        case ItemAdsType::Reward:
            UnLockItemByAds(std::move(onDone));
            break;
    }
}

// The design that was paid for is the player's in any case; the button and the caller hear of it
// only while that design is still the one shown.
void SelectItemBtn::Unlocked(const std::string& name, int generation, engine::GameObject* badge,
                             const engine::Action& onDone) {
    Unlocks().AddItemUnlock(name);
    // Bought at generation 4 with 5 now shown: the purchase is saved, but the new design keeps its
    // badge and onDone is not run.
    if (generation != generation_) return;
    // The next tap on this design goes straight to onDone instead of charging again.
    adsType = ItemAdsType::Free;
    if (badge) badge->SetActive(false);
    onDone.SafeInvoke();
}

void SelectItemBtn::UnLockItemByCoin(engine::Action onDone) {
    CoinController* counter = CoinController::Instance();
    if (!counter) {
        engine::Log::Warning("Design \"" + ItemName() + "\" costs coins and there is no coin counter; it stays locked.");
        return;
    }
    // Taken before paying, because the image may show another design when the callback runs.
    const std::string name = ItemName();
    const int generation = generation_;
    counter->BuyItemByCoin(price, engine::Action(this, [this, name, generation, onDone] {
                               Unlocked(name, generation, CoinIcon.get(), onDone);
                           }));
}

void SelectItemBtn::UnLockItemByAds(engine::Action onDone) {
    AdsController* ads = AdsController::Instance();
    if (!ads) {
        engine::Log::Warning("Design \"" + ItemName() + "\" needs a rewarded ad and there is no ad facade; it stays locked.");
        return;
    }
    const std::string name = ItemName();
    const int generation = generation_;
    // The unlock happens only in this callback; until it runs, the design keeps its kind and
    // badge.
    ads->ShowRewardAds("buy_item_designHouse", engine::Action(this, [this, name, generation, onDone] {
                           Unlocked(name, generation, AdsIcon.get(), onDone);
                       }));
}
