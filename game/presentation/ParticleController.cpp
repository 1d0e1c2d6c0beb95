#include "game/presentation/ParticleController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/presentation/ParSystemCallMaster.h"

namespace {
constexpr float kTouchDepth = 20;
}  // namespace

void ParticleController::Awake() {
    if (!instance) instance = this;
}

engine::Prefab* ParticleController::GetParticleById(int id) {
    if (!particleSO) {
        engine::Log::ErrorF("ParticleController on {} has no particle catalog.", gameObject().name);
        return nullptr;
    }
    return particleSO->GetParticleObj(id);
}

void ParticleController::PlayParticle(engine::Transform* tran, int id) {
    engine::Prefab* sample = GetParticleById(id);
    if (!sample) return;
    Okv::Effect::ParSystemCallMaster::Instance().PlayParticle(tran, engine::Vector3::zero(), sample, false);
}

void ParticleController::PlayParticleByPos(engine::Transform* trans, int id) {
    engine::Prefab* sample = GetParticleById(id);
    if (!sample) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("ParticleController.PlayParticleByPos needs a main camera.");
        return;
    }
    engine::Vector3 pointer = engine::Input::mousePosition();
    engine::Vector3 point = camera->ScreenToWorldPoint({pointer.x, pointer.y, kTouchDepth});
    Okv::Effect::ParSystemCallMaster::Instance().PlayParticle(trans, point, sample, false);
}
