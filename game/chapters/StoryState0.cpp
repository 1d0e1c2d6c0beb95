/*
 * Plays the scene as one coroutine launched from Start, where each awaited line or pause holds
 * back what follows. Movements are started and left to run, so the waits between them keep the
 * picture in step with the talk. The reward comes after the last line and a second's pause.
 */
#include "game/chapters/StoryState0.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"

using engine::Tweens;

void StoryState0::Start() { Conversation(); }

void StoryState0::Conversation() { StartCoroutine(ConversationRoutine()); }

engine::Routine StoryState0::ConversationRoutine() {
    co_await engine::NextFrame{};
    if (mainCharacterController) ChapterSteps::Place(&mainCharacterController->transform(), charPos, 0.5f, 0);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 2);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 3);
    if (trophy) {
        // Parented before the tweens start, so the trophy stays with the character afterwards.
        if (mainCharacterController) trophy->SetParent(&mainCharacterController->transform(), true);
        Tweens::Move(trophy.get(), trophyEndPos, 0.3f);
        Tweens::Rotate(trophy.get(), {0, 0, -15}, 0.3f);
    }
    // Equals the length of the two trophy tweens, which nothing awaits; change them together.
    co_await ChapterSteps::Wait(0.3f);
    if (angry) angry->gameObject().SetActive(true);
    if (verMask) verMask->sprite = verMaskSp;
    co_await ChapterSteps::Chat(At(chatPos, 1), true, 4);
    if (vera) ChapterSteps::WalkIn(vera.get(), veraEndPos, 6, 1.8f, engine::Ease::OutQuad);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 5);
    co_await ChapterSteps::Chat(At(chatPos, 2), false, 6);
    co_await ChapterSteps::Wait(1);
    ChapterSteps::Reward();
}
