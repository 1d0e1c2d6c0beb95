#include "game/ui/UIAnimation.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UIAnimationController.h"

namespace Tolvo::UI::Animation {

void UIAnimation::OnEnable() {
    if (controller) controller->RegisterAnimation(this);
}

void UIAnimation::OnDisable() {
    if (controller) controller->UnregisterAnimation(this);
}

engine::Tween UIAnimation::Finish(engine::Tween tween) const {
    if (!tween) return tween;
    if (delay > 0) tween.SetDelay(delay);
    tween.SetEase(ease);
    return tween;
}

// ---- fade ----

engine::CanvasGroup* UIAnimationFade::Target() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) engine::Log::ErrorF("UIAnimationFade on '{}' has no canvas group to fade.", gameObject().name);
    return canvasGroup.get();
}

engine::Tween UIAnimationFade::GetTween() {
    engine::CanvasGroup* group = Target();
    if (!group) return {};
    if (beginValueType == UIAnimationValueType::CustomValue) group->alpha = beginValue;
    engine::Ref<engine::CanvasGroup> g = group;
    auto tween = engine::Tweens::To<float>(
        group, [g] { return g ? g->alpha : 0.f; }, [g](float a) { if (g) g->alpha = a; }, endValue, duration);
    return Finish(tween);
}

void UIAnimationFade::PlayImmediately() {
    if (engine::CanvasGroup* group = Target()) group->alpha = endValue;
}

// ---- move ----

engine::RectTransform* UIAnimationMove::Target() {
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rectTransform) engine::Log::ErrorF("UIAnimationMove on '{}' has no rect transform to move.", gameObject().name);
    return rectTransform.get();
}

engine::Tween UIAnimationMove::GetTween() {
    engine::RectTransform* rt = Target();
    if (!rt) return {};
    if (beginValueType == UIAnimationValueType::CustomValue) rt->localPosition(beginValue);
    return Finish(engine::Tweens::LocalMove(rt, endValue, duration));
}

void UIAnimationMove::PlayImmediately() {
    if (engine::RectTransform* rt = Target()) rt->localPosition(endValue);
}

// ---- scale ----

engine::RectTransform* UIAnimationScale::Target() {
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rectTransform) engine::Log::ErrorF("UIAnimationScale on '{}' has no rect transform to scale.", gameObject().name);
    return rectTransform.get();
}

engine::Tween UIAnimationScale::GetTween() {
    engine::RectTransform* rt = Target();
    if (!rt) return {};
    if (beginValueType == UIAnimationValueType::CustomValue) rt->localScale(beginValue);
    return Finish(engine::Tweens::Scale(rt, endValue, duration));
}

void UIAnimationScale::PlayImmediately() {
    if (engine::RectTransform* rt = Target()) rt->localScale(endValue);
}

}  // namespace Tolvo::UI::Animation
