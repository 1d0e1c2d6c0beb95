#include "game/presentation/ButtonCustom.h"

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

namespace {
constexpr float kStartDelay = 0.5f;  // seconds of real time
constexpr float kWobbleStep = 0.2f;
constexpr float kWobbleAngle = 5;
}  // namespace

void ButtonCustom::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    originalLocalRotation = transform().localEulerAngles();
}

void ButtonCustom::Start() {
    if (button) button->onClick.AddListener(engine::Delegate(this, &ButtonCustom::OnPress));
}

void ButtonCustom::OnEnable() {
    isActive = true;
    delay.Kill();
    delay = Tweens::DelayedCall(kStartDelay, engine::Action(this, &ButtonCustom::OnStartDelay), true);
}

void ButtonCustom::OnStartDelay() {
    if (!isActiveAndEnabled()) return;
    if (enableScaleEffect) {
        StopScaleLoop();
        Pulse();
    }
    if (enableScaleShakeEffect) {
        StopCoroutine(wobbling_);
        wobbling_ = StartCoroutine(Wobble());
    }
}

void ButtonCustom::Pulse() {
    float half = engine::Random::Range(0.8f * scaleDuration, scaleDuration);
    float pause = engine::Random::Range(delayRange.x, delayRange.y);
    tweenScale = Tweens::Scale(&transform(), scaleValue, half)
                     .SetLoops(2, LoopType::Yoyo)
                     .SetEase(Ease::OutBack)
                     .OnComplete(this, [this, pause] {
                         if (!isActiveAndEnabled()) return;
                         transform().localScale({1, 1, 1});
                         if (enableScaleEffect)
                             tweenDelay = Tweens::DelayedCall(pause, engine::Action(this, &ButtonCustom::Pulse), true);
                     });
}

void ButtonCustom::StartScaleLoop() {
    StopScaleLoop();
    Pulse();
}

void ButtonCustom::StopScaleLoop() {
    tweenScale.Kill();
    tweenDelay.Kill();
    transform().localScale({1, 1, 1});
}

engine::Routine ButtonCustom::Wobble() {
    engine::Transform* t = &transform();
    while (enableScaleShakeEffect && isActiveAndEnabled()) {
        co_await engine::WaitForSeconds(shakeDelay);
        if (!isActiveAndEnabled()) co_return;
        co_await Tweens::Scale(t, shakeScale, kWobbleStep).SetEase(Ease::OutQuad);
        co_await Tweens::LocalRotate(t, {0, 0, -kWobbleAngle}, kWobbleStep).SetEase(Ease::OutQuad);
        co_await Tweens::LocalRotate(t, {0, 0, kWobbleAngle}, kWobbleStep).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
        co_await Tweens::LocalRotate(t, {0, 0, 0}, kWobbleStep).SetEase(Ease::OutQuad);
        co_await Tweens::Scale(t, 1.f, kWobbleStep).SetEase(Ease::OutQuad);
    }
}

void ButtonCustom::OnDisable() {
    isActive = false;
    StopScaleLoop();
    StopCoroutine(wobbling_);
    Tweens::Kill(&transform());
    transform().localScale({1, 1, 1});
    transform().localEulerAngles(originalLocalRotation);
    delay.Kill();
}
