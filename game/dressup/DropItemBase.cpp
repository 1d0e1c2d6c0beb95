#include "game/dressup/DropItemBase.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsController.h"
#include "game/data/AudioSoManager.h"
#include "game/data/DataManager.h"
#include "game/dressup/ItemBase.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/ParticleController.h"

using engine::Tweens;

namespace {
Okv::BinaryData::TamselLocalData& Save() { return Okv::BinaryData::DataManager::Instance().LocalData(); }
bool IsClothes(ItemType t) { return t == ItemType::Pant || t == ItemType::Shirt || t == ItemType::Suit; }
}  // namespace

void DropItemBase::Awake() {
    OnDragItem.AddUnique(engine::Delegate<void(ItemBase*)>(this, &DropItemBase::OnCheckDetechItem));
    isDone.Value(false);
    Save().ItemStatsData().ReSetTempItemStat();
}

void DropItemBase::OnDestroy() {
    OnDragItem.Remove(engine::Delegate<void(ItemBase*)>(this, &DropItemBase::OnCheckDetechItem));
}

BodyBase* DropItemBase::Slot(ItemType type) const {
    if (!mainCharacter) return nullptr;
    for (auto& body : mainCharacter->bodys)
        if (body && body->ItemType == type) return body.get();
    return nullptr;
}

bool DropItemBase::SlotActive(ItemType type) const {
    auto* slot = Slot(type);
    return slot && slot->IsActive;
}

void DropItemBase::ShowCollapsible() {
    if (auto* ads = AdsController::Instance()) ads->ShowCollabsible("touch-up-outfit");
}

