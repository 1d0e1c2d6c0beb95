#include "engine/fx/ColorTarget.h"

namespace engine {

bool GetObjectColor(const GameObject&, Color&) { return false; }
bool SetObjectColor(GameObject&, Color) { return false; }

}  // namespace engine
