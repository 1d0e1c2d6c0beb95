#include "engine/fx/ColorTarget.h"

#include "engine/render/SpriteRenderer.h"

namespace engine {

bool GetObjectColor(const GameObject& go, Color& out) {
    if (auto* r = go.GetComponent<SpriteRenderer>()) {
        out = r->color;
        return true;
    }
    return false;
}

bool SetObjectColor(GameObject& go, Color c) {
    if (auto* r = go.GetComponent<SpriteRenderer>()) {
        r->color = c;
        return true;
    }
    return false;
}

}  // namespace engine
