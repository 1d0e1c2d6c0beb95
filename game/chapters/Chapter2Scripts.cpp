/*
 * Chapter 2 runs as two states, each led by a coroutine that plays chat lines and then hands
 * control to a player-driven handler. The start state talks, waits for Next and flashes to
 * dress-up. The story state works as a chain: Conversation arms MiniGame on the NextStep event,
 * MiniGame names EndMiniGame as the handler for the minigame's end, and EndMiniGame brings the
 * scene back and starts Conversation2, which gives the reward. Breaking one link leaves the story
 * with no way to reach its reward.
 */
#include "game/chapters/Chapter2Scripts.h"

#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/TutorialManager.h"

// The character is activated and dressed here, apart from Start, so the previous outfit is on
// before the talk begins. Without a character the talk still runs, as Conversation doesn't use it.
void StartChapterState2::Awake() {
    if (!characterController) return;
    characterController->gameObject().SetActive(true);
    characterController->SetupLastOutfit();
}

void StartChapterState2::Start() { StartCoroutine(Conversation()); }

engine::Routine StartChapterState2::Conversation() {
    co_await ChapterSteps::Chat(chatPos, false, 0);
    co_await ChapterSteps::Chat(chatPos, false, 1);
    ChapterSteps::Next(engine::Action(this, &StartChapterState2::NextDressUpState));
}

void StartChapterState2::NextDressUpState() {
    // The Action is built from the same object and method that Conversation gave to Next; that
    // pair names the handler to drop.
    ChapterSteps::Release(engine::Action(this, &StartChapterState2::NextDressUpState));
    ChapterSteps::FlashToDressUp(this);
}

void StoryState2::Start() {
    if (mainCharacterController) ChapterSteps::Place(&mainCharacterController->transform(), charPos, 0.5f);
    if (letter) {
        letter->transform().SetParent(&transform());
        // Set after the reparenting, so letterPos is measured from this state and not from the
        // letter's former parent.
        letter->transform().localPosition(letterPos);
    }
    StartCoroutine(Conversation());
}

engine::Routine StoryState2::Conversation() {
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 2);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 3);
    ChapterSteps::Sound(kDoorSound);
    if (door) engine::Tweens::Rotate(door.get(), {0, 90, 0}, 0.3f).OnComplete(this, &StoryState2::OnDoorOpen);
    co_await ChapterSteps::Wait(1.6f);
    const ChatLine lines[] = {{0, false, 4}, {1, true, 5}, {0, false, 6}, {0, false, 7},
                              {1, true, 8},  {0, false, 9}, {1, true, 10}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    Okv::Tutorial::TutorialManager::Instance().StartPointer(stopTut, Okv::Tutorial::Gesture::Click, true);
    co_await ChapterSteps::Wait(0.2f);
    // The hand shows a moment before the tap-anywhere button, so this tap is armed by hand.
    EventManager::TriggerEvent(GameEvents::OnTutBtn);
    // Registered last, so a NextStep raised during the talk doesn't open the minigame early.
    EventManager::RegisterEvent(GameEvents::NextStep, engine::Action(this, &StoryState2::MiniGame));
}

void StoryState2::OnDoorOpen() {
    // The visitor comes in front of the door only once it stands open.
    if (alex) {
        if (auto* body = alex->gameObject().GetComponent<engine::SpriteRenderer>()) body->sortingOrder = 1;
        if (alex->childCount() > 0) {
            if (auto* front = alex->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()) front->sortingOrder = 2;
        }
        engine::Tweens::Scale(alex.get(), 0.5f, 1.2f);
        ChapterSteps::WalkIn(alex.get(), alexPos, 4, 1.2f, engine::Ease::OutQuad);
    }
    // The door swings shut while the visitor is still walking, since the entrance lasts 1.2 s and
    // this takes 0.3 s.
    if (door) engine::Tweens::Rotate(door.get(), {0, 0, 0}, 0.3f);
}

void StoryState2::MiniGame() {
    // Handed over as a callback, so the helper decides when the letter and the character vanish.
    auto hide = engine::Action(this, [this] {
        if (letter) letter->gameObject().SetActive(false);
        if (mainCharacterController) mainCharacterController->gameObject().SetActive(false);
    });
    ChapterSteps::HandOverToMinigame(this, engine::Action(this, &StoryState2::MiniGame), step1.get(), step2.get(),
                                     engine::Action(this, &StoryState2::EndMiniGame), hide);
}

void StoryState2::EndMiniGame() {
    // The letter was hidden for the minigame, so its picture is swapped before show makes it
    // visible again.
    if (letter) letter->sprite = doneLetter;
    auto show = engine::Action(this, [this] {
        if (letter) {
            letter->gameObject().SetActive(true);
            letter->transform().localScale(engine::Vector3::one() * kMendedLetterScale);
        }
        if (mainCharacterController) mainCharacterController->gameObject().SetActive(true);
    });
    // Conversation2 is a routine, so it needs StartCoroutine to run and is wrapped in a lambda to
    // fit the callback.
    auto next = engine::Action(this, [this] { StartCoroutine(Conversation2()); });
    ChapterSteps::ReturnFromMinigame(this, engine::Action(this, &StoryState2::EndMiniGame), step1.get(), step2.get(),
                                     next, false, show);
}

engine::Routine StoryState2::Conversation2() {
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 11);
    co_await ChapterSteps::Chat(At(chatPos, 1), true, 12);
    ChapterSteps::Reward();
}
