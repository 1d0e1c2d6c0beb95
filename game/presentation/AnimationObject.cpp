#include "game/presentation/AnimationObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using engine::Tweens;

void AnimationObject::OnCreate() {
    if (_hideOnCreate) gameObject().SetActive(false);
    if (!_showOnCreate) return;
    if (_delayShowOnCreate > 0) {
        // A delayed call, not a routine: routines stop with their (now inactive) host, while the
        // wait must go on. Owned by this component, so it does nothing once the component is gone.
        Tweens::DelayedCall(_delayShowOnCreate, engine::Action(this, [this] { Show(); }));
    } else {
        Show();
    }
}

void AnimationObject::ActivateIfHiddenOnCreate() {
    if (_hideOnCreate) gameObject().SetActive(true);
}

// ---- AnimationActive ----

void AnimationActive::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    AnimationObject::OnCreate();
}

void AnimationActive::Show() {
    ActivateIfHiddenOnCreate();
    if (!_canvasGroup) {
        engine::Log::ErrorF("AnimationActive on {} has no canvas group to show.", gameObject().name);
        return;
    }
    _canvasGroup->blocksRaycasts = false;
    _canvasGroup->gameObject().SetActive(true);
    _canvasGroup->blocksRaycasts = true;
}

void AnimationActive::Hide() {
    ActivateIfHiddenOnCreate();
    if (!_canvasGroup) {
        engine::Log::ErrorF("AnimationActive on {} has no canvas group to hide.", gameObject().name);
        return;
    }
    _canvasGroup->blocksRaycasts = false;
}

// ---- AnimationFade ----

void AnimationFade::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    AnimationObject::OnCreate();
}

bool AnimationFade::HasGroup(const char* operation) {
    if (_canvasGroup) return true;
    engine::Log::ErrorF("AnimationFade on {} has no canvas group to {}.", gameObject().name, operation);
    return false;
}

void AnimationFade::Show() {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    ActivateIfHiddenOnCreate();
    if (!HasGroup("show")) return;
    engine::CanvasGroup* group = _canvasGroup.get();
    group->blocksRaycasts = false;
    group->alpha = _startValue;
    engine::Ref<engine::CanvasGroup> target = group;
    // A Hide since this Show keeps blocking off: its fade-out wins, and so must its touch state.
    const int hidesBefore = hides_;
    Tweens::Fade(group, _endValue, _duration).SetEase(_animationEase).OnComplete(this, [this, target, hidesBefore] {
        if (target && hides_ == hidesBefore) target->blocksRaycasts = true;
    });
}

void AnimationFade::Hide() {
    ActivateIfHiddenOnCreate();
    if (!HasGroup("hide")) return;
    ++hides_;
    _canvasGroup->blocksRaycasts = false;
    _canvasGroup->alpha = _endValue;
    Tweens::Fade(_canvasGroup.get(), _startValue, _duration).SetEase(_animationEase);
}

// ---- AnimationRotation ----

void AnimationRotation::Show() {
    ActivateIfHiddenOnCreate();
    transform().localEulerAngles(_startValue);
    Tweens::LocalRotate(&transform(), _endValue, _duration, _rotateMode)
        .SetEase(_animationEase)
        .SetLoops(_loopTime, _loopType);
}

void AnimationRotation::Hide() {
    ActivateIfHiddenOnCreate();
    transform().eulerAngles(_endValue);
    Tweens::Rotate(&transform(), _startValue, _duration, engine::RotateMode::Fast).SetEase(_animationEase);
}

// ---- AnimationScale ----

void AnimationScale::Show() {
    ActivateIfHiddenOnCreate();
    transform().localScale(_startValue);
    Tweens::Scale(&transform(), _endValue, _duration).SetEase(_animationEase);
}

void AnimationScale::Hide() {
    ActivateIfHiddenOnCreate();
    transform().localScale(_endValue);
    Tweens::Scale(&transform(), _startValue, _duration).SetEase(_animationEase);
}
