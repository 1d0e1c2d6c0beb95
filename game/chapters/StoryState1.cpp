/*
 * Runs the scene as nested coroutines: MainRoutine awaits CoffeeRoutine, which awaits the stain,
 * the four lines and the letter in turn, so a later part starts only when the earlier one has
 * returned. Tweens and sounds are not awaited; the fixed waits beside them carry the timing. The
 * routines share the vera, letter and coffee objects and hand them on by changing their parents.
 */
#include "game/chapters/StoryState1.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/presentation/TweenCustom.h"

using engine::Tweens;

namespace {
void SetActive(engine::Transform* t, bool active) {
    if (t) t->gameObject().SetActive(active);
}
}  // namespace

void StoryState1::Start() { StartCoroutine(MainRoutine()); }

engine::Routine StoryState1::MainRoutine() {
    SetActive(letter.get(), true);
    if (mainCharacterController) ChapterSteps::Place(&mainCharacterController->transform(), charPos, 0.45f, 0.01f);
    if (vera) ChapterSteps::WalkIn(vera.get(), veraPos, 10, 3, engine::Ease::Linear);
    // The walk-in above is not awaited; this pause gives it time before the coffee tips.
    co_await ChapterSteps::Wait(3.3f);
    co_await CoffeeRoutine();
}

engine::Routine StoryState1::CoffeeRoutine() {
    if (coffee) {
        // The positions in coffeePos are local to this object, so the cup must be its child before
        // either local move.
        coffee->SetParent(&transform(), true);
        Tweens::LocalMove(coffee.get(), At(coffeePos, 0), 0.3f).SetEase(engine::Ease::InBack);
        Tweens::Rotate(coffee.get(), {0, 0, 60}, 0.3f);
    }
    ChapterSteps::Sound(18);
    co_await ChapterSteps::Wait(0.3f);
    co_await StainRoutine();
    co_await ConversationRoutine();
    co_await LetterRoutine();
}

engine::Routine StoryState1::StainRoutine() {
    for (auto& splash : coffeeDirty) SetActive(splash.get(), true);
    // The splashes show for a tenth of a second, then dirty2 takes their place.
    co_await ChapterSteps::Wait(0.1f);
    SetActive(dirty2.get(), true);
    for (auto& splash : coffeeDirty) SetActive(splash.get(), false);
    if (coffee) {
        Tweens::LocalMove(coffee.get(), At(coffeePos, 1), 0.5f).SetEase(engine::Ease::OutQuad);
        Tweens::Rotate(coffee.get(), {0, 0, 96}, 0.5f);
    }
    // Lets the cup finish its half-second roll before the second sound and the last stain.
    co_await ChapterSteps::Wait(0.5f);
    ChapterSteps::Sound(17);
    SetActive(dirty.get(), true);
}

engine::Routine StoryState1::ConversationRoutine() {
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 1);
    co_await ChapterSteps::Chat(At(chatPos, 1), true, 2);
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 3);
    co_await ChapterSteps::Chat(At(chatPos, 1), true, 4);
}

engine::Routine StoryState1::LetterRoutine() {
    co_await ChapterSteps::Wait(1);
    if (vera) Tweens::LocalMove(vera.get(), veraPos1, 0.3f);
    co_await ChapterSteps::Wait(0.3f);
    if (letter && vera) {
        // As a child of vera the letter takes its offset from her and travels back with her in the
        // next move.
        letter->SetParent(vera.get(), true);
        Tweens::LocalMove(letter.get(), {-1.16f, 0.02f, 0}, 0.1f);
    }
    co_await ChapterSteps::Wait(0.1f);
    if (vera) Tweens::LocalMove(vera.get(), veraPos, 0.3f);
    co_await ChapterSteps::Wait(0.3f);
    // Taken off vera before the tear; otherwise the letter would shake and leave with her.
    if (letter) letter->SetParent(&transform(), true);
    ChapterSteps::Sound(16);
    co_await ChapterSteps::Wait(0.5f);
    ChapterSteps::StopSound(16);
    TearLetter();
    // The longest piece flight is 0.7 s, so the pieces have come to rest before vera reacts.
    co_await ChapterSteps::Wait(1);
    if (vera) {
        TweenCustom::Shake(vera.get(), 0.3f, 3, 10);
        // Not awaited: the last line opens while she is still on her way.
        Tweens::LocalMoveX(vera.get(), 15, 3);
    }
    co_await ChapterSteps::Chat(At(chatPos, 0), false, 5);
    ChapterSteps::Reward();
}

void StoryState1::TearLetter() {
    // Fewer pieces is a content fault: the ones there still fly, and the scene goes on.
    if (letterChilds.size() < kLetterPieces)
        engine::Log::ErrorF("The letter of {} has {} pieces, not {}.", gameObject().name, letterChilds.size(), kLetterPieces);
    // Seven pieces give 7 and twelve give 9, so the loop stays inside the list and leaves extra
    // children alone.
    const size_t pieces = std::min<size_t>(letterChilds.size(), kLetterPieces);
    for (size_t i = 0; i < pieces; ++i) {
        // Each piece draws its own four values, in this order, from the shared generator.
        const float r = engine::Random::Range(0.3f, 0.7f);
        const float x = engine::Random::Range(-10.f, 20.f);
        const float y = engine::Random::Range(-32.f, -22.f);
        const int a = engine::Random::Range(0, 360);
        engine::Transform* piece = letterChilds[i].get();
        // Tested after the draws, so an empty slot still uses up its four values and the pieces
        // behind it get the same ones as with a full list.
        if (!piece) continue;
        // Turn and flight share r, so they end together.
        Tweens::Rotate(piece, {0, 0, static_cast<float>(a)}, r);
        Tweens::LocalMove(piece, {x, y, 0}, r);
    }
}
