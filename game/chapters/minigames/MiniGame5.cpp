/*
 * Runs a treatment scene as a chain of steps, four of which wait for the player. RegisterEvent
 * shows a hint and arms one item; its press stops the hint and raises the item's event, and the
 * step's handler disarms the item before it starts its tweens. The completion of those tweens arms
 * the next item or goes straight on to the next step. Items 0 to 3 serve the banana, the cat, the
 * tweezers and the medicine, in that order, and the chain ends by raising the Next button event.
 */
#include "game/chapters/minigames/MiniGame5.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/data/AudioSoManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Master.h"
#include "game/presentation/TutorialManager.h"

using engine::Action;
using engine::Ease;
using engine::EventTriggerType;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;
using Okv::Common::Master;
using Okv::Tutorial::Gesture;
using Okv::Tutorial::TutorialManager;

namespace {
constexpr int kWashSound = 9;
constexpr int kFinishSound = 8;
const Vector3 kOffScreen{15, 0, 0};

engine::SpriteRenderer* Sprite(Transform* t) { return t ? t->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr; }
}  // namespace

// ---- ItemMiniGame5 ----

void ItemMiniGame5::InitItem() {
    Init();
    auto listener = engine::EventTrigger::Callback(this, &ItemMiniGame5::OnPointerDown);
    // Removing first leaves a single listener however often the item is set up.
    Master::RemoveEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerDown, listener);
    Master::AddEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerDown, listener);
}

void ItemMiniGame5::OnPointerDown(engine::PointerEventData&) {
    // Only the first press counts. The flag is never cleared here, so an item serves one step.
    if (isStopTut) return;
    isStopTut = true;
    TutorialManager::Instance().Stop();
    OnStartActionMinigame5.Invoke();
}

void ItemMiniGame5::UnRegister() {
    RemoveAllListener();
    Master::RemoveEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerDown,
                                       engine::EventTrigger::Callback(this, &ItemMiniGame5::OnPointerDown));
}

// ---- MiniGame5 ----

ItemMiniGame5* MiniGame5::Item(int itemId) const {
    // Covers a negative id, one past the end and an empty slot: with four items, ids 0 to 3 pass
    // the range test. Callers must check for null.
    if (itemId < 0 || itemId >= static_cast<int>(itemMiniGame5s.size()) || !itemMiniGame5s[itemId]) {
        engine::Log::ErrorF("MiniGame5 on {} has no item {}.", gameObject().name, itemId);
        return nullptr;
    }
    return itemMiniGame5s[itemId].get();
}

// The order of the tweezers' children matters: child 0 is the arm that closes and opens, child 1
// the point a held thorn hangs from.
Transform* MiniGame5::Arm() const { return tweezers && tweezers->childCount() > 0 ? tweezers->GetChild(0) : nullptr; }
Transform* MiniGame5::Tip() const { return tweezers && tweezers->childCount() > 1 ? tweezers->GetChild(1) : nullptr; }

void MiniGame5::Init() {
    // Needs cat, catPos[0] and dirty[0] to be set in the scene.
    cat->localPosition(catPos[0]);
    RegisterEvent(dirty[0]->position(), 0, Action(this, &MiniGame5::CleanBanana));
}

void MiniGame5::RegisterEvent(Vector3 tutPos, int itemId, const Action& action) {
    TutorialManager::Instance().StartPointer(tutPos, Gesture::Click, true);
    auto* item = Item(itemId);
    if (!item) return;
    item->InitItem();
    // UnRegisterEvent must be given an action built from the same object and method, since that is
    // how the handler is found again.
    item->OnStartActionMinigame5.AddUnique(action);
}

// A later press does nothing: the item keeps no listener, so a press cannot even stop the hint
// of the step that follows.
void MiniGame5::UnRegisterEvent(int itemId, const Action& action) {
    auto* item = Item(itemId);
    if (!item) return;
    item->OnStartActionMinigame5.Remove(action);
    item->UnRegister();
    item->enabled = false;
}

void MiniGame5::CleanBanana() {
    UnRegisterEvent(0, Action(this, &MiniGame5::CleanBanana));
    Tweens::Jump(dirty[0].get(), kOffScreen, 5, 1, 1).OnComplete(this, [this] {
        // The hint points to where the cat will land; the cat itself still sits at catPos[0].
        RegisterEvent(catPos[1], 1, Action(this, &MiniGame5::CleanCat));
    });
}

void MiniGame5::CleanCat() {
    UnRegisterEvent(1, Action(this, &MiniGame5::CleanCat));
    Tweens::Jump(cat.get(), catPos[1], 2, 1, 0.5f).OnComplete(this, [this] {
        // Loops without end, until EndWash kills it.
        Tweens::Scale(soapWater.get(), 1.03f, 1).SetLoops(-1, engine::LoopType::Yoyo);
        AudioSoManager::Instance().PlaySoundById(kWashSound, "Others", false);
        // The bubble takes 1 s to appear and the dirt another 1 s to fade, so the dirt is gone 2 s
        // into the wash.
        Tweens::Fade(Sprite(bubble.get()), 1, 1).OnComplete(this, [this] {
            if (dirty.size() > 1) Tweens::Fade(Sprite(dirty[1].get()), 0, 1);
        });
        // The wash is timed by the clock on the wall, whatever the game's time scale.
        Tweens::DelayedCall(kWashSeconds, Action(this, &MiniGame5::EndWash), true).SetLink(&gameObject());
    });
}

