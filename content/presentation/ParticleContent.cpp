#include "content/presentation/PresentationContent.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "game/data/ParticleSO.h"

namespace content {
namespace {

using engine::Color;
using engine::ParticleSystem;

// One burst that plays once: the pooled player starts it and takes it back when it has died.
struct Burst {
    const char* name;
    const char* sprite;
    int count;
    engine::MinMaxCurve speed, lifetime, size;
    Color color;
    float gravity = 0;
    float sizeEnd = 0.2f;
};

void RegisterBurst(const Burst& b) {
    engine::Resources::RegisterTemplate(b.name, [b](engine::Transform* parent) -> engine::GameObject& {
        auto& go = engine::GameObject::Create(b.name, parent);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.main.playOnAwake = false;
        ps.main.loop = false;
        ps.main.duration = 0.1f;
        ps.main.startSpeed = b.speed;
        ps.main.startLifetime = b.lifetime;
        ps.main.startSize = b.size;
        ps.main.startColor = b.color;
        ps.main.gravityModifier = b.gravity;
        ps.main.maxParticles = b.count;
        ps.emission.rateOverTime = 0;
        ps.emission.bursts = {{0, b.count, 1, 0.01f}};
        ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
        ps.shape.radius = 0.1f;
        ps.colorOverLifetime.enabled = true;
        ps.colorOverLifetime.start = Color::white();
        ps.colorOverLifetime.end = Color(1, 1, 1, 0);
        ps.sizeOverLifetime.enabled = true;
        ps.sizeOverLifetime.end = b.sizeEnd;
        auto& renderer = go.AddComponent<engine::ParticleSystemRenderer>();
        renderer.sprite = engine::Sprite::Load(b.sprite);
        renderer.sortingOrder = 100;  // over the scene's sprites
        return go;
    });
}

}  // namespace

void RegisterParticles() {
    const Burst bursts[] = {
        // 0: an item placed on the body, a found item, a chosen decoration.
        {"Particle item placed", "particle_star", 14, {2.5f, 4.5f}, {0.35f, 0.6f}, {0.35f, 0.6f}, Color(1, 0.93f, 0.55f, 1)},
        // 1 and 3: ids the game never plays.
        {"Particle spare 1", "particle_soft", 8, {1, 2}, {0.3f, 0.5f}, {0.3f, 0.45f}, Color(0.8f, 0.9f, 1, 1)},
        // 2: a sparkle on the character or a prop.
        {"Particle sparkle", "particle_star", 24, {1, 3.5f}, {0.6f, 1.0f}, {0.3f, 0.7f}, Color(1, 0.85f, 1, 1), -0.05f},
        {"Particle spare 3", "particle_soft", 8, {1, 2}, {0.3f, 0.5f}, {0.3f, 0.45f}, Color(0.85f, 1, 0.85f, 1)},
        // 4: a touch anywhere on the game screen.
        {"Particle touch", "particle_soft", 10, {1.5f, 2.5f}, {0.25f, 0.4f}, {0.25f, 0.4f}, Color(1, 1, 1, 0.9f)},
    };
    std::vector<std::string> names;
    for (const auto& b : bursts) {
        RegisterBurst(b);
        names.emplace_back(b.name);
    }
    engine::Resources::RegisterAsset<ParticleSO>(kParticleCatalog, [names](ParticleSO& so) { so.SetTemplates(names); });
}

}  // namespace content
