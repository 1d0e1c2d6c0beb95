#include "game/dressup/ItemBase.h"

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/render/TextRenderer.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/data/OutfitSoManager.h"
#include "game/dressup/DropItemBase.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Master.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/screens/CoinController.h"

using engine::EventTriggerType;
using engine::Tweens;
using engine::Vector3;
using Okv::Common::Master;

namespace {
ItemUnlocksData& Unlocks() { return Okv::BinaryData::DataManager::Instance().LocalData().ItemUnlocksData(); }
}  // namespace

void ItemBase::Awake() {
    if (auto* sr = gameObject().GetComponent<engine::SpriteRenderer>(); sr && sr->sprite) ItemId = sr->sprite->name;
}

void ItemBase::Start() {
    InitItem();
    StartCoroutine(SetupIconReward());
}

void ItemBase::InitItem() {
    Init();
    InitBehaidColider();
    scaleDefault = transform().localScale();
    rotateDefault = transform().localEulerAngles();
    defaultPos = transform().localPosition();
    parentDefaut = transform().parent();
}

engine::SpriteRenderer* ItemBase::BehindRenderer() const {
    return Behind ? Behind->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

void ItemBase::InitBehaidColider() {
    auto* sr = BehindRenderer();
    if (!sr || !sr->sprite) return;
    auto* collider = Behind->gameObject().GetComponent<engine::PolygonCollider2D>();
    if (!collider) return;
    if (sr->sprite->GetPhysicsShapeCount() == 0) {
        engine::Log::WarningF("ItemBase {}: the behind sprite {} has no outline", ItemId, sr->sprite->name);
        return;
    }
    std::vector<engine::Vector2> points;
    sr->sprite->GetPhysicsShape(0, points);
    collider->points(std::move(points));
}

engine::EventTrigger* ItemBase::Trigger() {
    // The page may register the item before its first frame: the scene sets the reference, and
    // an item built without it takes its own trigger.
    if (!eventTrigger) eventTrigger = gameObject().GetComponent<engine::EventTrigger>();
    return eventTrigger.get();
}

void ItemBase::RegisterEvent() {
    auto* trigger = Trigger();
    if (!trigger) return;
    // A worn item keeps its listeners while its page is hidden; one sent back to the hidden page
    // and registered again when the page shows must not answer a release twice.
    engine::EventTrigger::Callback down(this, &ItemBase::OnPointerDown);
    engine::EventTrigger::Callback up(this, &ItemBase::OnPointerUp);
    auto has = [trigger](EventTriggerType type, const engine::EventTrigger::Callback& cb) {
        auto* entry = trigger->FindEntry(type);
        return entry && entry->callback.Contains(cb);
    };
    if (!has(EventTriggerType::PointerDown, down)) Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, down);
    if (!has(EventTriggerType::PointerUp, up)) Master::AddEventTriggerListener(trigger, EventTriggerType::PointerUp, up);
}

void ItemBase::UnRegisterEvent() {
    auto* trigger = Trigger();
    Master::RemoveAllEventTriggerListener(trigger, EventTriggerType::PointerDown);
    Master::RemoveAllEventTriggerListener(trigger, EventTriggerType::PointerUp);
}

void ItemBase::SetupLayerItem() {
    if (auto* behind = BehindRenderer()) behind->sortingOrder = LayerInDiary - 1;
    if (spriteRenderer || (spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>()))
        spriteRenderer->sortingOrder = LayerInDiary;
}

void ItemBase::FindBadges() {
    if (!adsBtn && transform().childCount() > 1) adsBtn = transform().GetChild(1);
    if (!coinBtn && transform().childCount() > 2) coinBtn = transform().GetChild(2);
}

