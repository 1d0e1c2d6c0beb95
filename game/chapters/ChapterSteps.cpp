/*
 * Turns the steps of chapter scripts into calls on the shared tutorial hand, event bus, flash,
 * chat bubble, audio and tween services. Presses pass through one event, NextStep: arming a step
 * shows its button and subscribes a handler, and releasing it removes that same handler. Scene
 * changes run inside a flash's cover callback, and the minigame calls build on this to pass
 * NextStep from the host's handler to its end handler and back. Where the flash, bubble or
 * particle controller is absent, an error is logged and the script goes on.
 */
#include "game/chapters/ChapterSteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/ChatController.h"
#include "game/data/AudioSoManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/FlashScene.h"
#include "game/presentation/ParticleController.h"
#include "game/presentation/TutorialManager.h"
#include "game/presentation/TweenCustom.h"
#include "game/presentation/VibrationController.h"

using Okv::Common::FlashScene;
using Okv::Tutorial::Gesture;
using Okv::Tutorial::TutorialManager;

namespace {

void PlayFlash(float time, engine::Action cover, engine::Action complete) {
    FlashScene* flash = FlashScene::Instance();
    if (!flash) {
        // No curtain to hide the change behind: the change still happens, or the script would stall.
        engine::Log::Error("There is no flash scene; the chapter goes on without its flash.");
        // Keeps the curtain's order, cover before complete, but both run inside the caller's own
        // call. Either may be empty, hence SafeInvoke.
        cover.SafeInvoke();
        complete.SafeInvoke();
        return;
    }
    flash->PlayFlash(time, std::move(cover), std::move(complete));
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

engine::Routine ChapterSteps::Chat(engine::Vector3 position, bool flip, int id) {
    ChatController* chat = ChatController::Instance();
    if (!chat) {
        // Returning ends the awaited routine at once, so a script with several lines moves on to
        // its next one.
        engine::Log::ErrorF("There is no speech bubble on the screen; line {} is not shown.", id);
        co_return;
    }
    co_await chat->ShowChat(position, flip, id);
}

void ChapterSteps::Tap(engine::Transform* target, const Handler& handler) {
    TutorialManager::Instance().StartPointer(target, Gesture::Click, true);
    // Brings up the tap-anywhere button; the handler registered below answers its press through
    // NextStep.
    EventManager::TriggerEvent(GameEvents::OnTutBtn);
    EventManager::RegisterEvent(GameEvents::NextStep, handler);
}

void ChapterSteps::Tap(engine::Vector3 worldPoint, const Handler& handler) {
    TutorialManager::Instance().StartPointer(worldPoint, Gesture::Click, true);
    EventManager::TriggerEvent(GameEvents::OnTutBtn);
    EventManager::RegisterEvent(GameEvents::NextStep, handler);
}

void ChapterSteps::Next(const Handler& handler) {
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
    EventManager::RegisterEvent(GameEvents::NextStep, handler);
}

void ChapterSteps::Release(const Handler& handler) { EventManager::UnRegisterEvent(GameEvents::NextStep, handler); }

void ChapterSteps::ReleaseTap(const Handler& handler) {
    Release(handler);
    TutorialManager::Instance().Stop();
}

void ChapterSteps::FlashToDressUp(const engine::Object* owner, Handler afterDressUp) {
    // The cover is bound to the owner and holds its own copy of afterDressUp. That copy runs after
    // DressUp was raised, so by then the chapter may already have switched the start object off.
    PlayFlash(kDressUpFlash, Handler(owner, [afterDressUp] {
                  EventManager::TriggerEvent(GameEvents::DressUp);
                  afterDressUp.SafeInvoke();
              }),
              {});
}

void ChapterSteps::Flash(float time, Handler cover, Handler complete) { PlayFlash(time, std::move(cover), std::move(complete)); }

void ChapterSteps::DressUp() { EventManager::TriggerEvent(GameEvents::DressUp); }

void ChapterSteps::Reward() { EventManager::TriggerEvent(GameEvents::OnReward); }

void ChapterSteps::WalkIn(engine::Transform* person, engine::Vector3 worldEnd, int swings, float seconds,
                          engine::Ease ease, Handler onArrive) {
    // The rocking and the move run side by side and are timed separately, so swings times 0.3 s
    // should equal the seconds: 10 swings go with 3 s, 4 with 1.2 s. Only the move reports
    // arrival.
    TweenCustom::Shake(person, 0.3f, 3, swings);
    TweenCustom::Move(person, worldEnd, seconds, ease, std::move(onArrive));
}

engine::Tween ChapterSteps::Place(engine::Transform* character, engine::Vector3 localPosition, float scale,
                                  float scaleSeconds) {
    // The character must not be null here; callers check first.
    character->localPosition(localPosition);
    // The default of 0.01 s still takes the tween path below, so the new scale is not yet in force
    // when the call returns. Pass 0 when the next line depends on it.
    if (scaleSeconds <= 0) {
        character->localScale(engine::Vector3::one() * scale);
        return {};
    }
    return engine::Tweens::Scale(character, scale, scaleSeconds);
}

void ChapterSteps::Sound(int id, bool loop, const std::string& bank) { AudioSoManager::Instance().PlaySoundById(id, bank, loop); }

void ChapterSteps::StopSound(int id, const std::string& bank) { AudioSoManager::Instance().StopSoundsById(id, bank); }

void ChapterSteps::Vibrate() { VibrationController::OnVibration(200, -1, true); }

void ChapterSteps::Particle(engine::Transform* at, int id) {
    if (auto* particles = ParticleController::Instance()) {
        particles->PlayParticle(at, id);
        return;
    }
    engine::Log::ErrorF("There is no particle controller on the screen; particle {} is not played.", id);
}

engine::Tween ChapterSteps::DelayedCall(const engine::Object* owner, float seconds, Handler call) {
    engine::Tween t = engine::Tweens::DelayedCall(seconds, std::move(call), true);
    // Ties the tween to the owner, which matters for a handler that is not bound to that object
    // itself. With a null owner the call is left unlinked.
    if (owner) t.SetLink(owner);
    return t;
}

void ChapterSteps::HandOverToMinigame(const engine::Object* owner, const Handler& self, engine::GameObject* scene,
                                      engine::GameObject* minigame, const Handler& endHandler, Handler onCover) {
    ReleaseTap(self);
    // The objects are captured as Ref, so one destroyed before the cover reads as null and
    // SetActive passes over it.
    PlayFlash(kMinigameFlash, Handler(owner, [scene = engine::Ref<engine::GameObject>(scene),
                                             game = engine::Ref<engine::GameObject>(minigame), endHandler, onCover] {
                  SetActive(scene.get(), false);
                  SetActive(game.get(), true);
                  onCover.SafeInvoke();
                  // Subscribed only now, after self was released at the start, so a press during
                  // the first half of the flash reaches neither handler and cannot end a minigame
                  // that is not yet shown.
                  EventManager::RegisterEvent(GameEvents::NextStep, endHandler);
              }),
              {});
}

void ChapterSteps::MinigameWon() {
    Sound(8);
    // Raises the button event without going through Next: HandOverToMinigame has already
    // subscribed the end handler, and a second subscription would make one press move two steps.
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
}

void ChapterSteps::ReturnFromMinigame(const engine::Object* owner, const Handler& self, engine::GameObject* scene,
                                      engine::GameObject* minigame, Handler next, bool nextInCover, Handler onCover) {
    Release(self);
    engine::Ref<engine::GameObject> sceneRef = scene, gameRef = minigame;
    Handler cover(owner, [sceneRef, gameRef, next, nextInCover, onCover] {
        SetActive(sceneRef.get(), true);
        SetActive(gameRef.get(), false);
        onCover.SafeInvoke();
        // The scene is already showing and onCover has run, so next can rely on both.
        if (nextInCover) next.SafeInvoke();
    });
    Handler complete;
    // Makes next run once, in one place: with 0.3 s a half, at 0.3 s in the cover when nextInCover
    // is set, otherwise at 0.6 s when the curtain is gone. Complete stays empty in the first case.
    if (!nextInCover) complete = Handler(owner, [next] { next.SafeInvoke(); });
    PlayFlash(kMinigameFlash, std::move(cover), std::move(complete));
}
