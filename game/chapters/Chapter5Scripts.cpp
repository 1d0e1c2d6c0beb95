/*
 * Chapter 5's start state puts a minigame between two short talks, and its story state is a single
 * closing talk. Control in the start goes from Conversation through Next to MiniGame, then
 * EndMiniGame, Conversation2 and a second Next that leads to dress-up. The story takes the start
 * scene and the cat under its own transform before it talks, so they stay on screen with it.
 */
#include "game/chapters/Chapter5Scripts.h"

#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"

void StartChapterState5::Start() {
    // Started before the null check, so the talk and the minigame go ahead even without a
    // character.
    StartCoroutine(Conversation());
    if (!characterController) return;
    characterController->gameObject().SetActive(true);
    characterController->SetupLastOutfit();
    engine::Tweens::Scale(&characterController->transform(), 0.6f, 0.01f);
}

engine::Routine StartChapterState5::Conversation() {
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 0);
    ChapterSteps::Next(engine::Action(this, &StartChapterState5::MiniGame));
}

void StartChapterState5::MiniGame() {
    // The character is moved aside and stays active, unlike in chapter 2, where it is hidden
    // during the minigame.
    auto aside = engine::Action(this, [this] {
        if (characterController) characterController->transform().localPosition(kCharacterAside);
    });
    ChapterSteps::HandOverToMinigame(this, engine::Action(this, &StartChapterState5::MiniGame), step1.get(), step2.get(),
                                     engine::Action(this, &StartChapterState5::EndMiniGame), aside);
}

void StartChapterState5::EndMiniGame() {
    // The first bubble opens while the curtain fades out, so the talk starts in the cover.
    auto next = engine::Action(this, [this] {
        // The character and the cat are moved before the coroutine starts, so both stand in place
        // when the first bubble opens.
        if (characterController) characterController->transform().localPosition(kCharacterAfter);
        if (cat) cat->localPosition(kCatAfter);
        StartCoroutine(Conversation2());
    });
    ChapterSteps::ReturnFromMinigame(this, engine::Action(this, &StartChapterState5::EndMiniGame), step1.get(),
                                     step2.get(), next, true);
}

engine::Routine StartChapterState5::Conversation2() {
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 1);
    co_await ChapterSteps::Chat(At(chatPos, 1), true, 2);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 3);
    // A different handler from the first Next: that one led to MiniGame, this one ends the start
    // state.
    ChapterSteps::Next(engine::Action(this, &StartChapterState5::NextDressUpState));
}

void StartChapterState5::NextDressUpState() {
    ChapterSteps::Release(engine::Action(this, &StartChapterState5::NextDressUpState));
    ChapterSteps::FlashToDressUp(this);
}

void Story5::Start() {
    // From here on they show and hide with the story, wherever they sat before.
    for (auto* go : {step0.get(), cat.get()}) {
        // A missing object is skipped and the other one is still taken over.
        if (!go) continue;
        go->SetActive(true);
        go->transform().SetParent(&transform(), true);
    }
    if (character) ChapterSteps::Place(character.get(), {-1.5f, -0.5f, 0}, 0.6f);
    StartCoroutine(Conversation());
}

engine::Routine Story5::Conversation() {
    // Line ids run on from the start state, which used 0 to 3, so this talk covers 4 to 11.
    const ChatLine lines[] = {{0, false, 4}, {1, true, 5}, {0, false, 6}, {1, true, 7},
                              {1, true, 8},  {0, false, 9}, {1, true, 10}, {0, false, 11}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Reward();
}
