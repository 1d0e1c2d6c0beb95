#include "game/foundation/ColliderBtn.h"

#include "engine/input/EventSystem.h"

namespace Tolvo::Runtime {

void ColliderBtn::OnPointerClick(engine::PointerEventData& eventData) {
    for (const auto& hit : engine::EventSystem::RaycastAll(eventData.position))
        if (hit.gameObject && hit.gameObject.get() != &gameObject()) return;
    onClick.Invoke();
}

}  // namespace Tolvo::Runtime
