#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "game/foundation/ObjectPool.h"

namespace Okv::Effect {

// On every pooled particle copy: hears when its particle system has stopped.
class ParticleObj : public engine::Behaviour, public engine::IParticleSystemStoppedHandler {
public:
    engine::Action OnStop;
    engine::Ref<engine::Prefab> Sample;  // the template this copy was made from

    bool Able() const { return able; }
    void Able(bool value) { able = value; }
    // The copy's particle system; the first lookup makes the system report its stop here.
    engine::ParticleSystem* Par();

    void OnParticleSystemStopped() override;

private:
    bool able = false;  // out playing
    engine::Ref<engine::ParticleSystem> par;
};

// The pool of one particle template; the player keeps it in a shared pointer.
class ParticleHolder : public std::enable_shared_from_this<ParticleHolder> {
public:
    ParticleHolder(engine::Prefab* sample, engine::Transform* spawner, bool keepOnLoadScene);

    engine::Ref<engine::Prefab> sample;
    Okv::Common::ObjectPool pool;
    bool keepOnLoadScene;
    bool KeepOnLoadScene() const { return keepOnLoadScene; }

    // Hands out a copy under `parent` at local position `vector3`; its system starts at the end
    // of this frame. Null when the pool could make no copy.
    ParticleObj* Play(engine::Transform* parent, engine::Vector3 vector3);
    // Takes a copy that has stopped back into the pool.
    void Return(ParticleObj* parObj);
};

// Plays particle templates from pools of reusable copies, one pool per template. Lives on
// "Particle trans" under the persistent root.
class ParSystemCallMaster : public engine::Behaviour {
public:
    static ParSystemCallMaster& Instance();
    static void Setup();

    std::vector<std::shared_ptr<ParticleHolder>> parHolders;

    // Plays a copy of `T` under `parent` at local position `vector3`. `keepHolderOnLoadScene`
    // counts only when this call creates the template's holder. Null when `T` is missing.
    ParticleObj* PlayParticle(engine::Transform* parent, engine::Vector3 vector3, engine::Prefab* T,
                              bool keepHolderOnLoadScene);
    // Stops a copy that is playing; it goes back to its pool through the stop notice.
    void StopParticle(ParticleObj* parObj);

    std::shared_ptr<ParticleHolder> FindHolder(const engine::Prefab* sample) const;

protected:
    void OnDestroy() override;

private:
    void OnBeforeExitScene();
    static inline engine::Ref<ParSystemCallMaster> instance;
};

}  // namespace Okv::Effect
