#include "engine/fx/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void ParticleSystemRenderer::Submit(DrawList& list, const DrawView&) {
    if (!system_ || system_->IsDestroyed()) system_ = GetComponent<ParticleSystem>();
    if (!system_ || system_->particleCount() == 0) return;
    bool local = system_->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform& t = transform();
    float scale = local ? std::fabs(t.lossyScale().x) : 1.f;
    float aspect = 1.f;
    if (sprite && sprite->rect().height > 0) aspect = sprite->rect().width / sprite->rect().height;
    for (const auto& p : system_->particles()) {
        Vector3 c = local ? t.TransformPoint(p.position) : p.position;
        float hw = 0.5f * p.size * scale * aspect, hh = 0.5f * p.size * scale;
        float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
        auto corner = [&](float x, float y) { return Vector3{c.x + x * cs - y * sn, c.y + x * sn + y * cs, c.z}; };
        std::array<Vector3, 4> q{corner(-hw, -hh), corner(-hw, hh), corner(hw, hh), corner(hw, -hh)};
        if (sprite) list.AddSprite(*sprite, q, p.color);
        else list.AddQuad(nullptr, q, {Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}}, p.color);
    }
}

}  // namespace engine
