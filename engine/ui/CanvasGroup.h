#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Alpha, interactivity and raycast blocking for a UI subtree. Groups multiply down the
// hierarchy until one has `ignoreParentGroups`.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values of the enabled groups on `go` and its parents.
    static float AlphaFor(const GameObject& go);
    static bool AllowsInteraction(const GameObject& go);
    static bool BlocksRaycasts(const GameObject& go);
};

}  // namespace engine