void DropItemBase::OnCheckDetechItem(ItemBase* item) {
    if (!item) return;
    BodyBase* slot = Slot(item->Type);
    if (!slot) {
        engine::Log::WarningF("DropItemBase: no body slot takes {} ({})", item->ItemId, ToString(item->Type));
        return;
    }
    auto itemPos = item->transform().position();
    auto slotPos = slot->ItemSp ? slot->ItemSp->transform().position() : slot->transform().position();
    AttachItemToBody(item, slot);
    if (engine::Vector3::Distance(itemPos, slotPos) > kDropRange) {
        HandleItemOutOfRange(item, slot);
        ShowCollapsible();
        return;
    }
    EventManager::TriggerEvent(GameEvents::TutDressUp);
    engine::Ref<ItemBase> landing = item;
    engine::Ref<BodyBase> target = slot;
    Tweens::Scale(&item->transform(), engine::Vector3{1, 1, 1}, 0.3f).SetEase(engine::Ease::InBack);
    Tweens::LocalMove(&item->transform(), item->EndPos, 0.3f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(this, [this, landing, target] {
            if (!landing || !target) return;
            CompleteItemAnimation(landing.get(), target.get());
            ShowCollapsible();
        });
}

void DropItemBase::AttachItemToBody(ItemBase* item, BodyBase* slot) {
    item->transform().SetParent(&slot->transform(), true);
}

void DropItemBase::ClearSlot(BodyBase* slot) {
    slot->ItemBase = nullptr;
    slot->IsActive = false;
    // The record becomes the kept outfit: an item taken off must not come back in later chapters.
    SaveOutfit(slot->ItemType, "");
}

void DropItemBase::ShowDefaultsOf(ItemType kind) {
    if ((kind == ItemType::Pant || kind == ItemType::Suit) && pantDefault) pantDefault->SetActive(true);
    if ((kind == ItemType::Shirt || kind == ItemType::Suit) && shirtDefault) shirtDefault->SetActive(true);
}

void DropItemBase::HandleItemOutOfRange(ItemBase* item, BodyBase* slot) {
    bool worn = slot->IsActive && slot->ItemBase && slot->ItemBase->ItemId == item->ItemId;
    if (worn) {
        // Only the worn piece leaving uncovers the body, and only where its kind covered it: a
        // missed tap on a shirt under a suit leaves the defaults hidden.
        if (IsClothes(item->Type)) ShowDefaultsOf(item->Type);
        ClearSlot(slot);
        if (item->Type == ItemType::Mask && mainCharacter) mainCharacter->OnChangeFaceActive(true);
    }
    item->SetupDefaut({}, 0.f);
    CheckDoneState();
}

void DropItemBase::CompleteItemAnimation(ItemBase* item, BodyBase* slot) {
    if (item->spriteRenderer) item->spriteRenderer->sortingOrder = item->LayerInCharacter;
    if (item->Behind)
        if (auto* behind = item->Behind->gameObject().GetComponent<engine::SpriteRenderer>()) behind->sortingOrder = -1;
    if (auto* particles = ParticleController::Instance()) particles->PlayParticle(&item->transform(), 0);
    AudioSoManager::Instance().PlaySoundById(8, "Others", false);
    HandleSpecificItemTypes(item, slot);
    item->SetupCharLayer();
    if (slot->IsActive && slot->ItemBase && slot->ItemBase.get() != item && slot->ItemBase->ItemId != item->ItemId)
        slot->ItemBase->SetupDefaut({}, 0.f);
    slot->ItemBase = item;
    slot->IsActive = true;
    EventManager::TriggerEvent(GameEvents::OffMask);
    CheckDoneState();
}

void DropItemBase::HandleSpecificItemTypes(ItemBase* item, BodyBase* slot) {
    switch (item->Type) {
        case ItemType::Pant:
            HandleSuitItemType(Slot(ItemType::Suit));
            if (pantDefault) pantDefault->SetActive(false);
            break;
        case ItemType::Shirt:
            HandleSuitItemType(Slot(ItemType::Suit));
            if (shirtDefault) shirtDefault->SetActive(false);
            break;
        case ItemType::Suit:
            HandleSuitItemType(Slot(ItemType::Pant));
            HandleSuitItemType(Slot(ItemType::Shirt));
            if (shirtDefault) shirtDefault->SetActive(false);
            if (pantDefault) pantDefault->SetActive(false);
            break;
        case ItemType::Hair:
            if (slot->transform().childCount() > 0) slot->transform().GetChild(0)->gameObject().SetActive(false);
            break;
        case ItemType::Mask:
            if (mainCharacter) mainCharacter->OnChangeFaceActive(false);
            break;
        default: break;
    }
    SaveOutfit(item->Type, item->ItemId);
}

void DropItemBase::HandleSuitItemType(BodyBase* slot) {
    if (!slot || !slot->IsActive || !IsClothes(slot->ItemType)) return;
    if (slot->ItemBase) slot->ItemBase->SetupDefaut({}, 0.f);
    ClearSlot(slot);
    ShowDefaultsOf(slot->ItemType);
}

bool DropItemBase::CheckDropItem() const {
    return SlotActive(ItemType::Hair) &&
           (SlotActive(ItemType::Suit) || (SlotActive(ItemType::Pant) && SlotActive(ItemType::Shirt)));
}

bool DropItemBase::CheckMaskItem() const { return SlotActive(ItemType::Mask); }

void DropItemBase::CheckDoneState() {
    bool done = CheckDropItem();
    isDone.Value(done);
    Save().IsDressUpMask() = CheckMaskItem();
    EventManager::TriggerEvent(done ? GameEvents::OnNextDressUpBtn : GameEvents::OffNextDressUpBtn);
}

void DropItemBase::SaveOutfit(ItemType kind, std::string id) {
    auto& record = Save().ItemStatsData();
    // A save written with fewer kinds must not turn a drop into a thrown error.
    if (record.TempItemStats.size() < static_cast<size_t>(kItemTypeCount)) record.TempItemStats.resize(kItemTypeCount);
    record.SetTempItemStats(static_cast<int>(kind), std::move(id));
}
