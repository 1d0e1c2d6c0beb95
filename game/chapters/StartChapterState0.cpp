/*
 * Carries the first chapter's opening from the character picker to the haircut, the chat and
 * dress-up. SelectChar stores the choice and raises NextStep, on which StartChapterState0 swaps
 * the panels. CreateChar then waits for a tap and lets AnimCut play the cut. From there timed
 * calls and tween callbacks lead to two chat lines, and the last step raises dress-up.
 */
#include "game/chapters/StartChapterState0.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/AnimationObject.h"

using engine::Tweens;

namespace {

// A panel that is null or has no AnimationFade is left as it is.
void ShowFade(engine::Component* panel, bool show) {
    if (!panel) return;
    if (auto* fade = panel->GetComponent<AnimationFade>()) {
        if (show) fade->Show();
        else fade->Hide();
    }
}

}  // namespace

// ---- StartChapterState0 ----

void StartChapterState0::Start() {
    if (selectChar) {
        selectChar->gameObject().SetActive(true);
        ShowFade(selectChar.get(), true);
    }
    EventManager::RegisterEvent(GameEvents::NextStep, engine::Action(this, &StartChapterState0::OnCreateChar));
}

void StartChapterState0::OnCreateChar() {
    // One use only: a later NextStep in this chapter belongs to another step and must not bring
    // the panels back.
    EventManager::UnRegisterEvent(GameEvents::NextStep, engine::Action(this, &StartChapterState0::OnCreateChar));
    // Activated before its fade is started below, so the fade plays on a live object.
    if (createChar) createChar->gameObject().SetActive(true);
    ShowFade(selectChar.get(), false);
    ShowFade(createChar.get(), true);
}

void StartChapterState0::OnDisable() {
    // For a scene switched off before a character was chosen; otherwise OnCreateChar has already
    // let go.
    EventManager::UnRegisterEvent(GameEvents::NextStep, engine::Action(this, &StartChapterState0::OnCreateChar));
}

// ---- SelectChar ----

void SelectChar::Awake() {
    if (select) select->onClick.AddListener(engine::Action(this, &SelectChar::Select));
}

// The boxes are not in character order: box 0 is character 1, box 1 is character 0, box 2 is
// character 2. Another value, such as the -1 used when there is no list, keeps the stored
// character.
int SelectChar::CharacterForBox(int box, int stored) {
    switch (box) {
        case 0: return 1;
        case 1: return 0;
        case 2: return 2;
        default: return stored;
    }
}

void SelectChar::Select() {
    // Removed first, so a quick second press cannot store and report a choice again or raise
    // NextStep twice.
    if (select) select->onClick.RemoveAllListeners();
    const int box = circularScrollingList ? circularScrollingList->GetCenteredContentID() : -1;
    auto& user = Okv::BinaryData::DataManager::Instance().LocalData().userData;
    user.CharacterId = CharacterForBox(box, user.CharacterId);
    // The box, not the character: the analytics side reads the box id.
    EventManager::TriggerEvent<int>(GameEvents::TrackingCharacterSelect, box);
    // Raised last, after the id is stored: it brings up CreateChar, whose Init resets the body
    // from that id.
    EventManager::TriggerEvent(GameEvents::NextStep);
}

// ---- CreateChar ----

void CreateChar::Start() {
    // The character is prepared before the tap is armed, so a cut cannot start on one that is
    // still switched off.
    if (animCut) animCut->Init();
    ChapterSteps::Tap(startTutPos, engine::Action(this, &CreateChar::CutHandler));
}

void CreateChar::CutHandler() {
    ChapterSteps::ReleaseTap(engine::Action(this, &CreateChar::CutHandler));
    if (animCut) animCut->CutAnim();
}

// ---- AnimCut ----

void AnimCut::Init() {
    if (!character) return;
    character->gameObject().SetActive(true);
    // The id the picker has just stored takes effect here.
    character->ResetBodyDefault();
}

void AnimCut::CutAnim() {
    if (_particleSystem) _particleSystem->Play();
    for (auto* blade : {cut0.get(), cut1.get()})
        if (blade) blade->gameObject().SetActive(true);
    MoveCut();
    // The blades swing against each other, to -20 and 20 degrees, back and forth without end.
    // BladesFaded has to kill these tweens.
    if (cut0) Tweens::LocalRotate(&cut0->transform(), {0, 0, -20}, 0.2f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    if (cut1) Tweens::LocalRotate(&cut1->transform(), {0, 0, 20}, 0.2f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void AnimCut::MoveCut() {
    ChapterSteps::Sound(kScissorsSound, true);
    const int n = static_cast<int>(transformsMove.size());
    for (int i = 0; i < n; ++i) {
        engine::Transform* point = transformsMove[static_cast<size_t>(i)].get();
        if (!point) continue;
        // All moves are created now and play one after another through their delays. Point 0
        // starts at 0, point 1 after one kPointTime, point 2 after two. An empty point keeps its
        // slot, so the scissors pause there and the total time stays the same.
        const float delay = static_cast<float>(i) * kPointTime;
        if (cut) Tweens::Move(cut.get(), point->position(), kPointTime).SetEase(engine::Ease::Linear).SetDelay(delay);
        if (cutRotate)
            Tweens::Rotate(cutRotate.get(), point->localEulerAngles(), kPointTime).SetEase(engine::Ease::Linear).SetDelay(delay);
    }
    // Real time, as every delayed call of the scripts, while the moves follow game time.
    ChapterSteps::DelayedCall(this, static_cast<float>(n) * kPointTime, engine::Action(this, &AnimCut::EndCut));
}

void AnimCut::EndCut() {
    EndAnim();
    // Ends the sound MoveCut started with the same id.
    ChapterSteps::StopSound(kScissorsSound);
}

void AnimCut::EndAnim() {
    if (_particleSystem) _particleSystem->Stop();
    if (contCharacter) {
        // This takes 0.4 seconds against 0.3 for the blades, so the chat can begin while
        // contCharacter is still fading.
        Tweens::Move(&contCharacter->transform(), contEndPos, 0.4f);
        Tweens::Fade(contCharacter.get(), 0, 0.4f).SetEase(engine::Ease::InOutSine);
    }
    if (cut0) Tweens::Fade(cut0.get(), 0, 0.3f).SetEase(engine::Ease::InOutSine);
    // Only cut1's fade carries the callback, so the chat starts once even though two blades fade.
    // Without cut1 the story goes on at once.
    if (cut1)
        Tweens::Fade(cut1.get(), 0, 0.3f).SetEase(engine::Ease::InOutSine).OnComplete(engine::Action(this, &AnimCut::BladesFaded));
    else
        BladesFaded();
}

void AnimCut::BladesFaded() {
    for (auto* blade : {cut0.get(), cut1.get()})
        if (blade) Tweens::Kill(&blade->transform());
    // Kept until the blades are invisible, so they are not seen stopping in mid-swing.
    StartCoroutine(ChatHandler());
}

void AnimCut::StartChat() { StartCoroutine(ChatHandler()); }

engine::Routine AnimCut::ChatHandler() {
    co_await ChapterSteps::Chat(chatPos, false, 0);
    co_await ChapterSteps::Chat(chatPos, false, 1);
    // The state machine switches this object off on DressUp: nothing may follow.
    ChapterSteps::DressUp();
}
