#pragma once
#include "engine/core/Behaviour.h"
#include "game/foundation/BaseReference.h"

// Counts play time into a shared integer: one on its first frame, another 0.2 s later and then
// one a second of game time. Asks for 60 frames a second and lives for the whole run.
class TimerController : public engine::Behaviour {
public:
    Tolvo::SOArchitecture::IntReference duration;  // bound by the scene

protected:
    void Awake() override;
    void Start() override;

private:
    void Add();
    engine::Routine Count();
};
