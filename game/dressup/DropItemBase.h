#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/data/ItemType.h"
#include "game/dressup/MainCharacterController.h"
#include "game/foundation/BaseReference.h"

class ItemBase;

// The drop rules on the body: whether a released item lands on the character, what it takes off
// or hides, whether the outfit is complete, and what the chapter's outfit record holds.
class DropItemBase : public engine::Behaviour {
public:
    engine::Ref<MainCharacterController> mainCharacter;
    Tolvo::SOArchitecture::BoolReference isDone;
    engine::Ref<engine::GameObject> shirtDefault;
    engine::Ref<engine::GameObject> pantDefault;
    // Every released item calls it with itself.
    static inline engine::Event<ItemBase*> OnDragItem;
    bool isSaveOutFit = false;

    static constexpr float kDropRange = 5.f;  // world units from the slot's own sprite

    void OnCheckDetechItem(ItemBase* item);
    void AttachItemToBody(ItemBase* item, BodyBase* slot);
    void HandleItemOutOfRange(ItemBase* item, BodyBase* slot);
    void CompleteItemAnimation(ItemBase* item, BodyBase* slot);
    void HandleSpecificItemTypes(ItemBase* item, BodyBase* slot);
    void HandleSuitItemType(BodyBase* slot);
    bool CheckDropItem() const;
    bool CheckMaskItem() const;
    void CheckDoneState();
    void SaveOutfit(ItemType kind, std::string id);

protected:
    // Subscribed for the stage's whole life: lens drops reach it while the dress-up stage is
    // inactive.
    void Awake() override;
    void OnDestroy() override;

private:
    BodyBase* Slot(ItemType type) const;
    bool SlotActive(ItemType type) const;
    void ShowDefaultsOf(ItemType kind);
    // Empties a slot whose worn item has left it; its entry of the outfit record goes with it.
    void ClearSlot(BodyBase* slot);
    void ShowCollapsible();
};
