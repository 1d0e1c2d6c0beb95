#include "game/presentation/FocusController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/TweenMaster.h"

namespace Okv::Tutorial {

using Okv::Common::TweenMaster;

namespace {
constexpr float kTime = 0.25f;
constexpr float kStartMargin = 200;  // the hole starts this much wider and closes in
}  // namespace

void FocusController::ShowBlock(bool show) {
    if (blockPanel) blockPanel->SetActive(show);
}

void FocusController::Execute(engine::RectTransform* target, float alpha, FocusType focusType, bool hasAnim,
                              engine::Action onComplete, float expand) {
    if (engine::IsNull(target) || !center || !canvasGroup) {
        engine::Log::Error("FocusController.Execute needs a target, a hole and a canvas group.");
        return;
    }
    size_t kind = static_cast<size_t>(focusType);
    if (auto* frame = center->GetComponent<engine::Image>(); frame && kind < focusSp.size()) frame->sprite = focusSp[kind];
    ShowBlock(true);
    SetPosition(target->position());
    engine::Tweens::Kill(canvasGroup.get());
    engine::Tweens::Kill(center.get());

    engine::Rect r = target->rect();
    engine::Vector2 end{r.width + expand, r.height + expand};
    if (hasAnim) {
        TweenMaster::TweenChangeAlphaCanvasGroup(canvasGroup.get(), 0, alpha, kTime);
        TweenMaster::TweenSizeDelta(center.get(), {r.width + kStartMargin, r.height + kStartMargin}, end, kTime)
            .OnUpdate(this, [this] { UpdateOutSize(); })
            .OnComplete(this, [this, onComplete] {
                ShowBlock(false);
                if (onComplete) onComplete.SafeInvoke();
            });
    } else {
        canvasGroup->alpha = alpha;
        SetSize(end);
        UpdateOutSize();
        ShowBlock(false);
        if (onComplete) onComplete.SafeInvoke();
    }
}

void FocusController::UnFocus(bool hasAnim, engine::Action onComplete) {
    if (!canvasGroup) {
        if (onComplete) onComplete.SafeInvoke();
        return;
    }
    engine::Tweens::Kill(canvasGroup.get());
    if (hasAnim) {
        ShowBlock(true);
        TweenMaster::TweenChangeAlphaCanvasGroup(canvasGroup.get(), 0, kTime).OnComplete(this, [this, onComplete] {
            ShowBlock(false);
            if (onComplete) onComplete.SafeInvoke();
        });
    } else {
        canvasGroup->alpha = 0;
        ShowBlock(false);
        if (onComplete) onComplete.SafeInvoke();
    }
}

void FocusController::SetPosition(engine::Vector3 worldPos) {
    if (center) center->position({worldPos.x, worldPos.y, 0});
}

void FocusController::SetSize(engine::Vector2 size) {
    if (center) center->sizeDelta(size);
}

void FocusController::UpdateOutSize() {
    if (!center || !parentCanvas) return;
    engine::Rect canvasRect = parentCanvas->rect();
    float W = canvasRect.width, H = canvasRect.height;
    engine::Vector2 pos = center->anchoredPosition();
    engine::Rect hole = center->rect();
    float w = hole.width, h = hole.height;
    float L = std::max(W / 2 + pos.x - w / 2, 0.f);
    float R = std::max(W / 2 - pos.x - w / 2, 0.f);
    float B = std::max(H / 2 + pos.y - h / 2, 0.f);
    float T = std::max(H / 2 - pos.y - h / 2, 0.f);
    auto size = [](const engine::Ref<engine::RectTransform>& panel, float x, float y) {
        if (panel) panel->sizeDelta({x, y});
    };
    size(bottomLeft, L, B);
    size(bottomRight, R, B);
    size(topLeft, L, T);
    size(topRight, R, T);
    size(left, L, h);
    size(right, R, h);
    size(top, w, T);
    size(bottom, w, B);
}

}  // namespace Okv::Tutorial
