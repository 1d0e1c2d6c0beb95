#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/designhouse/SelectItemBtn.h"
#include "game/presentation/AnimationObject.h"

class RoomData;

// One design-house room (scenes "Room0" to "Room5"). A dirty room waits for its cleaning; a clean
// one slides in the decoration panel: a tab per slot, three designs for the selected slot, and a
// done button that saves the room and goes back to the room picker.
class RoomBase : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> dirty;  // holds the cleaning; shown while the room is not clean
    engine::Ref<engine::GameObject> clean;  // shown once the panel comes in
    engine::Ref<engine::RectTransform> UiPanel;
    engine::Ref<AnimationObject> doneBtn;   // on the done button
    int roomId = 0;
    std::vector<engine::Ref<engine::Button>> itemTypeBtns;  // a tab per slot; child 0 its highlight
    std::vector<engine::Ref<SelectItemBtn>> itemBtns;       // the three choices
    std::vector<engine::Ref<engine::SpriteRenderer>> items; // the slots, one per tab
    std::vector<engine::SpritePtr> itemSp0;
    std::vector<engine::SpritePtr> itemSp1;
    std::vector<engine::SpritePtr> itemSp2;
    std::vector<engine::SpritePtr> itemSp3;
    std::vector<engine::SpritePtr> itemSp4;
    std::vector<engine::SpritePtr> itemSp5;
    std::vector<engine::Vector3> itemEndPos;  // not read
    std::vector<std::string> itemIds;         // the design chosen in each slot
    std::vector<engine::Vector3> defaultPos;  // the slots' world positions when created
    int ItemTypeSelected = 0;

    void CleanRoom();
    void OnUiPanel();
    void SetupRoomData();
    void SetupItemSp(const RoomData& roomData, const std::vector<engine::SpritePtr>& sprites, int slot);
    // Bound to the tabs in the scene.
    void SelectItemType(int slot);
    void SetupItem(int slot);
    void UpdateBtnImageHandler(const std::vector<engine::SpritePtr>& sprites);
    // Bound to the three choices in the scene.
    void OnChangeItemSp(int k);
    void OnChangeItemHandle(int k);
    engine::Routine AnimSelectItem();
    // Saves the room's designs, goes back to the picker and reports the decoration. Acts once.
    engine::Task<> DoneBtn();

    int SlotCount() const { return static_cast<int>(itemTypeBtns.size()); }
    // The designs of a slot; empty for a slot outside 0 to 5.
    const std::vector<engine::SpritePtr>& SlotSprites(int slot) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    RoomData* Room() const;
    void ShowOutline(int k);
    void OnDonePressed();
    engine::RoutineHandle animSelect_;
    bool done_ = false;
};
