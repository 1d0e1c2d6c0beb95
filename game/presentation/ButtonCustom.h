#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

// Makes a button pulse and, now and then, wobble while it is shown. The start delay and the
// pause between pulses run in real time, so a paused game still pulses; the motions themselves
// and the wobble's pause run in game time.
class ButtonCustom : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;  // the button on the same object when unset
    bool enableScaleEffect = false;
    bool enableScaleShakeEffect = false;
    float scaleValue = 1.1f;
    float scaleDuration = 0.25f;         // upper bound of one pulse half
    engine::Vector2 delayRange{1, 1.5f};  // pause between pulses, seconds of real time
    float shakeDelay = 6;                // pause before each wobble, seconds of game time
    float shakeScale = 1.2f;

    engine::Tween tweenScale;
    engine::Tween tweenDelay;
    engine::Tween delay;
    engine::Vector3 originalLocalRotation;  // Euler angles, remembered when created
    bool isActive = false;

    // Stops the pulse and starts it again.
    void StartScaleLoop();
    // Kills the pulse and its pause; scale back to 1.
    void StopScaleLoop();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStartDelay();
    void Pulse();
    void OnPress() {}
    engine::Routine Wobble();
    engine::RoutineHandle wobbling_;
};
