/*
 * Chapter 4 plays as two coroutines joined by a tap. Conversation shows the caption and the first
 * line and arms the tap; its handler starts Conversation2, which brings the others closer,
 * finishes the talk and gives the reward. Scene references are checked where they are used, so a
 * missing cat or friend loses its own movement while the waits and lines keep their timing.
 */
#include "game/chapters/Chapter4Scripts.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/presentation/TweenCustom.h"

void StoryState4::Awake() {
    if (!mainCharacterController) return;
    auto& character = mainCharacterController->transform();
    character.localPosition(charPos);
    engine::Tweens::Scale(&character, 0.35f, 0.01f);
}

void StoryState4::Start() {
    if (rain) rain->gameObject().SetActive(true);
    // The rain has its matching StopSound at the end of Conversation2, by the same id; the thunder
    // has none.
    ChapterSteps::Sound(kRainSound, true);
    ChapterSteps::Sound(kThunderSound);
    StartCoroutine(Conversation());
}

engine::Routine StoryState4::Conversation() {
    if (catText) catText->Show();
    co_await ChapterSteps::Wait(1);
    if (catText) catText->Hide();
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 1);
    ChapterSteps::Tap(At(tutPos, 1), engine::Action(this, &StoryState4::OnConversation2));
}

void StoryState4::OnConversation2() {
    // Released before the coroutine starts, so a second tap can't run Conversation2 twice over.
    ChapterSteps::ReleaseTap(engine::Action(this, &StoryState4::OnConversation2));
    StartCoroutine(Conversation2());
}

engine::Routine StoryState4::Conversation2() {
    if (cat) {
        TweenCustom::Shake(cat.get(), 0.3f, 3, 2);
        engine::Tweens::MoveX(cat.get(), catPos.x, 0.6f);
    }
    // Covers the cat's 0.6 s move with 0.1 s to spare, as the 3.1 s wait below does for the
    // friend's 3 s walk.
    co_await ChapterSteps::Wait(0.7f);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 2);
    if (alex) {
        TweenCustom::Shake(alex.get(), 0.3f, 3, 10);
        engine::Tweens::MoveX(alex.get(), alexPos.x, 3);
    }
    co_await ChapterSteps::Wait(3.1f);
    const ChatLine lines[] = {
        {1, true, 3}, {0, false, 4}, {1, true, 5}, {0, false, 6}, {1, true, 7}, {1, true, 8}, {0, false, 9}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    // The rain itself stays on; only its sound ends with the story.
    ChapterSteps::StopSound(kRainSound);
    ChapterSteps::Reward();
}
