/*
 * Runs a cooking scene as a chain of taps and tweens, then a visit scene as coroutines. Each tap
 * handler first releases itself, animates its ingredient and arms the next tap from a completion
 * callback, so control passes from salt to oil, meat, vegetable, egg and finally Next. Where a
 * child transform is missing, the chain skips that animation and carries on. Step2 swaps step0 for
 * step1 and starts Conversation, which awaits Jolt between its lines and ends with Reward.
 */
#include "game/chapters/Chapter11Scripts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/presentation/TweenCustom.h"

namespace {

// Returns null for a missing parent or an index past the last child, and logs either case; the
// caller decides how to go on. With two children, index 2 fails because 2 >= 2. The index must not
// be negative.
engine::Transform* Child(engine::Transform* t, int index) {
    if (!t || index >= t->childCount()) {
        engine::Log::ErrorF("Chapter 11's {} lacks its child {}.", t ? t->gameObject().name : std::string("ingredient"), index);
        return nullptr;
    }
    return t->GetChild(index);
}

// Null passes straight through, so a Child lookup can be nested in the call and one null test
// afterwards covers both steps.
engine::SpriteRenderer* SpriteOf(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::Sequence LocalJump(engine::Transform* t, engine::Vector3 end, float seconds) {
    return engine::Tweens::LocalJump(t, end, 1, 1, seconds);
}

}  // namespace

void StoryState11::Start() {
    ChapterSteps::Tap(salt.get(), engine::Action(this, &StoryState11::ScentMeat));
    if (!character) return;
    engine::Tweens::Scale(character.get(), 0.5f, 0.1f);
    character->gameObject().SetActive(false);
}

void StoryState11::ScentMeat() {
    ChapterSteps::Release(engine::Action(this, &StoryState11::ScentMeat));
    // The shakers turn opposite ways, and just one of them may lead: two leaders would run
    // SaltAndPepperBack twice and arm the oil twice.
    Season(salt.get(), saltPos, -135, false);
    Season(pepper.get(), pepperPos, 135, true);
}

// Over the pan, then four shakes. The pepper leads: the rest of the chain hangs on its tweens.
void StoryState11::Season(engine::Transform* shaker, const std::vector<engine::Vector3>& positions, float angle,
                          bool leads) {
    if (!shaker) return;
    engine::Tweens::Rotate(shaker, {0, 0, angle}, 0.5f);
    // Read before the tween starts, so the callback holds its own copy of the point and not the
    // positions reference.
    const engine::Vector3 shakeEnd = At(positions, 2);
    engine::Tweens::LocalMove(shaker, At(positions, 0), 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(this, [this, shaker, shakeEnd, leads] {
            // Four yoyo loops of 0.2 s go out, back, out and back: 0.8 s in all. An even count
            // leaves the shaker above the pan, where the shaking began.
            auto shake = engine::Tweens::LocalMove(shaker, shakeEnd, 0.2f)
                             .SetEase(engine::Ease::InOutSine)
                             .SetLoops(4, engine::LoopType::Yoyo);
            if (!leads) return;
            shake.OnComplete(this, [this] {
                // Child 0 of the meat is the seasoning, faded in over 1 s before the shakers
                // return. With the 0.5 s approach and 0.8 s of shaking, that is about 2.3 s after
                // the tap.
                auto* seasoning = SpriteOf(Child(meat.get(), 0));
                if (!seasoning) {
                    SaltAndPepperBack();
                    return;
                }
                engine::Tweens::Fade(seasoning, 1, 1).OnComplete(this, &StoryState11::SaltAndPepperBack);
            });
        });
}

// Each shaker turns upright first and then jumps to its rest point, 0.5 s for each part. The
// salt's return is independent; the oil is armed from the pepper's landing, about 1 s after this
// call.
void StoryState11::SaltAndPepperBack() {
    if (salt) {
        engine::Tweens::Rotate(salt.get(), {0, 0, 0}, 0.5f).OnComplete(this, [this] {
            LocalJump(salt.get(), At(saltPos, 1), 0.5f).SetEase(engine::Ease::OutQuad);
        });
    }
    if (!pepper) return;
    engine::Tweens::Rotate(pepper.get(), {0, 0, 0}, 0.5f).OnComplete(this, [this] {
        LocalJump(pepper.get(), At(pepperPos, 1), 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(this, [this] {
            ChapterSteps::Tap(oil.get(), engine::Action(this, &StoryState11::OnOil));
        });
    });
}

void StoryState11::OnOil() {
    ChapterSteps::Release(engine::Action(this, &StoryState11::OnOil));
    if (!oil) return;
    engine::Tweens::LocalRotate(oil.get(), {0, 0, 135}, 0.5f);
    // The tilt and the move both last 0.5 s, so the bottle is fully tipped when the move's
    // callback releases the drop. The drop is a child of the oil, so its target is in the tilted
    // bottle's own space.
    engine::Tweens::LocalMove(oil.get(), At(oilPos, 0), 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(this, [this] {
        auto* drop = Child(oil.get(), 0);
        if (!drop) {
            OilPoured();
            return;
        }
        if (auto* sprite = SpriteOf(drop)) engine::Tweens::Fade(sprite, 0, 0.3f);
        engine::Tweens::LocalMove(drop, {0, 0.45f, 0}, 0.3f).OnComplete(this, &StoryState11::OilPoured);
    });
}

// Grows, moves and fades the oil's child 1 together for 0.5 s, then holds for kOilPause before the
// bottle goes back. A missing splash skips the pause as well.
void StoryState11::OilPoured() {
    auto* splash = Child(oil.get(), 1);
    if (!splash) {
        OilBack();
        return;
    }
    if (auto* sprite = SpriteOf(splash)) engine::Tweens::Fade(sprite, 0, 0.5f);
    engine::Tweens::Scale(splash, 2, 0.5f);
    engine::Tweens::LocalMove(splash, {-0.74f, 0.75f, 0}, 0.5f).OnComplete(this, [this] {
        ChapterSteps::DelayedCall(this, kOilPause, engine::Action(this, &StoryState11::OilBack));
    });
}

void StoryState11::OilBack() {
    if (!oil) return;
    engine::Tweens::LocalRotate(oil.get(), {0, 0, 0}, 0.5f);
    // The meat is armed on landing and not at the start of the jump, which keeps the two
    // ingredients from moving at once.
    LocalJump(oil.get(), At(oilPos, 1), 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(this, [this] {
        ChapterSteps::Tap(meat.get(), engine::Action(this, &StoryState11::OnMeat));
    });
}

void StoryState11::OnMeat() {
    ChapterSteps::Release(engine::Action(this, &StoryState11::OnMeat));
    if (!meat) return;
    LocalJump(meat.get(), At(meatPos, 0), 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(this, [this] {
        // Frying starts when the meat lands and runs through the vegetable and egg steps until
        // YolkLanded stops it by the same id.
        ChapterSteps::Sound(kFryingSound);
        ChapterSteps::Tap(vegetable.get(), engine::Action(this, &StoryState11::OnVegetable));
    });
}

void StoryState11::OnVegetable() {
    ChapterSteps::Release(engine::Action(this, &StoryState11::OnVegetable));
    VegetableJump(0);
}

// One after another into the pan; the egg's tap comes when the last has landed.
void StoryState11::VegetableJump(std::size_t index) {
    // The order here must match vegetablePos, because one index picks both the ingredient and its
    // landing point.
    engine::Transform* const order[] = {garlic.get(), vegetable.get(), vegetable1.get(), potato.get()};
    if (index >= std::size(order)) {
        ChapterSteps::Tap(egg.get(), engine::Action(this, &StoryState11::OnEgg));
        return;
    }
    // A missing ingredient keeps its slot: if vegetable1 is null, index 2 goes straight on to 3
    // and the potato still lands at vegetablePos element 3.
    if (!order[index]) {
        VegetableJump(index + 1);
        return;
    }
    LocalJump(order[index], At(vegetablePos, index), 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(this, [this, index] { VegetableJump(index + 1); });
}

// Four stages of 0.5 s run one after another: move over the pan, tip to 90 degrees, part the
// shells by 30 degrees each way, drop the yolk. Each starts in the previous one's callback, so
// YolkLanded comes about 2 s after the tap.
void StoryState11::OnEgg() {
    ChapterSteps::Release(engine::Action(this, &StoryState11::OnEgg));
    if (!egg) return;
    engine::Tweens::LocalMove(egg.get(), At(eggPos, 0), 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(this, [this] {
        engine::Tweens::LocalRotate(egg.get(), {0, 0, 90}, 0.5f).OnComplete(this, [this] {
            auto* shellA = Child(egg.get(), 0);
            auto* shellB = Child(egg.get(), 1);
            if (!shellA || !shellB) {
                YolkLanded();
                return;
            }
            engine::Tweens::LocalRotate(shellA, {0, 0, -30}, 0.5f);
            // Both shell turns take equal time, so waiting on the second is enough for both.
            engine::Tweens::LocalRotate(shellB, {0, 0, 30}, 0.5f).OnComplete(this, [this] {
                auto* yolk = Child(egg.get(), 2);
                if (!yolk) {
                    YolkLanded();
                    return;
                }
                engine::Tweens::Scale(yolk, 0.75f, 0.5f);
                engine::Tweens::LocalMove(yolk, {-2.86f, 0.04f, 0}, 0.5f).OnComplete(this, &StoryState11::YolkLanded);
            });
        });
    });
}

// The common end of the egg step, reached with or without its children. Only children 0 and 1, the
// shells, fade; the yolk, child 2, stays in view.
void StoryState11::YolkLanded() {
    for (int i = 0; i < 2; ++i) {
        if (auto* shell = SpriteOf(Child(egg.get(), i))) engine::Tweens::Fade(shell, 0, 0.25f);
    }
    ChapterSteps::Sound(kDoneSound);
    ChapterSteps::Next(engine::Action(this, &StoryState11::Step2));
    // The pan stops frying once the dish is done.
    ChapterSteps::StopSound(kFryingSound);
}

void StoryState11::Step2() {
    ChapterSteps::Release(engine::Action(this, &StoryState11::Step2));
    if (step0) step0->gameObject().SetActive(false);
    if (step1) step1->gameObject().SetActive(true);
    if (character) {
        // Scale and position are set while the character is still inactive, so it first appears at
        // the left starting point and not where the scene left it.
        character->localScale({0.45f, 0.45f, 0});
        character->localPosition({-15, 0.65f, 0});
        character->gameObject().SetActive(true);
    }
    if (!basketItem.empty() && basketItem[0]) basketItem[0]->gameObject().SetActive(true);
    const struct { engine::Transform* who; engine::Vector3 to; } walks[] = {
        {character.get(), {-2.7f, 0.65f, 0}}, {alex.get(), {2.48f, 0.95f, 0}}, {adam.get(), {4.42f, 0.95f, 0}}};
    for (auto w : walks) {
        if (w.who) ChapterSteps::WalkIn(w.who, w.to, 10, 3, engine::Ease::Linear);
    }
    StartCoroutine(Conversation());
}

engine::Routine StoryState11::Conversation() {
    // Matches the 3 given to WalkIn in Step2, so talk begins once the walkers have arrived.
    co_await ChapterSteps::Wait(3);
    const ChatLine first[] = {{0, false, 3}, {0, false, 4}, {1, true, 5}, {1, true, 6}};
    for (auto line : first) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    const struct { engine::Transform* who; engine::Vector3 to; } steps[] = {
        {alex.get(), {-2.24f, 0.95f, 0}}, {character.get(), {0, 0.65f, 0}}, {adam.get(), {2.32f, 0.95f, 0}}};
    for (auto s : steps) {
        if (s.who) ChapterSteps::WalkIn(s.who, s.to, 3, 0.9f, engine::Ease::OutQuad);
    }
    // Slightly longer than the 0.9 given to the walks above, so the group has regrouped before the
    // next line.
    co_await ChapterSteps::Wait(1);
    const ChatLine second[] = {{2, true, 7}, {2, true, 8}, {3, false, 9}, {3, false, 10}, {2, true, 11}};
    for (auto line : second) co_await ChapterSteps::Chat(At(chatPos, line.position), line.flip, line.id);
    co_await Jolt();
    co_await ChapterSteps::Wait(1);
    co_await ChapterSteps::Chat(At(chatPos, 4), true, 12);
    co_await ChapterSteps::Chat(At(chatPos, 4), true, 13);
    ChapterSteps::Reward();
}

// Shakes the three people one way and then the other, and spills the basket with the second shake.
// It returns without awaiting those last tweens; the caller's 1 s wait covers them, since the
// longest lasts about 1 s.
engine::Routine StoryState11::Jolt() {
    co_await ChapterSteps::Wait(0.1f);
    engine::Transform* const people[] = {alex.get(), character.get(), adam.get()};
    for (auto* p : people) {
        if (p) TweenCustom::Shake(p, 0.5f, 7, 1);
    }
    // Outlasts the first 0.5 s shake, so the opposite one does not start on top of it.
    co_await ChapterSteps::Wait(0.55f);
    for (auto* p : people) {
        if (p) TweenCustom::Shake(p, 0.5f, -7, 1);
    }
    // Starts at 1 because element 0 is the basket itself, which stays put. Item 3, for example,
    // lands at itemPos element 2.
    for (std::size_t k = 1; k < basketItem.size(); ++k) {
        if (!basketItem[k]) continue;
        LocalJump(basketItem[k].get(), At(itemPos, k - 1), engine::Random::Range(0.2f, 1.f));
        // The turn draws its own duration, so an item may stop spinning before or after it lands.
        engine::Tweens::LocalRotate(basketItem[k].get(), {0, 0, static_cast<float>(engine::Random::Range(0, 90))},
                                    engine::Random::Range(0.2f, 1.f));
    }
}
