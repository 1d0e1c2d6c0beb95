#pragma once

namespace engine {

class GameObject;

// Position of two objects in the hierarchy order the engine draws in (scenes in load order, the
// objects kept across loads last, then depth first): negative when `a` comes first, 0 for the
// same object, positive when `b` does. An ancestor comes before its descendants.
int CompareHierarchyOrder(const GameObject& a, const GameObject& b);

}  // namespace engine
