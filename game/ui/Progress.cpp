#include "game/ui/Progress.h"

namespace Tolvo::UI {

void Progress::Start() {
    _value = 0;
    onValueChanged.Invoke(0.f);
}

void Progress::Value(float value) {
    if (!(value >= 0.f && value <= 1.f)) return;  // also drops NaN
    _value = value;
    onValueChanged.Invoke(value);
}

float ProgressGroup::Value() const {
    if (progresses.empty()) return 0.f;
    float sum = 0;
    for (auto& p : progresses)
        if (p) sum += p->Value();
    return sum / static_cast<float>(progresses.size());
}

void ProgressGroup::OnEnable() {
    for (auto& p : progresses)
        if (p) p->onValueChanged.AddListener(engine::Delegate<void(float)>(this, &ProgressGroup::OnProgressChanged));
}

void ProgressGroup::OnDisable() {
    for (auto& p : progresses)
        if (p) p->onValueChanged.RemoveListener(engine::Delegate<void(float)>(this, &ProgressGroup::OnProgressChanged));
}

void ProgressGroup::OnProgressChanged(float) { onValueChanged.Invoke(Value()); }

}  // namespace Tolvo::UI
