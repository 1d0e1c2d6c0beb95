/*
 * Runs a room from its saved state to a saved decoration. Start reads the save: a clean room gets
 * its panel and saved designs at once, a dirty one waits for the cleaning event. From then on a
 * tab fills the choice buttons, a choice passes through the button's unlock step, and its callback
 * puts the sprite in the slot. Chosen names gather in itemIds and reach the save only when the
 * done button is pressed, before the scene closes.
 */
#include "game/designhouse/RoomBase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"
#include "game/presentation/ParticleController.h"
#include "game/tracking/TrackingEventData.h"

using engine::Tweens;
using engine::Vector3;

namespace {
constexpr float kPanelTime = 0.5f;
constexpr float kJumpPower = 0.4f;
constexpr float kJumpTime = 0.5f;
// Three steps make 0.75 s, so the squash outlasts the 0.5 s jump.
constexpr float kSquashStep = 0.25f;
constexpr int kItemParticle = 0;

// The save's record of room `id`, or null for a room outside the six.
RoomData* RoomDataAt(int id) {
    auto& rooms = Okv::BinaryData::DataManager::Instance().LocalData().DesignHouseData().roomDatas;
    if (id < 0 || id > 5 || static_cast<size_t>(id) >= rooms.size()) return nullptr;
    // Points into the save itself: writing through it changes the save, and the pointer lasts only
    // as long as the list's storage.
    return &rooms[static_cast<size_t>(id)];
}
}  // namespace

void RoomBase::Awake() {
    // The tabs set the slot count, not the sprites. With 6 tabs and 5 items, both lists still get
    // 6 entries, and the last position keeps its default.
    const size_t slots = itemTypeBtns.size();
    itemIds.assign(slots, std::string());
    defaultPos.assign(slots, Vector3());
    for (size_t i = 0; i < slots && i < items.size(); ++i)
        if (items[i]) defaultPos[i] = items[i]->transform().position();
    if (doneBtn)
        if (auto* button = doneBtn->GetComponent<engine::Button>())
            button->onClick.AddListener(engine::Delegate<void()>(this, &RoomBase::OnDonePressed));
}

void RoomBase::Start() { CleanRoom(); }

// Undoes the registration a dirty room makes in CleanRoom, so the bus does not call a room that is
// going away. The delegate must name the same object and method as there.
void RoomBase::OnDisable() {
    EventManager::UnRegisterEvent(GameEvents::CleanRoom, engine::Delegate<void()>(this, &RoomBase::OnUiPanel));
}

RoomData* RoomBase::Room() const {
    RoomData* room = RoomDataAt(roomId);
    if (!room) engine::Log::Warning("Room " + std::to_string(roomId) + " is not one of the design house's rooms.");
    return room;
}

const std::vector<engine::SpritePtr>& RoomBase::SlotSprites(int slot) const {
    // The result is a reference, so a slot out of range needs an empty list that outlives the
    // call.
    static const std::vector<engine::SpritePtr> none;
    switch (slot) {
        case 0: return itemSp0;
        case 1: return itemSp1;
        case 2: return itemSp2;
        case 3: return itemSp3;
        case 4: return itemSp4;
        case 5: return itemSp5;
        default: return none;
    }
}

void RoomBase::CleanRoom() {
    RoomData* room = Room();
    if (!room) return;
    if (dirty) dirty->SetActive(!room->IsClean);
    if (room->IsClean) {
        OnUiPanel();
        SetupRoomData();
    } else {
        // This path shows the panel without SetupRoomData, so itemIds keeps the empty names from
        // Awake until a design is chosen.
        EventManager::RegisterEvent(GameEvents::CleanRoom, engine::Delegate<void()>(this, &RoomBase::OnUiPanel));
    }
}

void RoomBase::OnUiPanel() {
    // Filled before the slide, so the panel comes in with the first slot's designs on its buttons.
    SelectItemType(0);
    if (clean) clean->SetActive(true);
    if (UiPanel) Tweens::AnchorPosY(UiPanel.get(), 0, kPanelTime);
}

