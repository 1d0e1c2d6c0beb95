#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// The colour of whatever draws an object (a sprite renderer, else a UI graphic); false when
// nothing on it has a colour.
bool GetObjectColor(const GameObject& go, Color& out);
bool SetObjectColor(GameObject& go, Color c);

}  // namespace engine
