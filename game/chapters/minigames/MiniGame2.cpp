#include "game/chapters/minigames/MiniGame2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/data/AudioSoManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Master.h"
#include "game/presentation/ParSystemCallMaster.h"
#include "game/presentation/ParticleController.h"
#include "game/presentation/TutorialManager.h"

using engine::EventTriggerType;
using engine::Tweens;
using engine::Vector3;
using Okv::Common::Master;
using Okv::Tutorial::Gesture;
using Okv::Tutorial::TutorialManager;

namespace {
constexpr int kPlacedParticle = 0;
constexpr int kFinishParticle = 2;
constexpr int kFinishSound = 8;
}  // namespace

// ---- MiniGame2 ----

void MiniGame2::Awake() { OnDragItem.AddUnique(engine::Delegate(this, &MiniGame2::OnCheckDetechItem)); }

void MiniGame2::OnDestroy() { OnDragItem.Remove(engine::Delegate(this, &MiniGame2::OnCheckDetechItem)); }

void MiniGame2::Start() { Tut(); }

void MiniGame2::Tut() {
    TutorialManager::Instance().StartPointer(startTutPos, endTutPos, Gesture::Hold, true, engine::LoopType::Restart);
}

void MiniGame2::OnCheckDetechItem(ItemMiniGame2* item) {
    if (engine::IsNull(item)) return;
    auto& piece = item->transform();
    if (Vector3::Distance(piece.position(), item->EndPos) > kSnapDistance) {
        item->SetupDefault();
        return;
    }
    item->UnRegisterEvent();
    Tweens::Scale(&piece, 1.f, 0.3f).SetEase(engine::Ease::OutQuad);
    engine::Ref<engine::Transform> placed = &piece;
    Tweens::LocalMove(&piece, item->EndPos, 0.3f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(this, [this, placed] { PlayPlacedParticle(placed.get()); });
    ++countItemDone;
    // Every piece of the letter, however many the scene holds.
    if (countItemDone == static_cast<int>(trans.size())) DoneMinigame();
}

// The last piece is hidden while its snap still runs, and so is its sparkle: none is taken from
// the pool for it, as a copy under a hidden piece could never play out and go back.
void MiniGame2::PlayPlacedParticle(engine::Transform* piece) {
    auto* particles = ParticleController::Instance();
    if (!particles || engine::IsNull(piece) || !piece->gameObject().activeInHierarchy()) return;
    particles->PlayParticle(piece, kPlacedParticle);
}

void MiniGame2::DoneMinigame() {
    if (done_) return;
    done_ = true;
    for (auto& t : trans) {
        if (!t) continue;
        // A sparkle still playing on a piece would stop unheard with it and never go back to its
        // pool: it plays out where it is, under the pieces' parent.
        for (auto* copy : t->gameObject().GetComponentsInChildren<Okv::Effect::ParticleObj>(true))
            if (copy->Able() && t->parent()) copy->transform().SetParent(t->parent(), true);
        t->gameObject().SetActive(false);
    }
    if (!letter) {
        engine::Log::ErrorF("MiniGame2 on {} has no letter.", gameObject().name);
        return;
    }
    letter->sortingOrder = 30;
    letter->color = engine::Color(1, 1, 1, 1);
    auto* t = &letter->transform();
    Tweens::Scale(t, 1.4f, 0.5f).SetEase(engine::Ease::OutQuad);
    Tweens::MoveY(t, 1.f, 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(this, [this] {
        if (auto* particles = ParticleController::Instance(); particles && letter)
            particles->PlayParticle(&letter->transform(), kFinishParticle);
        AudioSoManager::Instance().PlaySoundById(kFinishSound, "Others", false);
        EventManager::TriggerEvent(GameEvents::OnNextBtn);
    });
}

// ---- ItemMiniGame2 ----

void ItemMiniGame2::Awake() { InitItem(); }

void ItemMiniGame2::InitItem() {
    Init();
    rotDefault = transform().localEulerAngles();
    posDefault = transform().localPosition();
    Master::AddEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerDown,
                                    engine::EventTrigger::Callback(this, &ItemMiniGame2::OnPointerDown));
    Master::AddEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerUp,
                                    engine::EventTrigger::Callback(this, &ItemMiniGame2::OnPointerUp));
}

void ItemMiniGame2::OnPointerDown(engine::PointerEventData& data) {
    if (!isStopTut) {
        isStopTut = true;
        TutorialManager::Instance().Stop();
    }
    IsDragable(true);
    // The drag base heard this press before the piece was dragable: the grab point is taken here,
    // so the piece stays where the finger took it.
    DragObject::OnPointerDown(data);
    auto* t = &transform();
    Tweens::Scale(t, 1.2f, 0.2f).SetEase(engine::Ease::OutQuad);
    if (spriteRenderer) spriteRenderer->sortingOrder = kHeldOrder;
    Tweens::LocalRotate(t, {0, 0, 15}, 0.3f).SetEase(engine::Ease::OutQuad);
}

void ItemMiniGame2::OnPointerUp(engine::PointerEventData&) {
    IsDragable(false);
    auto* t = &transform();
    Tweens::LocalRotate(t, {0, 0, 0}, 0.3f).SetEase(engine::Ease::OutQuad);
    Tweens::Scale(t, 1.f, 0.2f).SetEase(engine::Ease::OutQuad);
    MiniGame2::OnDragItem.Invoke(this);
}

void ItemMiniGame2::SetupDefault() {
    auto* t = &transform();
    // The release's untilt would otherwise carry on and leave the piece upright.
    Tweens::Kill(t);
    t->localEulerAngles(rotDefault);
    t->localPosition(posDefault);
    t->localScale(Vector3::one());
    if (spriteRenderer) spriteRenderer->sortingOrder = kLooseOrder;
}

void ItemMiniGame2::UnRegisterEvent() {
    RemoveAllListener();
    Master::RemoveAllEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerDown);
    Master::RemoveAllEventTriggerListener(eventTrigger.get(), EventTriggerType::PointerUp);
}