void RoomBase::SetupRoomData() {
    RoomData* room = Room();
    if (!room) return;
    const size_t slots = itemTypeBtns.size();
    if (room->ItemNames.size() != slots)
        engine::Log::Warning("Room " + std::to_string(roomId) + " has " + std::to_string(room->ItemNames.size()) +
                             " saved designs for " + std::to_string(slots) + " slots.");
    // A name the save lacks reads as none.
    for (size_t i = 0; i < slots; ++i) itemIds[i] = i < room->ItemNames.size() ? room->ItemNames[i] : std::string();
    // The loop covers slots 0 to 4 as far as tabs exist; the sixth slot is restored only in a room
    // with exactly six tabs.
    for (int s = 0; s < 5 && s < SlotCount(); ++s) SetupItemSp(*room, SlotSprites(s), s);
    if (SlotCount() == 6) SetupItemSp(*room, itemSp5, 5);
}

void RoomBase::SetupItemSp(const RoomData& roomData, const std::vector<engine::SpritePtr>& sprites, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= roomData.ItemNames.size()) return;
    const std::string& name = roomData.ItemNames[static_cast<size_t>(slot)];
    if (name.empty() || static_cast<size_t>(slot) >= items.size() || !items[static_cast<size_t>(slot)]) return;
    // Saved designs are matched by sprite name and the first match wins. With no match the slot
    // keeps the sprite it has, so renaming a sprite loses the saved choice.
    for (auto& sprite : sprites) {
        if (sprite && sprite->name == name) {
            items[static_cast<size_t>(slot)]->sprite = sprite;
            return;
        }
    }
}

void RoomBase::SelectItemType(int slot) {
    SetupItem(slot);
    ItemTypeSelected = slot;
    // The outlines marked a choice for the slot shown before; the new slot starts with none.
    for (auto& button : itemBtns)
        if (button && button->OutLine) button->OutLine->SetActive(false);
    for (size_t i = 0; i < itemTypeBtns.size(); ++i) {
        auto& tab = itemTypeBtns[i];
        if (!tab || tab->transform().childCount() == 0) continue;
        tab->transform().GetChild(0)->gameObject().SetActive(static_cast<int>(i) == slot);
    }
}

void RoomBase::SetupItem(int slot) {
    if (slot < 0 || slot > 5) return;
    UpdateBtnImageHandler(SlotSprites(slot));
}

void RoomBase::UpdateBtnImageHandler(const std::vector<engine::SpritePtr>& sprites) {
    // Stops at the shortest of three choices, the buttons and the sprites: two designs update
    // buttons 0 and 1 only.
    for (size_t k = 0; k < 3 && k < itemBtns.size() && k < sprites.size(); ++k)
        if (itemBtns[k]) itemBtns[k]->UpdateBtnImage(sprites[k]);
}

void RoomBase::OnChangeItemSp(int k) {
    if (k < 0 || static_cast<size_t>(k) >= itemBtns.size() || !itemBtns[static_cast<size_t>(k)]) return;
    // The slot is the one the design was offered for, whichever is selected when it is paid.
    const int slot = ItemTypeSelected;
    // A free design runs this at once, a paid one later, when another tab may be open. Offered for
    // slot 1 with slot 3 now selected, it changes nothing; without the test, slot 3 would take its
    // own design k.
    itemBtns[static_cast<size_t>(k)]->UnLock(engine::Action(this, [this, k, slot] {
        if (ItemTypeSelected == slot) OnChangeItemHandle(k);
    }));
}

void RoomBase::ShowOutline(int k) {
    for (size_t i = 0; i < itemBtns.size(); ++i)
        if (itemBtns[i] && itemBtns[i]->OutLine) itemBtns[i]->OutLine->SetActive(static_cast<int>(i) == k);
}

void RoomBase::OnChangeItemHandle(int k) {
    const int s = ItemTypeSelected;
    // Read before the slot is checked, which works because a bad slot yields the empty list.
    const auto& sprites = SlotSprites(s);
    // Checks every index used below. A slot under SlotCount also has its place in itemIds, which
    // Awake sized by the tabs.
    if (s < 0 || s >= SlotCount() || static_cast<size_t>(s) >= items.size() || !items[static_cast<size_t>(s)] || k < 0 ||
        static_cast<size_t>(k) >= sprites.size() || !sprites[static_cast<size_t>(k)]) {
        engine::Log::Warning("Room " + std::to_string(roomId) + ": no design " + std::to_string(k) + " for slot " +
                             std::to_string(s) + ".");
        return;
    }
    ShowOutline(k);
    auto& slot = *items[static_cast<size_t>(s)];
    slot.gameObject().SetActive(true);
    slot.sprite = sprites[static_cast<size_t>(k)];
    itemIds[static_cast<size_t>(s)] = slot.sprite->name;
    // The last slot takes its design without the jump.
    if (s == SlotCount() - 1) return;
    // The earlier routine may still be waiting for its next frame; left running, it would start a
    // second squash on top of the new one.
    StopCoroutine(animSelect_);
    animSelect_ = StartCoroutine(AnimSelectItem());
}

