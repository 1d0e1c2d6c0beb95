#include "game/data/ParticleSO.h"

#include "engine/core/Log.h"

void ParticleSO::SetTemplates(const std::vector<std::string>& templateNames) {
    particleObjs.clear();
    for (const auto& n : templateNames) particleObjs.emplace_back(engine::Resources::Load<engine::Prefab>(n));
}

engine::Prefab* ParticleSO::GetParticleObj(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= particleObjs.size() || !particleObjs[static_cast<size_t>(id)]) {
        engine::Log::ErrorF("The particle catalog has no template {} (it has {}).", id, particleObjs.size());
        return nullptr;
    }
    return particleObjs[static_cast<size_t>(id)].get();
}
