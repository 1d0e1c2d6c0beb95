#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"

// The "no ad ready" popup: spins its loading image three turns, then closes its scene.
class AdsNotReadyController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> loading;  // set in content
    engine::TweenHandle rotate;

protected:
    void Start() override;

private:
    engine::Task<> EndShow();
};