engine::Routine RoomBase::AnimSelectItem() {
    const int s = ItemTypeSelected;
    if (s < 0 || static_cast<size_t>(s) >= items.size() || !items[static_cast<size_t>(s)]) co_return;
    engine::Transform* slot = &items[static_cast<size_t>(s)]->transform();
    // An earlier jump of this slot ends here, so two never pull at it.
    Tweens::Kill(slot);
    // A killed tween leaves the scale where it stopped, so quick taps would otherwise start from a
    // squashed size.
    slot->localScale(Vector3(1, 1, 1));
    slot->localPosition(defaultPos[static_cast<size_t>(s)]);
    if (ParticleController* particles = ParticleController::Instance()) particles->PlayParticle(slot, kItemParticle);
    // The target is the slot's own position, so it hops once and lands where it began.
    Tweens::Jump(slot, slot->position(), kJumpPower, 1, kJumpTime).SetEase(engine::Ease::OutQuad);
    co_await engine::NextFrame{};
    // Wide and low, then narrow and tall, then normal. The slot is set as the target because Kill
    // above looks tweens up by it when the next design is chosen.
    Tweens::Sequence()
        .Append(Tweens::Scale(slot, Vector3(1.05f, 0.95f, 0), kSquashStep))
        .Append(Tweens::Scale(slot, Vector3(0.95f, 1.05f, 0), kSquashStep))
        .Append(Tweens::Scale(slot, Vector3(1, 1, 1), kSquashStep))
        .SetTarget(slot)
        .SetLink(slot);
}

void RoomBase::OnDonePressed() { DoneBtn().Forget(); }

engine::Task<> RoomBase::DoneBtn() {
    // The flag is never cleared, so a second tap during the scene change cannot save or report
    // twice.
    if (done_) co_return;
    done_ = true;
    RoomData* room = Room();
    if (!room) co_return;
    const int id = roomId;
    const size_t slots = itemIds.size();
    // Every chosen design is written, whatever the selected slot shows.
    const int s = ItemTypeSelected;
    // The selected slot's visible sprite counts as its choice even when nothing was tapped: press
    // done with tab 0 untouched and slot 0's current sprite is saved.
    if (s >= 0 && static_cast<size_t>(s) < slots && static_cast<size_t>(s) < items.size() && items[static_cast<size_t>(s)] &&
        items[static_cast<size_t>(s)]->sprite)
        itemIds[static_cast<size_t>(s)] = items[static_cast<size_t>(s)]->sprite->name;
    // Grown first, so a save with fewer names has a place for each slot; a longer one is not cut.
    if (room->ItemNames.size() < slots) room->ItemNames.resize(slots);
    // An empty name means no choice was recorded, so the saved name stays.
    for (size_t i = 0; i < slots; ++i)
        if (!itemIds[i].empty()) room->OnChangeItem(static_cast<int>(i), itemIds[i]);

    // This component is gone once its scene has closed: only values from here.
    co_await SceneManagerWrapper::Close("Room" + std::to_string(id));
    co_await SceneManagerWrapper::Add(SceneConst::DesignHouse);
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterAds("close_room_" + std::to_string(id));

    // Looked up again by number, since the save's list may have changed during the awaits and the
    // old pointer with it.
    RoomData* saved = RoomDataAt(id);
    if (!saved || saved->ItemNames.empty()) co_return;
    std::string list;
    // Empty names are dropped, so "a", "", "b" gives "a,b" and the slot numbers cannot be read
    // back. If all are empty, the events still go out with an empty list.
    for (auto& name : saved->ItemNames) {
        if (name.empty()) continue;
        if (!list.empty()) list += ",";
        list += name;
    }
    EventManager::TriggerEvent<TrackingDesignEventData>(GameEvents::BtnClick,
                                                        {"decor_complete", "user_click", "room_" + std::to_string(id)});
    EventManager::TriggerEvent<DecorRoomEventData>(GameEvents::TrackingRoomDecor, {id, list});
    engine::Log::Info(list);
}
