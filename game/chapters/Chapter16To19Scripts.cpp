/*
 * Holds opening and story scenes for four chapters, built from the same parts: Start places the
 * cast, a coroutine awaits the chat lines, and the end arms Next or calls Reward. Two stories add
 * taps. One clears three bottles and a book in a fixed order through SlideAway, and the other has
 * a single book between two talks. In both, a handler releases itself before the next step is set
 * up, and a missing prop is passed over so the story can go on.
 */
#include "game/chapters/Chapter16To19Scripts.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/foundation/EventManager.h"

namespace {

// The flash to dress-up whose cover also lifts the body-slot masking.
void FlashToDressUpUnmasked(const engine::Object* owner, const engine::Ref<MainCharacterController>& character) {
    // The character reference is captured by value, so the callback does not depend on the
    // variable passed in. The owner is bound to the action as its object.
    ChapterSteps::FlashToDressUp(owner, engine::Action(owner, [character] {
                                     if (character) character->OnChangeCharacterInSideBgMask(false);
                                 }));
}

}  // namespace

void StoryChapter16::Start() {
    if (character) {
        character->gameObject().SetActive(true);
        ChapterSteps::Place(character.get(), {-2.54f, -0.55f, 0}, 0.5f);
    }
    StartCoroutine(Conversation());
}

engine::Routine StoryChapter16::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    // Seven lines, ids 3 to 9, each a chatPos index, a flip and a line id. Position 0 goes with a
    // flip and position 1 without, so each speaker keeps one side.
    const ChatLine lines[] = {{0, true, 3}, {0, true, 4}, {1, false, 5}, {0, true, 6},
                              {0, true, 7}, {1, false, 8}, {0, true, 9}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Reward();
}

void StartChapter17::Start() {
    // Only the activation depends on the character; the talk starts either way, so Next is still
    // reached.
    if (characterController) characterController->gameObject().SetActive(true);
    StartCoroutine(Conversation());
}

engine::Routine StartChapter17::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    const ChatLine lines[] = {{0, true, 0}, {1, false, 1}, {0, true, 2}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Next(engine::Action(this, &StartChapter17::NextDressUpState));
}

void StartChapter17::NextDressUpState() {
    ChapterSteps::Release(engine::Action(this, &StartChapter17::NextDressUpState));
    FlashToDressUpUnmasked(this, characterController);
}

void StoryChapter17::Start() {
    if (mainCharacterController) {
        // The 0.1 s scaling ends within the 0.5 s wait in Opening, so the character has its final
        // size before the first bottle can be tapped.
        engine::Tweens::Scale(mainCharacterController.get(), 0.5f, 0.1f);
        mainCharacterController->gameObject().SetActive(true);
        mainCharacterController->localPosition({-1.83f, -1.17f, 0});
    }
    StartCoroutine(Opening());
}

engine::Routine StoryChapter17::Opening() {
    co_await ChapterSteps::Wait(0.5f);
    ChapterSteps::Tap(bottle.get(), engine::Action(this, &StoryChapter17::BottleJump));
}

// A bottle slides off to the right; the next tap is armed when it has gone.
void StoryChapter17::SlideAway(engine::Transform* which, void (StoryChapter17::*self)(), engine::Transform* next,
                               void (StoryChapter17::*nextHandler)()) {
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
    // self must be the handler that is calling, since that is the one its Tap registered. Passing
    // a different method here would leave the old tap in force.
    ChapterSteps::Release(engine::Action(this, self));
    // Built once because it has two uses: called at once when the bottle is missing, or run when
    // the slide ends. The next target is held as a Ref and not a raw pointer, because half a
    // second passes before it is read.
    auto armNext = engine::Action(this, [this, next = engine::Ref<engine::Transform>(next), nextHandler] {
        ChapterSteps::Tap(next.get(), engine::Action(this, nextHandler));
    });
    if (!which) {
        armNext();
        return;
    }
    engine::Tweens::LocalMoveX(which, 15, 0.5f).SetEase(engine::Ease::InOutSine).OnComplete(armNext);
}

void StoryChapter17::BottleJump() {
    // The first link: bottle slides to x 15 in 0.5 s, and then bottle1 is armed with BottleJump1.
    // The two handlers below follow the same pattern.
    SlideAway(bottle.get(), &StoryChapter17::BottleJump, bottle1.get(), &StoryChapter17::BottleJump1);
}
void StoryChapter17::BottleJump1() {
    SlideAway(bottle1.get(), &StoryChapter17::BottleJump1, bottle2.get(), &StoryChapter17::BottleJump2);
}
void StoryChapter17::BottleJump2() {
    // The last bottle hands over to the book, which has a handler of its own because it does not
    // slide away.
    SlideAway(bottle2.get(), &StoryChapter17::BottleJump2, book.get(), &StoryChapter17::BookJump);
}

