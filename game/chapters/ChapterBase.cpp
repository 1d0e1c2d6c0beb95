/*
 * Moves a chapter from its cover or start scene through dress-up, make-up and story to the finish
 * by switching child objects on and off. Bus events raised by the chapter's scripts enter most
 * states, while some states call the next one directly when a stage is absent or skipped. The
 * handlers for bus events unsubscribe as they are entered, except make-up, which stays subscribed
 * until its interstitial has been answered and relies on two flags meanwhile. The story swap
 * happens behind a flash, and the last objects are hidden shortly after the finish appears.
 */
#include "game/chapters/ChapterBase.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/FlashScene.h"
#include "game/presentation/ParticleController.h"

using engine::Tweens;

namespace {
const engine::Vector3 kDressUpCharacterPos{0, 5.5f, 0};
constexpr float kDressUpCharacterScale = 0.65f;
constexpr float kDressUpMoveTime = 0.5f;
constexpr int kDressUpEndParticle = 2;
constexpr float kStoryFlash = 0.5f;
constexpr float kFinishHideAfter = 0.1f;  // real time

// Hands out the live save by reference, so each call sees the current values; chapterRef, in
// contrast, is a snapshot taken in Awake.
Okv::BinaryData::TamselLocalData& Save() { return Okv::BinaryData::DataManager::Instance().LocalData(); }

// Accepts null, so a state can switch a controller the chapter does not have.
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

void ChapterBase::Awake() {
    chapterRef = Save().UserData().CurrentChapter;
    Subscribe(true);
}

void ChapterBase::Start() { SetupDefautState(); }

void ChapterBase::OnDisable() { Subscribe(false); }

// One table serves both directions, so an event added here is also removed in OnDisable. Removing
// a handler that its state has already unsubscribed does nothing.
void ChapterBase::Subscribe(bool on) {
    const std::pair<GameEvents, void (ChapterBase::*)()> table[] = {
        {GameEvents::StartChapter, &ChapterBase::StartChapterState},
        {GameEvents::DressUp, &ChapterBase::DressUpState},
        {GameEvents::MakeUp, &ChapterBase::MakeUpState},
        {GameEvents::Story, &ChapterBase::StoryState},
        {GameEvents::FinishChapter, &ChapterBase::FinishChapterState},
    };
    for (auto [event, handler] : table) {
        if (on) EventManager::RegisterEvent(event, engine::Delegate<void()>(this, handler));
        else EventManager::UnRegisterEvent(event, engine::Delegate<void()>(this, handler));
    }
}

void ChapterBase::SetupDefautState() {
    // Chapter 0 goes straight to the start state whatever the flag says. For chapter 5 the cover
    // shows when IsNewChapter is false, and the start state follows at once when it is true.
    if (!Save().UserData().IsNewChapter && chapterRef != 0) NewChapterState();
    else StartChapterState();
}

void ChapterBase::NewChapterState() { SetActive(newChapterStateController.get(), true); }

void ChapterBase::StartChapterState() {
    // Needed on the direct call from SetupDefautState too: otherwise a later StartChapter event
    // would enter this state a second time.
    EventManager::UnRegisterEvent(GameEvents::StartChapter, engine::Delegate<void()>(this, &ChapterBase::StartChapterState));
    if (startChapterStateController) SetActive(startChapterStateController.get(), true);
    else DressUpState();
}

void ChapterBase::DressUpState() {
    EventManager::UnRegisterEvent(GameEvents::DressUp, engine::Delegate<void()>(this, &ChapterBase::DressUpState));
    // The script that raised DressUp may sit on this very object, so it can be switched off while
    // its call is still running.
    SetActive(startChapterStateController.get(), false);
    SetActive(dressUpStateController.get(), true);
    SetActive(characterController.get(), true);
    if (!characterController) return;
    auto* character = &characterController->transform();
    Tweens::LocalMove(character, kDressUpCharacterPos, kDressUpMoveTime).SetEase(engine::Ease::OutQuad);
    Tweens::Scale(character, kDressUpCharacterScale, kDressUpMoveTime).SetEase(engine::Ease::OutQuad);
    // The turn is set at once, while the move and the scale take 0.5 s.
    character->localEulerAngles(engine::Vector3::zero());
    characterController->ResetBodyDefault();
}

void ChapterBase::MakeUpState() {
    // The event stays subscribed while the interstitial is pending, so a second press arrives here
    // and must be dropped.
    if (makeUpRequested_ || makeUpHandled_) return;
    makeUpRequested_ = true;
    auto* ads = AdsController::Instance();
    // Compares with the saved chapter as it is now. With chapterValue 3, a saved chapter 3 goes
    // straight on and a saved chapter 4 asks for the interstitial first. Without an ads controller
    // the stage also goes straight on.
    if (chapterValue.Value() >= Save().UserData().CurrentChapter || !ads) {
        MakeUpHandle();
        return;
    }
    ads->ShowInterAds("end_dressup", engine::Action(this, &ChapterBase::MakeUpHandle));
}

void ChapterBase::MakeUpHandle() {
    // This method is public and is also the interstitial's callback, so it keeps its own flag: a
    // repeated call must not end the dress-up twice.
    if (makeUpHandled_) return;
    makeUpHandled_ = true;
    EventManager::UnRegisterEvent(GameEvents::MakeUp, engine::Delegate<void()>(this, &ChapterBase::MakeUpState));
    if (characterController)
        if (auto* particles = ParticleController::Instance())
            particles->PlayParticle(&characterController->transform(), kDressUpEndParticle);
    // The make-up or story waits for EndDressUp's callback; with no dress-up controller there is
    // nothing to wait for.
    if (dressUpStateController) dressUpStateController->EndDressUp(engine::Action(this, &ChapterBase::OnDressUpBookGone));
    else OnDressUpBookGone();
}

void ChapterBase::OnDressUpBookGone() {
    SetActive(dressUpStateController.get(), false);
    // When IsDressUpMask is true the make-up stage is skipped and the story is entered directly,
    // without a Story event.
    if (Save().IsDressUpMask()) StoryState();
    else SetActive(makeUpStateController.get(), true);
}

void ChapterBase::StoryState() {
    EventManager::UnRegisterEvent(GameEvents::Story, engine::Delegate<void()>(this, &ChapterBase::StoryState));
    if (auto* flash = Okv::Common::FlashScene::Instance())
        flash->PlayFlash(kStoryFlash, engine::Action(this, &ChapterBase::OnStoryCovered));
    else OnStoryCovered();
}

void ChapterBase::OnStoryCovered() {
    // Mirrors the choice in OnDressUpBookGone: under the mask the make-up was not switched on, so
    // it is not ended either. EndMakeUp is called while its object is still active.
    if (!Save().IsDressUpMask() && makeUpStateController) {
        makeUpStateController->EndMakeUp();
        SetActive(makeUpStateController.get(), false);
    }
    if (storyStateController) {
        SetActive(storyStateController.get(), true);
        return;
    }
    // A chapter without a story still ends: the reward follows at once.
    engine::Log::Warning("The chapter has no story; its reward follows at once.");
    EventManager::TriggerEvent(GameEvents::OnReward);
}

void ChapterBase::FinishChapterState() {
    EventManager::UnRegisterEvent(GameEvents::FinishChapter, engine::Delegate<void()>(this, &ChapterBase::FinishChapterState));
    SetActive(finishChapterStateController.get(), true);
    // Owned by the chapter: a chapter replaced meanwhile gets no call.
    Tweens::DelayedCall(kFinishHideAfter, engine::Action(this, &ChapterBase::HideAfterFinish), true);
}

void ChapterBase::HideAfterFinish() {
    // On the usual path dress-up and make-up were switched off earlier, so only the character and
    // the story are left to hide.
    SetActive(characterController.get(), false);
    SetActive(storyStateController.get(), false);
}
