#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/tasks/Routine.h"
#include "game/data/ItemAdsType.h"
#include "game/data/ItemType.h"
#include "game/dressup/DragObject.h"
#include "game/foundation/BaseReference.h"

// One clothing or lens item: picked up from its book page and dragged onto the character, or,
// while locked, unlocked for coins or by a rewarded ad. The drop rules decide what a release means.
class ItemBase : public Okv::ActionLib::DragObject {
public:
    engine::Vector3 defaultPos{};
    engine::Vector3 scaleDefault{1, 1, 1};
    engine::Vector3 rotateDefault{};
    ItemAdsType AdsType = ItemAdsType::Free;
    engine::Ref<engine::Transform> parentDefaut;
    engine::Ref<engine::Transform> coinBtn;
    engine::Ref<engine::Transform> adsBtn;
    engine::Ref<engine::Transform> Behind;
    engine::Vector3 EndPos{};
    ItemType Type = ItemType::Skin;
    std::string ItemId;
    int price = 0;
    int LayerInDiary = 0;
    int LayerInCharacter = 0;
    bool IsUse = false;
    bool isMakeUp = false;
    Tolvo::SOArchitecture::BoolReference isSwipePage;
    bool isUnlock = false;

    static constexpr float kSwipeBackDelay = 0.3f;  // seconds of real time after a release
    static constexpr int kLayerInHand = 30;

    void InitItem();
    void InitBehaidColider();
    // Adds the press and release listeners, each only when missing.
    void RegisterEvent();
    // Removes every press and release listener of the trigger, the drag base's included.
    void UnRegisterEvent();
    void SetupLayerItem();
    void SetupRewardLayer(int o);
    void SetupCharLayer();
    // Back to the page over `time` seconds of game time; `callback` when the move completes.
    void SetupDefaut(engine::Action callback = {}, float time = 0.f);
    void CheckAds(bool _isUnlock);
    void CheckItemUnlock(engine::Action callback);

    void OnPointerDown(engine::PointerEventData& eventData);
    void OnPointerUp(engine::PointerEventData& eventData);

    void ShowAdsBuyItem();
    void BuyItemByAds();
    void BuyItemByCoin();

    // True once the catalog row has been read (or found missing).
    bool IsSetUp() const { return setUp_; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine SetupIconReward();
    void FindBadges();
    engine::SpriteRenderer* BehindRenderer() const;
    engine::EventTrigger* Trigger();
    bool setUp_ = false;
    bool refusedForCoins_ = false;  // the last press met too few coins
};
