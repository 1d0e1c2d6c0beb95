#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"

// Points its canvas at the main camera when created.
class SetupUiCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;

protected:
    void Awake() override;
};
