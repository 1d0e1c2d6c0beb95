/*
 * Plays the finish page as one coroutine whose waits are matched to the tweens it starts. Other
 * parts of the game are driven by events raised along the way, and GameManager answers two of
 * them: UpdateFinishTime early on and UpdateChapter after Next. Next is listened to only once the
 * whole sequence has played, and the handler lets go of it on the first press.
 */
#include "game/chapters/FinishChapterStateController.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/data/AudioSoManager.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/FlashScene.h"
#include "game/foundation/SceneConst.h"
#include "game/foundation/SceneManagerWrapper.h"

using engine::Ease;
using engine::Tweens;
using engine::WaitForSeconds;

namespace {
constexpr int kCameraSound = 2;
constexpr float kCameraFlash = 0.1f;
constexpr float kCoverAsideX = -5;
constexpr float kCoverAsideTime = 3;
// Each half of the turn lasts as long as the 0.5 second wait that follows it; change them
// together.
constexpr float kTurnTime = 0.5f;
constexpr int kTurnedCoverOrder = 10;

Okv::BinaryData::TamselLocalData& Save() { return Okv::BinaryData::DataManager::Instance().LocalData(); }

void Show(const engine::Ref<engine::GameObject>& item) {
    if (item) item->SetActive(true);
}
}  // namespace

void FinishChapterStateController::Start() { StartCoroutine(FinishSequence()); }

void FinishChapterStateController::OnDisable() {
    // Covers a page switched off before Next was pressed, so the event does not keep a handler to
    // it.
    EventManager::UnRegisterEvent(GameEvents::NextStep, engine::Delegate<void()>(this, &FinishChapterStateController::UpdateChapterHandler));
}

engine::Routine FinishChapterStateController::FinishSequence() {
    auto& save = Save();
    // Read before UpdateFinishTime is raised, because GameManager::FinishChapter answers that
    // event by moving CurrentChapter on. After chapter 3 the save says 4, while chapterId stays 3
    // for the rating check.
    chapterId = save.UserData().CurrentChapter;
    // The save may hold a short room list: only rooms that exist are unlocked.
    auto& rooms = save.DesignHouseData().roomDatas;
    // Chapters above kLastRoomChapter have no room: chapter 5 unlocks room 5 if the list holds at
    // least six entries, chapter 6 unlocks nothing.
    if (chapterId >= 0 && chapterId <= kLastRoomChapter && chapterId < static_cast<int>(rooms.size()))
        rooms[static_cast<size_t>(chapterId)].IsUnlock = true;
    EventManager::TriggerEvent(GameEvents::UpdateFinishTime);

    EventManager::TriggerEvent(GameEvents::OnCapture);
    AudioSoManager::Instance().PlaySoundById(kCameraSound, "Others", false);
    if (auto* flash = Okv::Common::FlashScene::Instance()) flash->PlayFlash(kCameraFlash);
    co_await WaitForSeconds(0.5f);

    EventManager::TriggerEvent(GameEvents::MoveCapture);
    if (currentChapter) Tweens::MoveX(currentChapter.get(), kCoverAsideX, kCoverAsideTime).SetEase(Ease::OutQuad);
    co_await engine::NextFrame();
    // Outlasts the 3 second slide of the cover, so the first item appears on a page at rest.
    co_await WaitForSeconds(3.5f);

    Show(currentChapterItems[0]);
    co_await WaitForSeconds(1);
    Show(currentChapterItems[1]);
    co_await WaitForSeconds(static_cast<float>(timeShowDiaryText));
    Show(currentChapterItems[2]);
    co_await WaitForSeconds(2);

    if (newChapter) newChapter->gameObject().SetActive(true);
    if (currentChapter) Tweens::Rotate(currentChapter.get(), {0, 180, 0}, kTurnTime).SetEase(Ease::Linear);
    EventManager::TriggerEvent(GameEvents::OffCapture);
    co_await WaitForSeconds(0.5f);

    // The second half of the turn, from 180 to 255 degrees. The cover's first child changes its
    // sorting order between the halves, when the first rotation has had its time.
    if (currentChapter) {
        if (currentChapter->childCount() > 0)
            if (auto* sprite = currentChapter->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>())
                sprite->sortingOrder = kTurnedCoverOrder;
        Tweens::Rotate(currentChapter.get(), {0, 255, 0}, kTurnTime).SetEase(Ease::OutQuad);
    }
    co_await engine::NextFrame();
    co_await WaitForSeconds(0.5f);

    // Switched off only after the second half has had its 0.5 seconds.
    if (currentChapter) currentChapter->gameObject().SetActive(false);
    co_await WaitForSeconds(1);
    Show(newChapterItems[0]);
    co_await WaitForSeconds(0.5f);
    Show(newChapterItems[1]);
    co_await WaitForSeconds(0.5f);

    EventManager::TriggerEvent(GameEvents::OnNextBtn);
    EventManager::TriggerEvent(GameEvents::OnHouseBtn);
    // Not awaited, so loading the popup does not delay the registration for Next below.
    ShowRatePopUp().Forget();
    EventManager::RegisterEvent(GameEvents::NextStep, engine::Delegate<void()>(this, &FinishChapterStateController::UpdateChapterHandler));
}

engine::Task<> FinishChapterStateController::ShowRatePopUp() {
    const bool rated = Save().UserData().IsRating;
    // The list is matched exactly, not as a threshold: chapter 3 opens the popup, chapter 4 does
    // not. A player who has rated is not asked again.
    if (rated || std::find(kRatingChapters.begin(), kRatingChapters.end(), chapterId) == kRatingChapters.end()) co_return;
    co_await SceneManagerWrapper::Add(SceneConst::RatingScene);
}

void FinishChapterStateController::UpdateChapterHandler() {
    // Let go first, so a second press of Next cannot raise UpdateChapter again and create another
    // chapter.
    EventManager::UnRegisterEvent(GameEvents::NextStep, engine::Delegate<void()>(this, &FinishChapterStateController::UpdateChapterHandler));
    EventManager::TriggerEvent(GameEvents::UpdateChapter);
    EventManager::TriggerEvent(GameEvents::OffHouseBtn);
}
