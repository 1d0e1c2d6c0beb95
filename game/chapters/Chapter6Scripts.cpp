/*
 * Chapters 6 and 7 share one pattern: a start state talks and then waits for Next to flash to
 * dress-up, and a story state places the character, talks and gives the reward. The talks are
 * tables of chat lines played one at a time, broken up where something must happen on stage. Line
 * ids count on from start to story within a chapter, so adding a line to a start shifts the
 * story's ids.
 */
#include "game/chapters/Chapter6Scripts.h"

#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"

void StartChapterState6::Start() {
    if (characterController) characterController->gameObject().SetActive(true);
    StartCoroutine(Conversation());
}

engine::Routine StartChapterState6::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    const ChatLine before[] = {{0, true, 0}, {0, true, 1}, {1, false, 2}};
    for (auto line : before) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    if (vera) ChapterSteps::WalkIn(vera.get(), veraPos, 10, 3, engine::Ease::OutQuad);
    // Outlasts the 3 s entrance by 0.1 s. It also runs when there is no rival, so the pace of the
    // talk stays the same.
    co_await ChapterSteps::Wait(3.1f);
    const ChatLine after[] = {{2, true, 3}, {2, true, 4}, {1, false, 5}, {0, true, 6}, {1, false, 7}};
    for (auto line : after) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Next(engine::Action(this, &StartChapterState6::NextDressUpState));
}

void StartChapterState6::NextDressUpState() {
    ChapterSteps::Release(engine::Action(this, &StartChapterState6::NextDressUpState));
    ChapterSteps::FlashToDressUp(this);
}

void StoryState6::Start() { StartCoroutine(Conversation()); }

engine::Routine StoryState6::Conversation() {
    // Placed ahead of the half-second pause, so the character is in position well before the first
    // bubble.
    if (character) ChapterSteps::Place(character.get(), {-2.82f, -0.87f, 0}, 0.5f);
    co_await ChapterSteps::Wait(0.5f);
    co_await ChapterSteps::Chat(At(chatPos, 0), true, 8);
    co_await ChapterSteps::Chat(At(chatPos, 1), false, 9);
    if (angry) angry->SetActive(true);
    co_await ChapterSteps::Chat(At(chatPos, 2), true, 10);
    ChapterSteps::Reward();
}

void StartChapterState7::Start() {
    if (characterController) {
        // Moved before being activated, so the character doesn't appear at its former place first.
        characterController->transform().localPosition({-2, -0.65f, 0});
        characterController->gameObject().SetActive(true);
    }
    StartCoroutine(Conversation());
    // This comes after the coroutine is started, but Conversation opens with a 0.5 s wait, so the
    // outfit is on before the first bubble.
    if (characterController) characterController->SetupLastOutfit();
}

engine::Routine StartChapterState7::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    const ChatLine lines[] = {{0, true, 0}, {0, true, 1}, {1, false, 2}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Next(engine::Action(this, &StartChapterState7::NextDressUpState));
}

void StartChapterState7::NextDressUpState() {
    ChapterSteps::Release(engine::Action(this, &StartChapterState7::NextDressUpState));
    ChapterSteps::FlashToDressUp(this);
}

void StoryState7::Start() { StartCoroutine(Conversation()); }

engine::Routine StoryState7::Conversation() {
    // The same coordinates as in the chapter's start, so the character stands where the player
    // last saw it talk.
    if (character) ChapterSteps::Place(character.get(), {-2, -0.65f, 0}, 0.55f);
    co_await ChapterSteps::Wait(0.5f);
    const ChatLine lines[] = {{1, false, 3}, {0, true, 4}, {0, true, 5}, {1, false, 6},
                              {0, true, 7},  {0, true, 8}, {1, false, 9}, {0, true, 10}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Reward();
}