void MiniGame5::EndWash() {
    // Hides the dirt outright, however far its fade has come.
    dirty[1]->gameObject().SetActive(false);
    Tweens::Kill(soapWater.get());
    Tweens::Fade(Sprite(bubble.get()), 0, 0.5f).OnComplete(this, [this] {
        Tweens::Jump(cat.get(), catPos[0], 2, 1, 0.5f).OnComplete(this, &MiniGame5::SetupTweezers);
    });
}

void MiniGame5::SetupTweezers() {
    Tweens::LocalMove(tweezers.get(), {2.2f, 1, 0}, 1).SetEase(Ease::OutBack);
    // Tray and tweezers move for the same second, so the tray's completion stands for both.
    Tweens::LocalMove(tray.get(), trayPos, 1).SetEase(Ease::OutBack).OnComplete(this, [this] {
        RegisterEvent(trayPos, 2, Action(this, &MiniGame5::PickUpThorn0));
    });
}

void MiniGame5::PickUpThorn0() {
    UnRegisterEvent(2, Action(this, &MiniGame5::PickUpThorn0));
    PickUpThorn(0, tweezersPos[0], &MiniGame5::PickUpThorn1);
}

// Needs no press: the second thorn follows as soon as the first has landed. Entries 0 and 2 of
// tweezersPos are the pick points, and entry 1 is the stop where both thorns are let go.
void MiniGame5::PickUpThorn1() { PickUpThorn(1, tweezersPos[2], &MiniGame5::SetupMedicine); }

// Carries thorn k to the tray, then calls next. Each stage starts in the completion of the one
// before: 0.3 turn, 0.5 approach, 0.3 close, 0.5 carry, 0.3 open and 0.5 drop make 2.4 s a thorn.
void MiniGame5::PickUpThorn(int k, Vector3 pickPoint, void (MiniGame5::*next)()) {
    Tweens::Rotate(tweezers.get(), {0, 0, 0}, 0.3f).OnComplete(this, [this, k, pickPoint, next] {
        Tweens::Move(tweezers.get(), pickPoint, 0.5f).OnComplete(this, [this, k, next] {
            // The tweezers close on the thorn.
            Tweens::Rotate(Arm(), {0, 0, -2.46f}, 0.3f).OnComplete(this, [this, k, next] {
                Transform* thorn = thorns[k].get();
                // Hung on the tip before the tweezers move off, so the thorn is carried along.
                thorn->SetParent(Tip(), true);
                if (auto* r = Sprite(thorn)) r->sortingOrder = 28;
                thorn->localEulerAngles({0, 0, 0});
                thorn->localScale(Vector3::one());
                Tweens::Move(tweezers.get(), tweezersPos[1], 0.5f).OnComplete(this, [this, k, next] {
                    Tweens::Rotate(Arm(), {0, 0, 0}, 0.3f).OnComplete(this, [this, k, next] {
                        Transform* thorn = thorns[k].get();
                        // Makes thornsEndPos local to the tray and lets the thorns leave with it
                        // in SetupMedicine.
                        thorn->SetParent(tray.get(), true);
                        Tweens::LocalJump(thorn, thornsEndPos[k], 1, 1, 0.5f).SetEase(Ease::OutQuad);
                        Tweens::Scale(thorn, 2.f, 0.5f).OnComplete(this, next);
                    });
                });
            });
        });
    });
}

void MiniGame5::SetupMedicine() {
    Tweens::Move(tray.get(), kOffScreen, 1).SetEase(Ease::InBack);
    Tweens::Move(tweezers.get(), kOffScreen, 1).SetEase(Ease::InBack).OnComplete(this, [this] {
        Tweens::Move(bottle.get(), bottlePos, 1).SetEase(Ease::OutBack).OnComplete(this, [this] {
            RegisterEvent(bottlePos, 3, Action(this, &MiniGame5::ApplyMedicine));
        });
    });
}

void MiniGame5::ApplyMedicine() {
    UnRegisterEvent(3, Action(this, &MiniGame5::ApplyMedicine));
    // The bottle tips.
    Tweens::Rotate(bottle.get(), {0, 0, 130}, 0.5f).OnComplete(this, [this] {
        medicine->Show();
        Tweens::Fade(Sprite(&medicine->transform()), 0, 1).OnComplete(this, [this] {
            // The fades start together and last equally long, so the end of the last one stands
            // for all: three wounds finish at 0.5 s and the scene goes on once, not three times.
            // With no wounds the tween stays empty and the next part runs directly.
            engine::Tween last;
            for (auto& wound : wounds) last = Tweens::Fade(Sprite(wound.get()), 0, 0.5f);
            auto after = [this] {
                if (cat->childCount() > 0) cat->GetChild(0)->gameObject().SetActive(false);
                Tweens::Move(bottle.get(), kOffScreen, 0.5f).SetEase(Ease::InBack).OnComplete(this, &MiniGame5::DoneMiniGame);
            };
            if (last) last.OnComplete(this, after);
            else after();
        });
    });
}

void MiniGame5::DoneMiniGame() {
    AudioSoManager::Instance().PlaySoundById(kFinishSound, "Others", false);
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
}
