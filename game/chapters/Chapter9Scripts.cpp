/*
 * Drives chapter 9's two scripted parts: taps on a door and a letter that lead into dress-up, and
 * a walk-in talk that leads to the reward. The start script is a chain: each NextStep handler
 * first releases itself, then starts a routine or flash that arms the next press, so one handler
 * at a time is subscribed. The story script is a single routine paced by waits, and raising
 * OnReward is its last act.
 */
#include "game/chapters/Chapter9Scripts.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/foundation/FlashScene.h"

void StartChapterState9::Start() {
    if (characterController) characterController->gameObject().SetActive(true);
    // The tap-anywhere press stops this hand itself; the handlers here leave it to that.
    ChapterSteps::Tap(door.get(), engine::Action(this, &StartChapterState9::StartChapter));
}

void StartChapterState9::StartChapter() {
    ChapterSteps::Release(engine::Action(this, &StartChapterState9::StartChapter));
    StartCoroutine(OpenDoor());
}

engine::Routine StartChapterState9::OpenDoor() {
    // The slide and the wait below both take 0.3 s, so the hand goes to the letter once the door
    // has opened. The wait also keeps the new Tap out of the handler that released the old one.
    if (door) engine::Tweens::LocalMoveX(door.get(), -1.19f, 0.3f);
    co_await ChapterSteps::Wait(0.3f);
    ChapterSteps::Tap(letter.get(), engine::Action(this, &StartChapterState9::OnStep2));
}

void StartChapterState9::OnStep2() {
    ChapterSteps::Release(engine::Action(this, &StartChapterState9::OnStep2));
    auto cover = engine::Action(this, [this] {
        if (step0) step0->gameObject().SetActive(false);
        if (step1) step1->gameObject().SetActive(true);
        if (characterController) characterController->gameObject().SetActive(false);
    });
    auto complete = engine::Action(this, [this] { StartCoroutine(ReadLetter()); });
    // With 0.3 s a half, the scenes swap at 0.3 s behind the full curtain and the reading starts
    // at 0.6 s, when the letter is in view.
    ChapterSteps::Flash(ChapterSteps::kMinigameFlash, cover, complete);
}

engine::Routine StartChapterState9::ReadLetter() {
    ChapterSteps::Sound(0, false, kLetterBank);
    // Counted from the start of the first clip, whatever that clip's length is.
    co_await ChapterSteps::Wait(kSecondClipAfter);
    ChapterSteps::Sound(1, false, kLetterBank);
    ChapterSteps::Next(engine::Action(this, &StartChapterState9::NextDressUpState));
}

void StartChapterState9::NextDressUpState() {
    ChapterSteps::Release(engine::Action(this, &StartChapterState9::NextDressUpState));
    ChapterSteps::FlashToDressUp(this);
}

void StoryState9::Start() {
    // Comes before the routine so that the walk starts from x = -15.
    if (character) ChapterSteps::Place(character.get(), {-15, 0.65f, 0}, 0.55f);
    StartCoroutine(Conversation());
}

engine::Routine StoryState9::Conversation() {
    if (character) ChapterSteps::WalkIn(character.get(), charPos, 10, 3, engine::Ease::OutQuad);
    co_await ChapterSteps::Wait(2);
    // The character's walk takes 3 s, so at 2 s the door sounds while it is still moving. The
    // friend's own 3 s walk then ends at 5 s, when the talk begins.
    ChapterSteps::Sound(kDoorSound);
    if (adam) ChapterSteps::WalkIn(adam.get(), adamPos, 10, 3, engine::Ease::OutQuad);
    co_await ChapterSteps::Wait(3);
    const ChatLine lines[] = {{0, false, 3}, {0, false, 4},  {1, true, 5},   {1, true, 6},
                              {0, false, 7}, {1, true, 8},   {1, true, 9},   {0, false, 10},
                              {1, true, 11}, {1, true, 12},  {0, false, 13}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Sound(kDoorSound);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 14);
    ChapterSteps::Reward();
}
