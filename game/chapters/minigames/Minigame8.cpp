/*
 * Walks the player through an ice cream in three phases: cup, scoops, topping. A press runs from
 * the item's pointer listener through OnStartActionMinigame8 to the handler of the phase that
 * armed the item. Each handler arms the next phase the first time it succeeds, and the first
 * success of a later phase closes the one before it. The ids tie it together: an id is the item's
 * place in itemMiniGame8s, and less the first id of its phase it is the index of the sprite to
 * show.
 */
#include "game/chapters/minigames/Minigame8.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/AudioSoManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Master.h"
#include "game/presentation/TutorialManager.h"

using engine::EventTriggerType;
using Okv::Common::Master;
using Okv::Tutorial::Gesture;
using Okv::Tutorial::TutorialManager;

namespace {
// The phases are half-open id ranges: cups 0 to 3, flavours 4 to 9, toppings 10 to 12, so kItems
// is one past the last topping.
constexpr int kFirstFlavour = 4;
constexpr int kFirstTopping = 10;
constexpr int kItems = 13;
constexpr int kFinishSound = 8;

// A look by index, or the old one kept with the error logged.
template <class List>
void SetLook(engine::SpriteRenderer* target, const List& looks, int spriteIndex) {
    // Tested while still signed: a negative index cast to size_t would become a huge one.
    if (spriteIndex < 0 || spriteIndex >= static_cast<int>(looks.size())) {
        engine::Log::ErrorF("Invalid spriteIndex: {0}", spriteIndex);
        return;
    }
    target->sprite = looks[static_cast<size_t>(spriteIndex)];
}
}  // namespace

// ---- ItemMiniGame8 ----

void ItemMiniGame8::InitItem() {
    Init();
    auto listener = engine::EventTrigger::Callback(this, &ItemMiniGame8::OnPointerDown);
    // Removed before it is added, so arming an item again leaves one press listener and one call
    // per press.
    Master::RemoveEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerDown, listener);
    Master::AddEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerDown, listener);
}

void ItemMiniGame8::OnPointerDown(engine::PointerEventData&) {
    // The flag is not reset here, so only an item's first press stops the hint; later presses
    // leave a newer hint showing.
    if (!isStopTut) {
        isStopTut = true;
        TutorialManager::Instance().Stop();
    }
    // Sends the item's own Id, not its list position; the two must agree for the handlers to pick
    // the right sprite.
    OnStartActionMinigame8.Invoke(Id);
}

void ItemMiniGame8::UnRegister() { RemoveAllListener(); }

// ---- Minigame8 ----

ItemMiniGame8* Minigame8::Item(int itemId) const {
    if (itemId < 0 || itemId >= static_cast<int>(itemMiniGame8s.size()) || !itemMiniGame8s[itemId]) {
        engine::Log::ErrorF("Minigame8 on {} has no item {}.", gameObject().name, itemId);
        return nullptr;
    }
    return itemMiniGame8s[itemId].get();
}

void Minigame8::Start() {
    if (auto* first = Item(0))
        TutorialManager::Instance().StartPointer(first->transform().localPosition(), Gesture::Click, true);
    for (int i = 0; i < kFirstFlavour; ++i) RegisterEvent(i, engine::Delegate(this, &Minigame8::SelectCup));
}

void Minigame8::RegisterEvent(int itemId, const engine::Delegate<void(int)>& action) {
    auto* item = Item(itemId);
    if (!item) return;
    item->InitItem();
    item->OnStartActionMinigame8.AddUnique(action);
}

// A closed phase's items keep only their own press listener: a late first press still stops the
// hint shown, and changes nothing else.
void Minigame8::UnRegisterEvent(int itemId, const engine::Delegate<void(int)>& action) {
    auto* item = Item(itemId);
    if (!item) return;
    item->OnStartActionMinigame8.Remove(action);
    item->UnRegister();
    item->enabled = false;
}

