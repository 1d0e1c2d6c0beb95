/*
 * Chapter 8's minigame sits inside the story, between two talks. Conversation ends by arming
 * MiniGame through Next; MiniGame swaps the scenes under a flash and registers EndMiniGame for the
 * NextStep event; EndMiniGame returns to the scene and starts Conversation2, which ends with the
 * reward. Stage changes are made in cover callbacks, so characters change places out of sight.
 */
#include "game/chapters/Chapter8Scripts.h"

#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/foundation/EventManager.h"

void StorySate8::Start() { StartCoroutine(Conversation()); }

engine::Routine StorySate8::Conversation() {
    if (character) ChapterSteps::Place(character.get(), {-1.05f, -1.07f, 0}, 0.55f);
    co_await ChapterSteps::Wait(0.5f);
    const ChatLine lines[] = {{0, true, 1}, {1, false, 2}, {0, true, 3}, {1, false, 4}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    co_await ChapterSteps::Wait(0.2f);
    ChapterSteps::Next(engine::Action(this, &StorySate8::MiniGame));
}

void StorySate8::MiniGame() {
    // No hand shows at a Next step, so unlike the other hosts this one stops none.
    ChapterSteps::Release(engine::Action(this, &StorySate8::MiniGame));
    // The old scene goes off before the new one comes on, and EndMiniGame is registered last, so a
    // NextStep raised before the swap can't end the minigame.
    auto cover = engine::Action(this, [this] {
        if (step1) step1->SetActive(false);
        if (character) character->localPosition({-1.07f, -1.07f, 0});
        if (step2) step2->SetActive(true);
        EventManager::RegisterEvent(GameEvents::NextStep, engine::Action(this, &StorySate8::EndMiniGame));
    });
    // No follow-up callback is given, because the next move belongs to the player in the minigame.
    ChapterSteps::Flash(ChapterSteps::kMinigameFlash, cover, {});
}

void StorySate8::EndMiniGame() {
    auto cover = engine::Action(this, [this] {
        // This friend is simply put in place, while the other one walks in during Conversation2.
        if (adam) adam->localPosition({2.8f, -0.76f, 0});
        if (character) character->localPosition({0, -1.07f, 0});
    });
    auto next = engine::Action(this, [this] { StartCoroutine(Conversation2()); });
    ChapterSteps::ReturnFromMinigame(this, engine::Action(this, &StorySate8::EndMiniGame), step1.get(), step2.get(),
                                     next, false, cover);
}

engine::Routine StorySate8::Conversation2() {
    if (alex) ChapterSteps::WalkIn(alex.get(), {-2.9f, -0.76f, 0}, 10, 3, engine::Ease::OutQuad);
    co_await ChapterSteps::Wait(3.1f);
    // Uses chatPos entries 2 to 4; the first talk used 0 and 1, so the list needs five.
    const ChatLine lines[] = {{2, false, 5}, {3, true, 6}, {2, false, 7}, {4, true, 8},
                              {2, false, 9}, {3, true, 10}, {2, false, 11}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Reward();
}
