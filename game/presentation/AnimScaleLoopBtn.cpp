#include "game/presentation/AnimScaleLoopBtn.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Tweens;

namespace {
constexpr float kRound = 6;        // seconds of game time from one wobble round to the next
constexpr float kTurnStep = 0.2f;
constexpr float kTurnAngle = 5;
}  // namespace

void AnimScaleLoopBtn::OnEnable() {
    if (scale) pulsing_ = StartCoroutine(PulseRoutine());
    if (shake) wobbling_ = StartCoroutine(WobbleRoutine());
}

engine::Routine AnimScaleLoopBtn::PulseRoutine() {
    Tweens::Kill(&transform());
    transform().localScale(startScale);
    co_await engine::WaitForSeconds(delayTime);
    Tweens::Scale(&transform(), value, duration).SetLoops(loop, loopType).SetEase(ease);
}

engine::Routine AnimScaleLoopBtn::WobbleRoutine() {
    while (shake) {
        WobbleRound();
        co_await engine::WaitForSeconds(kRound);
    }
}

// One round as a chain of completions; every link dies with the transform's tweens.
void AnimScaleLoopBtn::WobbleRound() {
    engine::Transform* t = &transform();
    Tweens::Scale(t, value, delayTimeShake).SetEase(Ease::OutQuad).OnComplete(this, [this, t] {
        Tweens::Rotate(t, {0, 0, -kTurnAngle}, kTurnStep).SetEase(Ease::OutQuad).OnComplete(this, [this, t] {
            Tweens::Rotate(t, {0, 0, kTurnAngle}, kTurnStep)
                .SetEase(Ease::OutQuad)
                .SetLoops(2, engine::LoopType::Yoyo)
                .OnComplete(this, [this, t] {
                    Tweens::Rotate(t, {0, 0, 0}, kTurnStep).SetEase(Ease::OutQuad).OnComplete(this, [this, t] {
                        Tweens::Scale(t, 1.f, delayTimeShake).SetEase(Ease::OutQuad);
                    });
                });
        });
    });
}

void AnimScaleLoopBtn::StopAll() {
    Tweens::Kill(&transform());
    transform().localScale(startScale);
    StopCoroutine(pulsing_);
    StopCoroutine(wobbling_);
}

void AnimScaleLoopBtn::OnDisable() { StopAll(); }

void AnimScaleLoopBtn::OnDestroy() { StopAll(); }
