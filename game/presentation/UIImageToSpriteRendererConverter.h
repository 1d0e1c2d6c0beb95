#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

// An authoring tool: turns a tree of UI images into scene sprites under its own object, with the
// drawing order of the UI (parents below children, earlier siblings below later ones). A
// designer runs Convert from code; the game never does.
class UIImageToSpriteRendererConverter : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> uiRectTransform;      // the root of the tree to convert
    engine::Ref<engine::RectTransform> centerRectTransform;  // the element that ends at the origin
    std::string excludes;                                    // element names to skip, comma-separated

    std::vector<std::string> excludeList;
    engine::Ref<engine::Transform> _childCenterNode;
    int _currentSortingOrder = 0;

    // Converts the tree and returns the root of the result (null without a tree).
    engine::Transform* Convert();

private:
    engine::Transform* ConvertNode(engine::RectTransform& element);
    bool IsExcluded(const std::string& name) const;
};
