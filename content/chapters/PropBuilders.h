#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// Builders the chapter templates share for their props, in the manner of an editor's hierarchy.
namespace content::chapters {

// Props in front of the character draw from this order up; backdrops below zero.
inline constexpr int kPropOrder = 20;
inline constexpr int kBackdropOrder = -20;

// An empty child object, switched off when not `active`.
inline engine::GameObject& Child(const std::string& name, engine::Transform& parent, bool active = true) {
    auto& go = engine::GameObject::Create(name, &parent);
    if (!active) go.SetActive(false);
    return go;
}

// A scene step: an empty object grouping what shows and hides together.
inline engine::GameObject& Group(engine::Transform& parent, const std::string& name, bool active = true) {
    return Child(name, parent, active);
}

// A sprite of `px` pixels (100 a world unit) drawn by an existing object.
inline engine::SpriteRenderer& AddSprite(engine::GameObject& go, const std::string& sprite, engine::Vector2 px, int order) {
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::Sprite::Load(sprite, px);
    r.sortingOrder = order;
    return r;
}

// A sprite prop of `px` pixels (100 a world unit) at a local position.
inline engine::SpriteRenderer& Prop(engine::Transform& parent, const std::string& name, const std::string& sprite,
                                    engine::Vector2 px, engine::Vector3 localPosition, int order = kPropOrder,
                                    bool active = true) {
    auto& go = Child(name, parent, active);
    go.transform().localPosition(localPosition);
    return AddSprite(go, sprite, px, order);
}

inline engine::Transform& PropT(engine::Transform& parent, const std::string& name, const std::string& sprite,
                                engine::Vector2 px, engine::Vector3 localPosition, int order = kPropOrder,
                                bool active = true) {
    return Prop(parent, name, sprite, px, localPosition, order, active).transform();
}

// A full-screen backdrop behind everything of the step.
inline engine::SpriteRenderer& Backdrop(engine::Transform& parent, const std::string& sprite) {
    return Prop(parent, "Background", sprite, {1080, 1920}, {0, 0, 0}, kBackdropOrder);
}

// Where the speech bubble's tail points (the bubble's local space): over the head of the one who
// speaks, as each scene places its people. The bubble is 4.4 wide, so a tail stays within 3.2 of
// the middle. Over the character as the start scenes show her, whole and in the middle:
inline constexpr engine::Vector3 kChatOverHeroine{-0.6f, 6.2f, 0};
inline constexpr engine::Vector3 kChatOverHeroineRight{0.4f, 6.2f, 0};
// Over a friend of full height (700 pixels, unscaled) standing at x.
inline constexpr engine::Vector3 ChatOverFriendAt(float x) { return {x, 3.4f, 0}; }

}  // namespace content::chapters
