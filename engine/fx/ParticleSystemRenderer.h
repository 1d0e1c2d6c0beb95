#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem;

// Draws the particles of the particle system on its object, one sprite each (a soft square
// when no sprite is set), sized by the particle's size in world units.
class ParticleSystemRenderer : public Renderer {
public:
    SpritePtr sprite;

protected:
    void Submit(DrawList& list, const DrawView& view) override;

private:
    ParticleSystem* system_ = nullptr;
};

}  // namespace engine
