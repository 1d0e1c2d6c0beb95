#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Okv::Tutorial {

enum class FocusType { Defaut = 0, Circle = 1 };

// A spotlight: eight dark panels around a hole over one rectangle, faded in and out in game time.
// The panels are children of the hole, each anchored to its side or corner and reaching out
// from it, so only their sizes follow the hole.
class FocusController : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> center;  // the hole
    engine::Ref<engine::RectTransform> bottomLeft, bottomRight, topRight, topLeft, left, right, top, bottom;
    std::vector<engine::SpritePtr> focusSp;     // the hole's frame, by FocusType
    engine::Ref<engine::GameObject> blockPanel; // swallows input while the spotlight moves
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> parentCanvas;
    float animTime = 0.25f;                     // not read: the motion always takes 0.25 s

    void Execute(engine::RectTransform* target, float alpha, FocusType focusType, bool hasAnim,
                 engine::Action onComplete, float expand);
    void UnFocus(bool hasAnim, engine::Action onComplete);
    void SetPosition(engine::Vector3 worldPos);
    void SetSize(engine::Vector2 size);
    // Sizes the panels from the canvas and the hole; a hole past an edge leaves that side's
    // panels at zero.
    void UpdateOutSize();

private:
    void ShowBlock(bool show);
};

}  // namespace Okv::Tutorial
