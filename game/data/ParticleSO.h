#pragma once
#include <string>
#include <vector>

#include "engine/core/Resources.h"

// The particle catalog: particle object templates indexed by particle id. The particle component
// holds it directly.
class ParticleSO : public engine::Asset {
public:
    std::vector<engine::Ref<engine::Prefab>> particleObjs;  // set by the content

    // Fills `particleObjs` with the registered templates of those names, in order (a missing
    // template leaves an empty entry and the resources' error).
    void SetTemplates(const std::vector<std::string>& templateNames);
    // Template `id`, or null with an error when there is none.
    engine::Prefab* GetParticleObj(int id) const;
};
