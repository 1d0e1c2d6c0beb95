#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Small builders the presentation content shares, in the manner of an editor's hierarchy.
namespace content::presentation {

inline engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

// A UI element placed against its parent by anchors, pivot, size and anchored position.
inline engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                                       engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 size,
                                       engine::Vector2 pos = {}) {
    auto& go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    auto& rt = Rect(go);
    rt.SetLayout(anchorMin, anchorMax, pivot, size, pos);
    return rt;
}

// Stretched over the whole parent.
inline engine::RectTransform& MakeStretched(const std::string& name, engine::Transform& parent) {
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
}

// A centred element at `pos` from the parent's centre.
inline engine::RectTransform& MakeCentred(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                                          engine::Vector2 pos = {}) {
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
}

inline engine::Image& AddImage(engine::RectTransform& rt, engine::Color color, bool raycastTarget = false) {
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = raycastTarget;
    return image;
}

}  // namespace content::presentation
