#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "game/data/ParticleSO.h"

// The game screen's particle effects by id: 0 an item placed, 2 a sparkle, 4 a touch.
class ParticleController : public engine::Behaviour {
public:
    engine::Ref<ParticleSO> particleSO;  // set by the scene

    // The scene's controller; null when none was created.
    static ParticleController* Instance() { return instance.get(); }

    // Plays effect `id` under `tran` at its local origin.
    void PlayParticle(engine::Transform* tran, int id);
    // Plays effect `id` under `trans` at the touch point, taken through the main camera at depth
    // 20; it lands under the finger when `trans` is at the world origin, unturned and unscaled.
    void PlayParticleByPos(engine::Transform* trans, int id);
    // Template `id` of the catalog, or null with an error.
    engine::Prefab* GetParticleById(int id);

protected:
    void Awake() override;

private:
    static inline engine::Ref<ParticleController> instance;
};
