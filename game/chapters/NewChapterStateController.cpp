/*
 * Waits on the chapter's cover for Next, then leaves by two parallel effects, the growing cover
 * and the flash. The flash's callback, not the end of the growth, hands over to the start scene.
 * Without a flash the handover happens at once.
 */
#include "game/chapters/NewChapterStateController.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/FlashScene.h"

namespace {
constexpr float kButtonsAfter = 1;
constexpr float kGrowScale = 3;
constexpr float kGrowTime = 0.5f;
constexpr float kFlashTime = 0.5f;
}  // namespace

void NewChapterStateController::Start() {
    // The buttons come a second later by coroutine, while Next is listened to from the start.
    StartCoroutine(ShowButtons());
    EventManager::RegisterEvent(GameEvents::NextStep, engine::Delegate<void()>(this, &NewChapterStateController::NextStartChapter));
}

void NewChapterStateController::OnDisable() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, engine::Delegate<void()>(this, &NewChapterStateController::NextStartChapter));
}

engine::Routine NewChapterStateController::ShowButtons() {
    co_await engine::WaitForSeconds(kButtonsAfter);
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
    EventManager::TriggerEvent(GameEvents::OnHouseBtn);
}

void NewChapterStateController::NextStartChapter() {
    EventManager::TriggerEvent(GameEvents::OffHouseBtn);
    auto* cover = &gameObject();
    // The callback holds the game object itself, since switching it off is what ends this cover.
    engine::Tweens::Scale(&transform(), kGrowScale, kGrowTime).OnComplete(cover, [cover] { cover->SetActive(false); });
    if (auto* flash = Okv::Common::FlashScene::Instance()) flash->PlayFlash(kFlashTime, engine::Action(this, &NewChapterStateController::OnCovered));
    else OnCovered();
}

void NewChapterStateController::OnCovered() {
    // Let go before StartChapter is raised: a start scene such as StartChapterState0 listens to
    // the same NextStep and must not share a press with the cover.
    EventManager::UnRegisterEvent(GameEvents::NextStep, engine::Delegate<void()>(this, &NewChapterStateController::NextStartChapter));
    EventManager::TriggerEvent(GameEvents::StartChapter);
}
