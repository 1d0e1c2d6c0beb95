/*
 * Runs the phone intro as a chain in which each step arms the next: slide, tap, messages, delay,
 * Next, flash. The derived chapters differ only in resting place and delay. Each input handler
 * releases itself first, so repeated input cannot run its step twice.
 */
#include "game/chapters/PhoneIntro.h"

#include "engine/tween/Tweens.h"
#include "game/chapters/ChapterSteps.h"
#include "game/foundation/EventManager.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void PhoneIntro::Start() {
    if (characterController) characterController->gameObject().SetActive(true);
    if (!phone) return;
    engine::Tweens::MoveX(phone.get(), phoneX_, kPhoneSlideTime)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(engine::Action(this, &PhoneIntro::OnPhoneArrived));
}

void PhoneIntro::OnPhoneArrived() {
    ChapterSteps::Vibrate();
    ChapterSteps::Sound(6);
    // The tap is armed only when the phone has arrived, so the messages cannot open during the
    // slide.
    ChapterSteps::Tap(startTutPos, engine::Action(this, &PhoneIntro::Step2));
}

void PhoneIntro::Step2() {
    ChapterSteps::ReleaseTap(engine::Action(this, &PhoneIntro::Step2));
    SetActive(messaging, true);
    SetActive(mess1, true);
    SetActive(mess2, true);
    SetActive(time, false);
    // Next is offered only after this delay, 8.5 seconds in StartChapterState10 and 11 in
    // StartChapter13.
    ChapterSteps::DelayedCall(this, nextDelay_, engine::Action(this, &PhoneIntro::ShowNext));
}

void PhoneIntro::ShowNext() { ChapterSteps::Next(engine::Action(this, &PhoneIntro::NextDressUpState)); }

void PhoneIntro::NextDressUpState() {
    ChapterSteps::Release(engine::Action(this, &PhoneIntro::NextDressUpState));
    ChapterSteps::FlashToDressUp(this);
}