void StoryChapter17::BookJump() {
    if (spider) spider->gameObject().SetActive(false);
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
    ChapterSteps::Release(engine::Action(this, &StoryChapter17::BookJump));
    if (adam) ChapterSteps::WalkIn(adam.get(), {2.95f, -0.87f, 0}, 10, 3, engine::Ease::OutQuad);
    if (book) engine::Tweens::LocalJump(book.get(), {-0.67f, -0.88f, 0}, 1, 1, 0.5f).SetEase(engine::Ease::OutQuad);
    // The talk hangs on a timer and not on the book's or adam's tween, so it starts even when
    // either is missing.
    ChapterSteps::DelayedCall(this, kTalkAfterBook, engine::Action(this, &StoryChapter17::StartTalk));
}

// An adapter: DelayedCall takes an Action, and this one starts the coroutine.
void StoryChapter17::StartTalk() { StartCoroutine(Conversation2()); }

engine::Routine StoryChapter17::Conversation2() {
    const ChatLine lines[] = {{0, false, 3}, {1, true, 4}, {1, true, 5},  {1, true, 6},
                              {0, false, 7}, {0, false, 8}, {1, true, 9}, {0, false, 10}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Reward();
}

void StoryState18::Start() {
    if (mainCharacterController) {
        // Set in world space, 15 units left of the origin, before activation, so the character is
        // first seen walking in.
        mainCharacterController->position({-15, -1.17f, 0});
        engine::Tweens::Scale(mainCharacterController.get(), 0.5f, 0.1f);
        mainCharacterController->gameObject().SetActive(true);
    }
    if (book) book->gameObject().SetActive(true);
    StartCoroutine(Conversation());
}

engine::Routine StoryState18::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    if (mainCharacterController) {
        ChapterSteps::WalkIn(mainCharacterController.get(), {-3.73f, -1.17f, 0}, 10, 3, engine::Ease::OutQuad);
    }
    if (adam) ChapterSteps::WalkIn(adam.get(), {-1.63f, -0.87f, 0}, 10, 3, engine::Ease::OutQuad);
    co_await ChapterSteps::Wait(3.1f);
    const ChatLine lines[] = {{0, true, 3}, {0, true, 4}, {1, false, 5}, {1, false, 6},
                              {0, true, 7}, {1, false, 8}, {1, false, 9}, {1, false, 10}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    // Armed only after the eighth line, so the book cannot be tapped during the talk.
    ChapterSteps::Tap(book.get(), engine::Action(this, &StoryState18::BookJump));
}

void StoryState18::BookJump() {
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
    ChapterSteps::Release(engine::Action(this, &StoryState18::BookJump));
    // The second talk normally waits for the jump to finish. With no book there is no tween to
    // wait for, so it starts here.
    if (!book) {
        StartCoroutine(Conversation2());
        return;
    }
    // The target x of 12.29 carries the book far to the right, and the talk resumes 0.5 s later,
    // when it has gone.
    engine::Tweens::LocalJump(book.get(), {12.29f, 0.85f, 0}, 1, 1, 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(this, [this] { StartCoroutine(Conversation2()); });
}

engine::Routine StoryState18::Conversation2() {
    const ChatLine lines[] = {{0, true, 11}, {0, true, 12}, {0, true, 13}, {1, false, 14}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Reward();
}

void StartChapter19::Start() {
    if (characterController) {
        characterController->gameObject().SetActive(true);
        // Pairs with NextDressUpState, where FlashToDressUpUnmasked passes false to the same
        // method.
        characterController->OnChangeCharacterInSideBgMask(true);
    }
    StartCoroutine(Conversation());
}

engine::Routine StartChapter19::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    const ChatLine lines[] = {{0, true, 0}, {0, true, 1}, {1, false, 2}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Next(engine::Action(this, &StartChapter19::NextDressUpState));
}

void StartChapter19::NextDressUpState() {
    ChapterSteps::Release(engine::Action(this, &StartChapter19::NextDressUpState));
    FlashToDressUpUnmasked(this, characterController);
}

void StoryChapter19::Start() {
    if (character) {
        character->gameObject().SetActive(true);
        character->localPosition({-0.75f, -0.7f, 0});
        // Tilts the character by 4 degrees to fit the pose; position and angle are set directly,
        // while the scale takes a 0.01 s tween that is over long before the first line.
        character->localEulerAngles({0, 0, -4});
        engine::Tweens::Scale(character.get(), 0.5f, 0.01f);
    }
    StartCoroutine(Conversation());
}

engine::Routine StoryChapter19::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    // Ids 3 to 7 follow on from the opening's 0 to 2, and Reward comes after the last line has
    // been awaited.
    const ChatLine lines[] = {{0, true, 3}, {1, false, 4}, {0, true, 5}, {0, true, 6}, {1, false, 7}};
    for (auto line : lines) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    ChapterSteps::Reward();
}
