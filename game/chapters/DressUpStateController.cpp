#include "game/chapters/DressUpStateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/EventManager.h"

// The item book comes with the dress-up content; until then the stage moves whatever object holds
// the book's place and has no pages to end.
#if __has_include("game/dressup/DiaryController2.h")
#include "game/dressup/DiaryController2.h"
#define TAMSEL_HAS_ITEM_BOOK 1
#endif

using engine::Tweens;

namespace {
constexpr float kBookTime = 0.5f;
constexpr float kPodiumTime = 0.3f;
constexpr float kBookExitTime = 0.3f;
constexpr float kBookExitY = -20;
}  // namespace

void DressUpStateController::Start() { InitDefault(); }

engine::Transform* DressUpStateController::Book() const {
#ifdef TAMSEL_HAS_ITEM_BOOK
    if (diaryController) return &diaryController->transform();
#endif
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
#ifdef TAMSEL_HAS_ITEM_BOOK
    if (diaryController) diaryController->EndDressUp();
#endif
    if (lightPodium) Tweens::ScaleX(lightPodium.get(), 0, kPodiumTime);
    auto* book = Book();
    if (!book) {
        onGone();
        return;
    }
    Tweens::MoveY(book, kBookExitY, kBookExitTime).SetEase(engine::Ease::InOutQuad).OnComplete(onGone);
}
