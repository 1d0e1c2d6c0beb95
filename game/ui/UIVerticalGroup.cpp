/*
 * Hands the panel's rect transform to the alignment command, which does the stacking.
 */
#include "game/ui/UIVerticalGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tolvo::UI {

void UIVerticalGroup::Align() {
    // The transform found is kept for later calls; one assigned beforehand is used as it is.
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (!alignCmd || !_rectTransform) {
        engine::Log::ErrorF("UIVerticalGroup on '{}' has no {}; nothing is aligned.", gameObject().name,
                            alignCmd ? "rect transform" : "alignment command");
        return;
    }
    alignCmd->Align(_rectTransform.get());
}

}  // namespace Tolvo::UI