void ItemBase::SetupRewardLayer(int o) {
    LayerInDiary = o + 1;
    SetupLayerItem();
    FindBadges();
    float s = transform().localScale().x;
    // Badges keep their size on screen whatever the item's scale.
    Vector3 badgeScale = s != 0 ? Vector3{1 / s, 1 / s, 1 / s} : Vector3{1, 1, 1};
    if (adsBtn) {
        adsBtn->localScale(badgeScale);
        if (auto* sr = adsBtn->gameObject().GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = o + 2;
    }
    if (coinBtn) {
        coinBtn->localScale(badgeScale);
        if (coinBtn->childCount() > 0)
            if (auto* sr = coinBtn->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = o + 2;
        if (coinBtn->childCount() > 1)
            if (auto* text = coinBtn->GetChild(1)->gameObject().GetComponent<engine::TextRenderer>()) text->sortingOrder = o + 3;
    }
}

void ItemBase::SetupCharLayer() {
    IsUse = true;
    if (auto* behind = BehindRenderer()) behind->sortingOrder = -1;
    if (spriteRenderer) spriteRenderer->sortingOrder = LayerInCharacter;
}

void ItemBase::SetupDefaut(engine::Action callback, float time) {
    IsUse = false;
    SetupLayerItem();
    // A landing still under way must not finish on the page and wear the item again.
    Tweens::Kill(&transform());
    transform().SetParent(parentDefaut.get(), true);
    transform().localEulerAngles({0, 0, 0});
    Tweens::Scale(&transform(), scaleDefault, time).SetEase(engine::Ease::OutBack);
    Tweens::LocalMove(&transform(), defaultPos, time)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(this, [this, callback] {
            IsDragable(false);
            if (callback) callback();
        });
}

void ItemBase::CheckAds(bool _isUnlock) {
    FindBadges();
    if (AdsType == ItemAdsType::Free) {
        isUnlock = true;
        if (adsBtn) adsBtn->gameObject().SetActive(false);
        if (coinBtn) coinBtn->gameObject().SetActive(false);
        return;
    }
    if (adsBtn) adsBtn->gameObject().SetActive(AdsType == ItemAdsType::Reward && !_isUnlock);
    if (coinBtn) coinBtn->gameObject().SetActive(AdsType == ItemAdsType::Coin && !_isUnlock);
    isUnlock = _isUnlock;
}

void ItemBase::CheckItemUnlock(engine::Action callback) {
    if (!isUnlock) {
        IsDragable(false);
        return;
    }
    if (callback) callback();
}

engine::Routine ItemBase::SetupIconReward() {
    bool checkItemUnlock = Unlocks().CheckItemUnlock(Type, ItemId);
    auto lookup = OutfitSoManager::Instance().GetOutfitCharacterStatsByTypeAndIdAsync(ItemId, std::string(ToString(Type)));
    co_await engine::WaitUntil([&lookup] { return lookup.IsCompleted(); });
    setUp_ = true;
    if (!lookup.IsCompletedSuccessfully() || !lookup.Result()) {
        engine::Log::WarningF("ItemBase: no catalog row {} of {}; the item stays as the scene set it", ItemId, ToString(Type));
        co_return;
    }
    const auto& row = *lookup.Result();
    LayerInCharacter = row.OrderInLayer;
    EndPos = row.EndPos;
    if (Behind) Behind->localPosition(row.BehaidEndPos);
    AdsType = row.AdsType;
    price = row.Price;
    FindBadges();
    if (coinBtn && coinBtn->childCount() > 1)
        if (auto* text = coinBtn->GetChild(1)->gameObject().GetComponent<engine::TextRenderer>())
            text->text = std::to_string(price);
    CheckAds(checkItemUnlock);
}

void ItemBase::OnPointerDown(engine::PointerEventData& eventData) {
    refusedForCoins_ = false;
    if (!isMakeUp) isSwipePage.Value(false);
    if (isUnlock) {
        EventManager::TriggerEvent(GameEvents::TutDressUp);
        IsDragable(true);
        // Taken here, at every press: the base's press listener is gone after the page was hidden,
        // and on a first press it may have run before this one made the item dragable.
        GrabAt(eventData);
        Tweens::Scale(&transform(), scaleDefault * 1.1f, 0.2f).SetEase(engine::Ease::Linear);
        if (spriteRenderer) spriteRenderer->sortingOrder = kLayerInHand;
        if (auto* behind = BehindRenderer()) behind->sortingOrder = kLayerInHand - 1;
        Tweens::LocalRotate(&transform(), {0, 0, 15}, 0.3f).SetEase(engine::Ease::OutQuad);
        return;
    }
    IsDragable(false);
    switch (AdsType) {
        case ItemAdsType::Reward: ShowAdsBuyItem(); break;
        case ItemAdsType::Coin: BuyItemByCoin(); break;
        default: break;
    }
}

void ItemBase::OnPointerUp(engine::PointerEventData&) {
    IsDragable(false);
    Tweens::LocalRotate(&transform(), {0, 0, 0}, 0.3f).SetEase(engine::Ease::OutQuad);
    Tweens::Scale(&transform(), scaleDefault, 0.2f).SetEase(engine::Ease::Linear);
    DropItemBase::OnDragItem.Invoke(this);
    if (isMakeUp) return;
    // The more-coins popup that a refused purchase opens holds the book until it closes. Any other
    // release gives the book back, a refused ad too, which nothing else would. The flag outlives
    // the item.
    const bool leftToPopup = refusedForCoins_;
    Tweens::DelayedCall(kSwipeBackDelay, [swipe = isSwipePage, leftToPopup]() mutable {
        if (leftToPopup && SceneManagerWrapper::IsSceneLoaded(SceneConst::BuyMoreCoin)) return;
        swipe.Value(true);
    }, true);
}

void ItemBase::ShowAdsBuyItem() {
    auto* ads = AdsController::Instance();
    if (!ads) {
        engine::Log::Warning("ItemBase " + ItemId + ": no ads controller; the item stays locked");
        return;
    }
    ads->ShowRewardAds("buy_item_" + ItemId, engine::Action(this, [this] {
                           isSwipePage.Value(true);
                           BuyItemByAds();
                       }));
}

void ItemBase::BuyItemByAds() {
    AdsType = ItemAdsType::Free;
    FindBadges();
    if (adsBtn) adsBtn->gameObject().SetActive(false);
    isUnlock = true;
    isSwipePage.Value(true);
    Unlocks().AddItemUnlockByTypeAndId(Type, ItemId);
    Tweens::DelayedCall(0.1f, [swipe = isSwipePage]() mutable { swipe.Value(true); }, true);
}

void ItemBase::BuyItemByCoin() {
    auto* coins = CoinController::Instance();
    if (!coins) {
        engine::Log::Warning("ItemBase " + ItemId + ": no coin counter; the item stays locked");
        return;
    }
    coins->BuyItemByCoin(price, engine::Action(this, [this] {
                             AdsType = ItemAdsType::Free;
                             FindBadges();
                             if (coinBtn) coinBtn->gameObject().SetActive(false);
                             isUnlock = true;
                             Unlocks().AddItemUnlockByTypeAndId(Type, ItemId);
                         }));
    refusedForCoins_ = !isUnlock;
}
