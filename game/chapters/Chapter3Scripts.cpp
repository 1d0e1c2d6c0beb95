/*
 * Chapter 3's story is one coroutine that lines up waits and chat lines with tweens it starts but
 * doesn't await. Start checks the character and both friends once, and the routine then uses them
 * with no checks of its own, so a newly needed reference belongs in that first check. The last
 * step is left to a tween callback, which gives the reward after the coroutine has ended.
 */
#include "game/chapters/Chapter3Scripts.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/presentation/TweenCustom.h"

void StoryState3::Start() {
    if (!mainCharacterController || !adam || !vera) {
        engine::Log::Error("Chapter 3's story lacks its character or friends; it ends with the reward.");
        ChapterSteps::Reward();
        return;
    }
    auto& character = mainCharacterController->transform();
    // The character is put at x = -15 before being activated, so the walk begins there;
    // Conversation then moves it to -3.5 and later to -2.
    character.position({-15, -1.43f, 0});
    engine::Tweens::Scale(&character, 0.5f, 0.1f);
    mainCharacterController->gameObject().SetActive(true);
    StartCoroutine(Conversation());
}

engine::Routine StoryState3::Conversation() {
    auto* character = &mainCharacterController->transform();
    co_await ChapterSteps::Wait(0.5f);
    TweenCustom::Shake(character, 0.3f, 3, 10);
    engine::Tweens::MoveX(character, -3.5f, 3);
    // Matches the 3 s move above; a shorter wait would open the first bubble while the character
    // is still walking.
    co_await ChapterSteps::Wait(3);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 1);
    TweenCustom::Shake(character, 0.3f, 3, 2);
    engine::Tweens::MoveX(character, -2, 0.6f);
    co_await ChapterSteps::Wait(0.7f);
    co_await ChapterSteps::Chat(At(chatPos, 1), false, 2);
    co_await ChapterSteps::Chat(At(chatPos, 2), true, 3);
    co_await ChapterSteps::Chat(At(chatPos, 1), false, 4);
    ChapterSteps::WalkIn(vera.get(), veraPos, 10, 3, engine::Ease::OutQuad);
    // The entrance takes 3 s, so this leaves 0.1 s to spare before the friend's first line.
    co_await ChapterSteps::Wait(3.1f);
    co_await ChapterSteps::Chat(At(chatPos, 3), true, 5);
    co_await ChapterSteps::Chat(At(chatPos, 2), true, 6);
    co_await ChapterSteps::Chat(At(chatPos, 3), true, 7);
    TweenCustom::Shake(vera.get(), 0.3f, 3, 10);
    engine::Tweens::MoveX(vera.get(), 16, 3);
    TweenCustom::Shake(adam.get(), 0.3f, 3, 10);
    // The reward waits for the second friend to leave, not for the last line.
    engine::Tweens::MoveX(adam.get(), 15, 3).OnComplete(this, &StoryState3::OnAdamGone);
}

void StoryState3::OnAdamGone() { ChapterSteps::Reward(); }
