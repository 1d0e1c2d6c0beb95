/*
 * Takes a story through four staged sets, step1 to step4, by alternating coroutines for talk with
 * tap handlers for action. The path runs from the door to the machine, an interstitial ad, the
 * mini-game set, a view of the prizes and a photo that ends in Reward. Prizes arrive through the
 * OnTakeItems event, gather in items and are read once the NextStep event brings step1 back. Sets
 * are swapped inside Flash callbacks, and each handler releases itself so that it runs once.
 */
#include "game/chapters/Chapter15Scripts.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsController.h"
#include "game/chapters/ChapterSteps.h"
#include "game/chapters/ScriptFields.h"
#include "game/foundation/EventManager.h"

namespace {
void SetActive(const engine::Ref<engine::Transform>& t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

void StartChapter15::Start() {
    if (characterController) {
        characterController->gameObject().SetActive(true);
        // Masking is switched on for the opening only; NextDressUpState switches it off again
        // during the flash.
        characterController->OnChangeCharacterInSideBgMask(true);
    }
    StartCoroutine(Conversation());
}

engine::Routine StartChapter15::Conversation() {
    co_await ChapterSteps::Wait(0.5f);
    co_await ChapterSteps::Chat(At(chatPos, 0), true, 0);
    co_await ChapterSteps::Chat(At(chatPos, 1), false, 1);
    ChapterSteps::Next(engine::Action(this, &StartChapter15::NextDressUpState));
}

void StartChapter15::NextDressUpState() {
    ChapterSteps::Release(engine::Action(this, &StartChapter15::NextDressUpState));
    // The callback captures this copy of the reference, so it reads nothing through the controller
    // when the flash calls it.
    engine::Ref<MainCharacterController> character = characterController;
    ChapterSteps::FlashToDressUp(this, engine::Action(this, [character] {
                                     if (character) character->OnChangeCharacterInSideBgMask(false);
                                 }));
}

void StoryState15::Start() {
    if (characterStatsController && step1) {
        // Parenting comes first because the position and scale below are local to step1.
        characterStatsController->SetParent(step1.get(), false);
        characterStatsController->localPosition(charPos);
        characterStatsController->localScale(engine::Vector3::one() * 0.35f);
    }
    StartCoroutine(Conversation());
    // Subscribed from the start, well before the machine can be tapped, so no prize is missed.
    // AddUnique keeps a repeated registration from adding each prize twice.
    OnTakeItems.AddUnique(TakeItems::Handler(this, &StoryState15::GetItemSp));
}

void StoryState15::OnDestroy() {
    // A later chapter-15 story starts with no stale subscriber.
    OnTakeItems.Clear();
}

// Appends, so several batches build up in the order won; SetupItem relies on the newest being
// last.
void StoryState15::GetItemSp(const Prizes& won) { items.insert(items.end(), won.begin(), won.end()); }

engine::Routine StoryState15::Conversation() {
    co_await ChapterSteps::Wait(1);
    co_await ChapterSteps::Chat(At(chatPos, 0), true, 2);
    co_await ChapterSteps::Chat(At(chatPos, 1), false, 3);
    co_await ChapterSteps::Wait(0.5f);
    // The second wing is the tap target, and null is passed when the list is too short to have
    // one.
    ChapterSteps::Tap(doors.size() > 1 ? doors[1].get() : nullptr, engine::Action(this, &StoryState15::OpenDoor));
}

void StoryState15::OpenDoor() {
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
    ChapterSteps::Release(engine::Action(this, &StoryState15::OpenDoor));
    if (doors.size() < 2 || !doors[0] || !doors[1]) {
        engine::Log::Error("Chapter 15's door lacks its two wings; the story goes on.");
        StartCoroutine(Conversation2());
        return;
    }
    engine::Tweens::MoveX(doors[0].get(), -3.72f, 0.5f).SetEase(engine::Ease::OutQuad);
    // Both wings slide for 0.5 s, so one callback is enough; a second would start Conversation2
    // twice.
    engine::Tweens::MoveX(doors[1].get(), 3.43f, 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(this, [this] {
        StartCoroutine(Conversation2());
    });
}

engine::Routine StoryState15::Conversation2() {
    co_await ChapterSteps::Wait(1);
    co_await ChapterSteps::Chat(At(chatPos, 1), false, 4);
    co_await ChapterSteps::Chat(At(chatPos, 0), true, 5);
    co_await ChapterSteps::Wait(0.5f);
    ChapterSteps::Tap(machine.get(), engine::Action(this, &StoryState15::OnMiniGame));
}

void StoryState15::OnMiniGame() {
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
    ChapterSteps::Release(engine::Action(this, &StoryState15::OnMiniGame));
    // Whatever the ad's outcome the game goes on, perhaps synchronously inside this call.
    if (auto* ads = AdsController::Instance()) {
        ads->ShowInterAds(kInterPlacement, engine::Action(this, &StoryState15::AfterInterstitial));
    } else {
        // With no ad controller the same continuation is called directly, so the story does not
        // depend on ads being present.
        AfterInterstitial();
    }
}

void StoryState15::AfterInterstitial() {
    if (step1) {
        // The zoom hides step1 after 0.9 s. StartStep2 kills this tween, so its callback cannot
        // hide the set once it is back in use.
        engine::Tweens::Scale(step1.get(), 3, 0.9f).OnComplete(this, [this] { SetActive(step1, false); });
    }
    ChapterSteps::Flash(1, engine::Action(this, [this] {
                            SetActive(step2, true);
                            // The listener is added only when step2 goes up, so an earlier
                            // NextStep event cannot trigger StartStep2.
                            EventManager::RegisterEvent(GameEvents::NextStep, engine::Action(this, &StoryState15::StartStep2));
                        }),
                        {});
}

void StoryState15::StartStep2() {
    ChapterSteps::Release(engine::Action(this, &StoryState15::StartStep2));
    SetActive(step1, true);
    if (characterStatsController && step1) {
        characterStatsController->SetParent(step1.get(), false);
        characterStatsController->localPosition({-0.97f, -2.52f, 0});
    }
    if (fin) fin->localPosition({1.04f, -2.42f, 0});
    if (step1) {
        // If NextStep arrives within the 0.9 s zoom, the tween is still running and would hide
        // step1 again on completion. It is killed first, and then the scale, by now anywhere up to
        // 3, goes back to 1.
        engine::Tweens::Kill(step1.get());
        step1->localScale(engine::Vector3::one());
    }
    SetupItem();
    ChapterSteps::Next(engine::Action(this, &StoryState15::StartStep3));
}

// The last prize won on the left, the one before it on the right.
void StoryState15::SetupItem() {
    auto show = [](const engine::Ref<engine::Transform>& display, const engine::SpritePtr& sprite) {
        if (!display) return;
        // The display is activated even when it has no SpriteRenderer; only the picture is
        // skipped.
        if (auto* r = display->gameObject().GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
        display->gameObject().SetActive(true);
    };
    const std::size_t n = items.size();
    if (n == 0) return;
    // With prizes A, B and C, C goes left and B right. A single prize fills only the left, and
    // with none both displays are left as they were.
    show(itemleft, items[n - 1]);
    if (n >= 2) show(itemRight, items[n - 2]);
}

void StoryState15::StartStep3() {
    ChapterSteps::Release(engine::Action(this, &StoryState15::StartStep3));
    EventManager::TriggerEvent(GameEvents::OffNextBtn);
    SetActive(itemleft, false);
    SetActive(itemRight, false);
    ChapterSteps::Flash(0.5f, engine::Action(this, [this] {
                            // The character has been a child of step1 since Start, so it would
                            // stay hidden with that set if the loop below did not move it to
                            // step3.
                            SetActive(step1, false);
                            const struct { engine::Transform* who; engine::Vector3 at; } people[] = {
                                {characterStatsController.get(), {-0.16f, 0.24f, 0}}, {fin.get(), {-1.99f, -0.93f, 0}}};
                            for (auto p : people) {
                                if (!p.who || !step3) continue;
                                // World placement is kept on reparenting, but the local position
                                // and scale that follow replace it at once.
                                p.who->SetParent(step3.get(), true);
                                p.who->localPosition(p.at);
                                p.who->localScale(engine::Vector3::one() * 0.45f);
                            }
                            // Shown after the people are in place, so the set never appears
                            // without them.
                            SetActive(step3, true);
                            StartCoroutine(Conversation4());
                        }),
                        {});
}

engine::Routine StoryState15::Conversation4() {
    co_await ChapterSteps::Wait(1);
    co_await ChapterSteps::Chat(At(chatPos, 2), true, 6);
    co_await ChapterSteps::Chat(At(chatPos, 3), false, 7);
    co_await ChapterSteps::Wait(0.5f);
    ChapterSteps::Tap(iconTakePhoto.get(), engine::Action(this, &StoryState15::TakePhoto));
}

void StoryState15::TakePhoto() {
    ChapterSteps::Release(engine::Action(this, &StoryState15::TakePhoto));
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
    SetActive(iconTakePhoto, false);
    ChapterSteps::Sound(kCameraSound);
    ChapterSteps::Flash(0.1f, engine::Action(this, [this] {
                            SetActive(step4, true);
                            if (!iconMusic) return;
                            // One turn every 2 s for as long as the story exists.
                            engine::Tweens::LocalRotate(iconMusic.get(), {0, 0, 360}, 2, engine::RotateMode::FastBeyond360)
                                .SetRelative()
                                .SetEase(engine::Ease::Linear)
                                .SetLoops(-1, engine::LoopType::Incremental)
                                .SetLink(this);
                        }),
                        {});
    // Counted from the tap and not from the flash, so the time step4 is in view is slightly
    // shorter than kPhotoSeconds.
    ChapterSteps::DelayedCall(this, kPhotoSeconds, engine::Action(this, &StoryState15::EndPhoto));
}

void StoryState15::EndPhoto() {
    SetActive(step4, false);
    ChapterSteps::Reward();
}
