#pragma once
#include "engine/core/Behaviour.h"

// The init scene's frame-rate request.
class InitSceneController : public engine::Behaviour {
protected:
    void Awake() override;
};