// The press that asks for a hint may be an item's first, whose stop of the hand acts at the end
// of this frame and would take a hint asked for now with it: the hint comes a frame later.
void Minigame8::Hint(int itemId) {
    // A newer request replaces one still waiting, so two quick presses lead to one hint.
    StopCoroutine(hint_);
    hint_ = StartCoroutine(HintNextFrame(itemId));
}

engine::Routine Minigame8::HintNextFrame(int itemId) {
    co_await engine::NextFrame{};
    if (auto* item = Item(itemId))
        TutorialManager::Instance().StartPointer(item->transform().localPosition(), Gesture::Click, true);
}

void Minigame8::SelectCup(int id) {
    if (!cup) {
        engine::Log::ErrorF("Minigame8 on {} has no cup.", gameObject().name);
        return;
    }
    SetLook(cup.get(), cupSps, id);
    cup->gameObject().SetActive(true);
    // The cup can be changed until a scoop goes on: pressing 0 and then 2 only swaps the sprite,
    // and the flavours are armed once.
    if (!isSelectCup)
        for (int i = kFirstFlavour; i < kFirstTopping; ++i) RegisterEvent(i, engine::Delegate(this, &Minigame8::SelectIcream));
    isSelectCup = true;
    Hint(kFirstFlavour);
}

void Minigame8::SelectIcream(int id) {
    // icreamCount is both the number of scoops and the index of the next free place; with three
    // places, a fourth press finds 3 >= 3 and changes nothing.
    if (icreamCount >= static_cast<int>(icreamTrans.size())) {
        engine::Log::ErrorF("icreamCount {0} >= icreamTrans.Count {1}", icreamCount, icreamTrans.size());
        return;
    }
    engine::SpriteRenderer* place = icreamTrans[static_cast<size_t>(icreamCount)].get();
    if (!place) {
        engine::Log::ErrorF("icreamTrans[{0}] is null", icreamCount);
        return;
    }
    // Only a scoop that is really put on fixes the cup: a failed one leaves the player a way on.
    for (int i = 0; i < kFirstFlavour; ++i) UnRegisterEvent(i, engine::Delegate(this, &Minigame8::SelectCup));

    place->gameObject().SetActive(true);
    // Flavour id 6 shows icreams[2].
    SetLook(place, icreams, id - kFirstFlavour);
    auto& t = place->transform();
    // Moves the topping place up to the newest scoop, or clears it when that scoop has no child,
    // in which case SelectDecor refuses the press.
    decor = t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (t.childCount() == 0) engine::Log::ErrorF("icreamTrans[{0}] has no child.", icreamCount);
    ++icreamCount;
    if (!isSelectIcream)
        for (int i = kFirstTopping; i < kItems; ++i) RegisterEvent(i, engine::Delegate(this, &Minigame8::SelectDecor));
    isSelectIcream = true;
    // Asks for the hint only when item 10 is in the list, which takes at least 11 items.
    if (static_cast<int>(itemMiniGame8s.size()) >= kFirstTopping + 1) Hint(kFirstTopping);
}

void Minigame8::SelectDecor(int id) {
    if (!decor) {
        engine::Log::ErrorF("No topping place for topping {0}: the last scoop has none.", id);
        return;
    }
    decor->gameObject().SetActive(true);
    // The first topping ends the stacking, so decor stays on the scoop it has now. The sound and
    // the Next button come once; later toppings only swap the sprite, id 11 showing decors[1].
    if (!isSelectDecor) {
        for (int i = kFirstFlavour; i < kFirstTopping; ++i)
            UnRegisterEvent(i, engine::Delegate(this, &Minigame8::SelectIcream));
        AudioSoManager::Instance().PlaySoundById(kFinishSound, "Others", false);
        EventManager::TriggerEvent(GameEvents::OnNextBtn);
    }
    isSelectDecor = true;
    SetLook(decor.get(), decors, id - kFirstTopping);
}
