#include "game/foundation/AlphaHit.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Okv::Common {

void AlphaHit::Awake() {
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::ErrorF("AlphaHit on '{}' has no image to set.", gameObject().name);
        return;
    }
    image->alphaHitTestMinimumThreshold = 0.1f;
}

}  // namespace Okv::Common
