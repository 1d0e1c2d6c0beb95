/*
 * Drives the opening and story scenes of two chapters, mostly as coroutines that await one chat
 * line after another. An opening ends by arming Next, whose handler releases itself and flashes to
 * dress-up; a story ends with Reward. StoryState12 alone has taps between its lines: the flower
 * must finish turning before a balloon can be tapped, and that tap starts the closing talk.
 */
#include "game/chapters/Chapter12Scripts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/TweenCustom.h"

void StartChapter12::Start() {
    // The routine opens with a wait, so the character activated on the next line is in view before
    // the first chat line.
    StartCoroutine(Conversation());
    if (character) character->gameObject().SetActive(true);
}

engine::Routine StartChapter12::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    // Each entry is a chatPos index, a flip and a line id. Position and flip change together here,
    // which gives each speaker a fixed side.
    const ChatLine lines[] = {{0, true, 0}, {1, false, 1}, {0, true, 2}, {1, false, 3}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Next(engine::Action(this, &StartChapter12::NextDressUpState));
}

void StartChapter12::NextDressUpState() {
    ChapterSteps::Release(engine::Action(this, &StartChapter12::NextDressUpState));
    ChapterSteps::FlashToDressUp(this);
}

void StoryState12::Start() {
    if (character) ChapterSteps::Place(character.get(), {-2.4f, -1.06f, 0}, 0.5f);
    if (alex) {
        // The move and the shake run side by side on the same transform. Conversation waits 3 s,
        // the length of the move, before anyone speaks.
        TweenCustom::Move(alex.get(), {2.58f, -0.68f, 0}, 3, engine::Ease::OutQuad);
        TweenCustom::Shake(alex.get(), 0.3f, 3, 10);
    }
    StartCoroutine(Conversation());
}

engine::Routine StoryState12::Conversation() {
    co_await ChapterSteps::Wait(3);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 4);
    co_await ChapterSteps::Chat(At(chatPos, 1), true, 5);
    co_await ChapterSteps::Chat(At(chatPos, 1), true, 6);
    ChapterSteps::Tap(flower.get(), engine::Action(this, &StoryState12::FlowerJump));
}

void StoryState12::FlowerJump() {
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
    ChapterSteps::Release(engine::Action(this, &StoryState12::FlowerJump));
    // With no flower to animate, the next step is called directly; otherwise it would never be
    // reached, as it hangs on a tween's completion.
    if (!flower) {
        OnFlowerTurned();
        return;
    }
    engine::Tweens::LocalJump(flower.get(), {-6.86f, 1.93f, 0}, 1, 1, 0.5f).SetEase(engine::Ease::OutQuad);
    // Jump and turn both take 0.5 s, and only the turn carries the callback, so OnFlowerTurned
    // runs once.
    engine::Tweens::LocalRotate(flower.get(), {0, 0, -20}, 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(this, &StoryState12::OnFlowerTurned);
}

void StoryState12::OnFlowerTurned() {
    // Element 2 exists only from three balloons up, hence the size test before indexing. The tap
    // frees the whole list, not just this one.
    engine::Transform* target = balloon.size() > 2 ? balloon[2].get() : nullptr;
    ChapterSteps::Tap(target, engine::Action(this, &StoryState12::Balloon));
}

void StoryState12::Balloon() {
    ChapterSteps::Release(engine::Action(this, &StoryState12::Balloon));
    for (auto& b : balloon) {
        if (!b) continue;
        // Whole seconds from 5 to 9, as the integer range leaves out its upper end. The balloons
        // therefore drift apart as they rise to a local y of 20.
        const float seconds = static_cast<float>(engine::Random::Range(5, 10));
        engine::Tweens::LocalMoveY(b.get(), 20, seconds).SetEase(engine::Ease::InOutSine);
    }
    // The talk starts with the balloons still rising; nothing waits for them to reach the top.
    StartCoroutine(Conversation2());
}

engine::Routine StoryState12::Conversation2() {
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 7);
    co_await ChapterSteps::Chat(At(chatPos, 1), true, 8);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 9);
    ChapterSteps::Reward();
}

void StartChapter14::Start() {
    StartCoroutine(Conversation());
    // The talk is already running here, so a missing character costs only its outfit and the
    // chapter can still reach Next.
    if (!character) return;
    character->gameObject().SetActive(true);
    character->SetupLastOutfit();
}

engine::Routine StartChapter14::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    const ChatLine lines[] = {{0, false, 0}, {1, true, 1}, {1, true, 2}, {1, true, 3}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Next(engine::Action(this, &StartChapter14::NextDressUpState));
}

void StartChapter14::NextDressUpState() {
    ChapterSteps::Release(engine::Action(this, &StartChapter14::NextDressUpState));
    ChapterSteps::FlashToDressUp(this);
}

void StoryState14::Start() {
    if (character) ChapterSteps::Place(character.get(), {-1.54f, -1.17f, 0}, 0.5f);
    StartCoroutine(Conversation());
}

engine::Routine StoryState14::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    // Ids continue from the opening's 0 to 3. Each line is awaited in turn, so Reward comes after
    // the last, id 12.
    const ChatLine lines[] = {{1, true, 4},  {1, true, 5},  {0, false, 6}, {1, true, 7}, {1, true, 8},
                              {0, false, 9}, {1, true, 10}, {1, true, 11}, {0, false, 12}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Reward();
}
