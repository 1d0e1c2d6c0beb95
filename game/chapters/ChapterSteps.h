#pragma once
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The steps every chapter script is made of. A script keeps at most one NextStep handler
// subscribed: it arms one with Tap or Next, and the handler's first act is Release. Handlers are
// the script's own methods, `engine::Action(this, &MyScript::Handler)`, never a fresh lambda: the
// bus tells handlers apart by (object, method), so a lambda could not be released and one press
// would move two steps.
//
// Arm the next Tap only from a tween's completion or after a wait, never inside a NextStep handler:
// the tap-anywhere press stops the tutorial hand at the end of its frame, which would take the new
// hand with it.
//
// Lifetimes: tweens die with their target; anything else that calls back into a script (delayed
// calls, flash callbacks, completions) is owned by the script here, so a chapter replaced in the
// meantime gets no call. Tween completions a script adds itself take the owner too:
// `.OnComplete(this, [this] {...})`.
class ChapterSteps {
public:
    using Handler = engine::Action;

    static constexpr const char* kSharedBank = "Others";
    static constexpr float kDressUpFlash = 0.5f;
    static constexpr float kMinigameFlash = 0.3f;

    // ---- chat and waits (inside a step routine) ----
    // `co_await ChapterSteps::Chat(chatPos[k], flip, id);` ends when the bubble has closed. Without
    // a bubble on the screen it logs an error and ends at once.
    static engine::Routine Chat(engine::Vector3 position, bool flip, int id);
    // `co_await ChapterSteps::Wait(s);` seconds of game time (`co_await engine::NextFrame{};` for a frame).
    static engine::WaitForSeconds Wait(float seconds) { return engine::WaitForSeconds(seconds, engine::TimeMode::Game); }

    // ---- taps and Next ----
    // The hand on the target (it follows a transform), the tap-anywhere button, and `handler` on NextStep.
    static void Tap(engine::Transform* target, const Handler& handler);
    static void Tap(engine::Vector3 worldPoint, const Handler& handler);
    // The Next button and `handler` on NextStep.
    static void Next(const Handler& handler);
    // A handler's first act: off NextStep. Releasing a handler that is not subscribed does nothing.
    static void Release(const Handler& handler);
    // Release, then stop the hand (a repeat of what the tap-anywhere press does; harmless).
    static void ReleaseTap(const Handler& handler);

    // ---- ends ----
    // A start script's end: a 0.5 s flash whose cover raises DressUp, then runs `afterDressUp`
    // (owned by `owner`). Nothing of the script runs after the cover.
    static void FlashToDressUp(const engine::Object* owner, Handler afterDressUp = {});
    // DressUp without a flash. The raise may switch the caller's own object off: a routine that
    // calls it must end right after.
    static void DressUp();
    // A story script's end: OnReward, as the routine's last act.
    static void Reward();

    // A flash of `time` seconds a half (game time): `cover` at full cover, `complete` at its end.
    // Without a curtain on the screen both still run, at once, so a chapter never stalls.
    static void Flash(float time, Handler cover, Handler complete = {});

    // ---- motions ----
    // A person walks: rocks `swings` times (0.3 s each, 3 degrees) while moving to the world point.
    // The usual walk is (10, 3 s); the shorter ones (3, 0.9 s), (4, 1.2 s), (6, 1.8 s).
    static void WalkIn(engine::Transform* person, engine::Vector3 worldEnd, int swings, float seconds, engine::Ease ease,
                       Handler onArrive = {});
    // The character in a story: local position at once, uniform scale over `scaleSeconds`
    // (0: at once, and no tween is returned).
    static engine::Tween Place(engine::Transform* character, engine::Vector3 localPosition, float scale,
                               float scaleSeconds = 0.01f);

    // ---- effects, one call each ----
    static void Sound(int id, bool loop = false, const std::string& bank = kSharedBank);
    static void StopSound(int id, const std::string& bank = kSharedBank);
    // 200 ms at the device's amplitude, cancelling a running one; only with the setting on.
    static void Vibrate();
    // Particle `id` under `at`; an error when the screen has no particle controller.
    static void Particle(engine::Transform* at, int id);

    // ---- delayed calls owned by the script ----
    // `call` after `seconds` of real time (the tween library's delayed calls, unaffected by pausing),
    // never once `owner` is destroyed.
    static engine::Tween DelayedCall(const engine::Object* owner, float seconds, Handler call);
    template <class O, class F, class = std::enable_if_t<!std::is_convertible_v<F, Handler>>>
    static engine::Tween DelayedCall(O* owner, float seconds, F&& call) {
        return DelayedCall(owner, seconds, Handler(owner, std::forward<F>(call)));
    }

    // ---- minigame hand-over ----
    // From the host's tap or Next handler `self`: release it, stop the hand, and behind a 0.3 s
    // flash hide `scene`, show `minigame`, run `onCover` and subscribe `endHandler` on NextStep.
    static void HandOverToMinigame(const engine::Object* owner, const Handler& self, engine::GameObject* scene,
                                   engine::GameObject* minigame, const Handler& endHandler, Handler onCover = {});
    // The minigame's win: sound 8 of the shared bank and the Next button (its press raises NextStep).
    static void MinigameWon();
    // From the host's end handler `self`: release it, and behind a 0.3 s flash show `scene` and hide
    // `minigame`; `next` runs at the flash's end (or in its cover when `nextInCover`).
    static void ReturnFromMinigame(const engine::Object* owner, const Handler& self, engine::GameObject* scene,
                                   engine::GameObject* minigame, Handler next, bool nextInCover = false,
                                   Handler onCover = {});
};
