#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

// A looping pulse and an optional wobble every 6 s on a button, in game time. Unlike
// ButtonCustom it turns in world rotation and, when it stops, restores only the scale.
class AnimScaleLoopBtn : public engine::Behaviour {
public:
    float value = 1.1f;          // target scale
    float duration = 0.5f;       // seconds
    float delayTime = 0;         // wait before the pulse, seconds
    float delayTimeShake = 0.2f; // length of the wobble's scale steps, seconds
    int loop = -1;
    engine::LoopType loopType = engine::LoopType::Yoyo;
    engine::Ease ease = engine::Ease::InOutSine;
    engine::Vector3 startScale{1, 1, 1};  // the rest scale
    bool shake = false;
    bool scale = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine PulseRoutine();
    engine::Routine WobbleRoutine();
    void WobbleRound();
    void StopAll();
    engine::RoutineHandle pulsing_;
    engine::RoutineHandle wobbling_;
};
