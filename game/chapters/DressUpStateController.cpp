/*
 * Moves the item book in and out with tweens whose callbacks carry the stage on. The mask goes up
 * before the book travels, and OnBookArrived takes it down again, brings the button and opens the
 * podium light. A missing book skips the travel but not the callback, so neither the mask nor the
 * caller of EndDressUp is left waiting.
 */
#include "game/chapters/DressUpStateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/EventManager.h"
#include "game/dressup/DiaryController2.h"

using engine::Tweens;

namespace {
constexpr float kBookTime = 0.5f;
constexpr float kPodiumTime = 0.3f;
constexpr float kBookExitTime = 0.3f;
// World y, well below the book's resting y of -7.33.
constexpr float kBookExitY = -20;
}  // namespace

void DressUpStateController::Start() { InitDefault(); }

engine::Transform* DressUpStateController::Book() const {
    if (diaryController) return &diaryController->transform();
    return nullptr;
}

void DressUpStateController::InitDefault() {
    EventManager::TriggerEvent(GameEvents::OnMask);
    auto* book = Book();
    if (!book) {
        engine::Log::Warning("The dress-up stage has no item book.");
        OnBookArrived();
        return;
    }
    Tweens::Move(book, diaryEndPos, kBookTime).SetEase(engine::Ease::OutQuad).OnComplete(this, &DressUpStateController::OnBookArrived);
}

void DressUpStateController::OnBookArrived() {
    EventManager::TriggerEvent(GameEvents::ShowDressUpBtn);
    EventManager::TriggerEvent(GameEvents::OffMask);
    if (lightPodium) Tweens::ScaleX(lightPodium.get(), 1, kPodiumTime);
}

void DressUpStateController::EndDressUp(engine::Action onGone) {
    if (diaryController) diaryController->EndDressUp();
    if (lightPodium) Tweens::ScaleX(lightPodium.get(), 0, kPodiumTime);
    auto* book = Book();
    // With no book to wait for, onGone runs inside this call, before EndDressUp returns.
    if (!book) {
        onGone();
        return;
    }
    Tweens::MoveY(book, kBookExitY, kBookExitTime).SetEase(engine::Ease::InOutQuad).OnComplete(onGone);
}
