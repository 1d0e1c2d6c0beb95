#include "game/ui/UIProgress.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Tolvo::UI {

void UIProgress::OnEnable() {
    if (!progressGroup) {
        engine::Log::ErrorF("UIProgress on '{}' has no progress group to follow.", gameObject().name);
        return;
    }
    progressGroup->onValueChanged.AddListener(engine::Delegate<void(float)>(this, &UIProgress::SetValue));
}

void UIProgress::OnDisable() {
    if (progressGroup) progressGroup->onValueChanged.RemoveListener(engine::Delegate<void(float)>(this, &UIProgress::SetValue));
}

void UIProgressStaticElements::Start() { SetValue(0); }

void UIProgressStaticElements::SetValue(float value) {
    if (elements.empty()) return;
    const int n = static_cast<int>(elements.size());
    const float k = std::floor(value / (1.f / static_cast<float>(n)));
    for (int i = 0; i < n; ++i)
        if (elements[i]) elements[i]->SetActive(static_cast<float>(i) <= k);
}

}  // namespace Tolvo::UI
