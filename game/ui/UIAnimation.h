#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tolvo::UI::Animation {

class UIAnimationController;

enum class UIAnimationStateType { Show = 0, Hide = 1, On = 2, Off = 3, Normal = 4, Pressed = 5, Disabled = 6 };

// Where a tween starts: from what the property holds now, or from a set begin value.
enum class UIAnimationValueType { CurrentValue = 0, CustomValue = 1 };

class IUIAnimation {
public:
    virtual ~IUIAnimation() = default;
    virtual engine::Tween GetTween() = 0;
    virtual void PlayImmediately() = 0;
};

// One tween for one state of its controller. It is part of the controller's states only while
// enabled, so content switches a state's motion on and off with the component.
class UIAnimation : public engine::Behaviour, public IUIAnimation {
public:
    engine::Ref<UIAnimationController> controller;  // optional
    UIAnimationStateType stateType = UIAnimationStateType::Show;
    float delay = 0;  // seconds
    engine::Ease ease = engine::Ease::Linear;

    // The tween to the end value, with this animation's delay and ease, in game time. An empty
    // handle when there is nothing to animate.
    engine::Tween GetTween() override = 0;
    // Jumps to the end value.
    void PlayImmediately() override = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Delay and ease, the settings every kind shares.
    engine::Tween Finish(engine::Tween tween) const;
};

class UIAnimationFade : public UIAnimation {
public:
    UIAnimationValueType beginValueType = UIAnimationValueType::CurrentValue;
    float beginValue = 0;
    float endValue = 1;
    float duration = 0.3f;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // own group when unset

    engine::Tween GetTween() override;
    void PlayImmediately() override;

private:
    engine::CanvasGroup* Target();
};

class UIAnimationMove : public UIAnimation {
public:
    UIAnimationValueType beginValueType = UIAnimationValueType::CurrentValue;
    engine::Vector3 beginValue;
    engine::Vector3 endValue;
    float duration = 0.3f;
    engine::Ref<engine::RectTransform> rectTransform;  // own when unset

    engine::Tween GetTween() override;
    void PlayImmediately() override;

private:
    engine::RectTransform* Target();
};

class UIAnimationScale : public UIAnimation {
public:
    UIAnimationValueType beginValueType = UIAnimationValueType::CurrentValue;
    engine::Vector3 beginValue{1, 1, 1};
    engine::Vector3 endValue{1, 1, 1};
    float duration = 0.3f;
    engine::Ref<engine::RectTransform> rectTransform;  // own when unset

    engine::Tween GetTween() override;
    void PlayImmediately() override;

private:
    engine::RectTransform* Target();
};

}  // namespace Tolvo::UI::Animation
