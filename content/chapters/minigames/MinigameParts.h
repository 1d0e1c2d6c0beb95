#pragma once
#include <string>

#include "content/chapters/PropBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/ui/EventTrigger.h"

// Small builders the minigames' content shares.
namespace content::minigameparts {

// A sprite object at a local position; the art is `sprite` under content/art/, or a labelled
// placeholder of `size` pixels.
inline engine::GameObject& MakeSprite(const std::string& name, engine::Transform& parent, const std::string& sprite,
                                      engine::Vector2 size, engine::Vector3 localPos, int order = 0) {
    return chapters::Prop(parent, name, sprite, size, localPos, order).gameObject();
}

// What a piece the finger presses needs below its drag component: an outline collider and a
// pointer-event trigger.
inline void MakeTouchable(engine::GameObject& go) {
    go.AddComponent<engine::PolygonCollider2D>();
    go.AddComponent<engine::EventTrigger>();
}

}  // namespace content::minigameparts
