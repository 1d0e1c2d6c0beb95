#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/presentation/IAnimation.h"

// Makes its object appear and disappear with one motion. When created it can hide the object at
// once and show it again, at once or after a delay of game time, so that an object placed in a
// scene enters with its animation. Show and Hide restart from the fixed start or end value and
// kill nothing: of two motions on one property the later one wins.
class AnimationObject : public engine::Behaviour, public IAnimation {
public:
    engine::Ease _animationEase = engine::Ease::InOutSine;
    bool _hideOnCreate = true;       // also makes Show and Hide activate the object first
    bool _showOnCreate = true;
    float _delayShowOnCreate = 0;    // seconds of game time; 0 or less shows at once
    float _duration = 0.385f;

    void Show() override {}
    void Hide() override {}

protected:
    void Awake() override { OnCreate(); }
    // The creation step: hide, then show at once or after the delay.
    virtual void OnCreate();
    // Step 1 of every Show and Hide.
    void ActivateIfHiddenOnCreate();
};

// Only switches touch blocking of its canvas group; no motion.
class AnimationActive : public AnimationObject {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;  // taken from its own object when created

    void Show() override;
    void Hide() override;

protected:
    void OnCreate() override;
};

// Fades its canvas group; touch blocking comes back only when the show has completed.
class AnimationFade : public AnimationObject {
public:
    float _startValue = 0;
    float _endValue = 1;
    engine::Ref<engine::CanvasGroup> _canvasGroup;  // taken from its own object when created

    void Show() override;
    void Hide() override;

protected:
    void OnCreate() override;

private:
    bool HasGroup(const char* operation);
    int hides_ = 0;
};

// Turns the object: Show in local space with loops, Hide in world space along the shortest path.
class AnimationRotation : public AnimationObject {
public:
    engine::Vector3 _startValue{};  // Euler angles in degrees
    engine::Vector3 _endValue{};
    engine::RotateMode _rotateMode = engine::RotateMode::Fast;
    int _loopTime = 0;              // 0 plays once, -1 loops for ever
    engine::LoopType _loopType = engine::LoopType::Restart;

    void Show() override;
    void Hide() override;
};

// Scales the object between its start and end value.
class AnimationScale : public AnimationObject {
public:
    engine::Vector3 _startValue{0, 0, 0};
    engine::Vector3 _endValue{1, 1, 1};

    void Show() override;
    void Hide() override;
};
