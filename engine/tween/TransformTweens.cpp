// The tween shortcuts over transforms: moves, scales, rotations, jumps and shakes. Each tween's
// target and link is the transform.
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/Tweens.h"

namespace engine {

using namespace tween_detail;

namespace {

bool TransformUsable(const Transform* t) {
    if (t && !t->IsDestroyed()) return true;
    Log::Error("A tween's target transform is missing or destroyed.");
    return false;
}

template <class G, class S>
Tween TransformValue(Transform* t, TweenValueKind kind, G get, S set, const TweenValue& end, float duration, bool snap) {
    if (!TransformUsable(t)) return {};
    Tween tw = detail::MakeValueTween(kind, t, t, std::move(get), std::move(set), end, duration);
    if (snap) tw.SetSnapping(true);
    return tw;
}
TweenValue One(float f) {
    TweenValue v;
    v.v[0] = f;
    return v;
}

}  // namespace

Tween Tweens::Move(Transform* t, Vector3 end, float duration, bool snapping) {
    return TransformValue(t, TweenValueKind::Vector3, [t](TweenValue& v) { v = FromV3(t->position()); },
                          [t](const TweenValue& v) { t->position(ToV3(v)); }, FromV3(end), duration, snapping);
}
Tween Tweens::LocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    return TransformValue(t, TweenValueKind::Vector3, [t](TweenValue& v) { v = FromV3(t->localPosition()); },
                          [t](const TweenValue& v) { t->localPosition(ToV3(v)); }, FromV3(end), duration, snapping);
}

#define TAMSEL_AXIS_TWEEN(Name, Get, Set, axis)                                                              \
    Tween Tweens::Name(Transform* t, float value, float duration, bool snapping) {                           \
        return TransformValue(                                                                               \
            t, TweenValueKind::Float, [t](TweenValue& v) { v.v[0] = t->Get().axis; },                      \
            [t](const TweenValue& v) {                                                                       \
                Vector3 p = t->Get();                                                                        \
                p.axis = v.v[0];                                                                             \
                t->Set(p);                                                                                   \
            },                                                                                               \
            One(value), duration, snapping);                                                                 \
    }
TAMSEL_AXIS_TWEEN(MoveX, position, position, x)
TAMSEL_AXIS_TWEEN(MoveY, position, position, y)
TAMSEL_AXIS_TWEEN(MoveZ, position, position, z)
TAMSEL_AXIS_TWEEN(LocalMoveX, localPosition, localPosition, x)
TAMSEL_AXIS_TWEEN(LocalMoveY, localPosition, localPosition, y)
TAMSEL_AXIS_TWEEN(LocalMoveZ, localPosition, localPosition, z)
#undef TAMSEL_AXIS_TWEEN

Tween Tweens::Scale(Transform* t, Vector3 end, float duration) {
    return TransformValue(t, TweenValueKind::Vector3, [t](TweenValue& v) { v = FromV3(t->localScale()); },
                          [t](const TweenValue& v) { t->localScale(ToV3(v)); }, FromV3(end), duration, false);
}
Tween Tweens::Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3{uniform, uniform, uniform}, duration);
}

#define TAMSEL_SCALE_AXIS(Name, axis)                                                                        \
    Tween Tweens::Name(Transform* t, float value, float duration) {                                          \
        return TransformValue(                                                                               \
            t, TweenValueKind::Float, [t](TweenValue& v) { v.v[0] = t->localScale().axis; },               \
            [t](const TweenValue& v) {                                                                       \
                Vector3 s = t->localScale();                                                                 \
                s.axis = v.v[0];                                                                             \
                t->localScale(s);                                                                            \
            },                                                                                               \
            One(value), duration, false);                                                                    \
    }
TAMSEL_SCALE_AXIS(ScaleX, x)
TAMSEL_SCALE_AXIS(ScaleY, y)
TAMSEL_SCALE_AXIS(ScaleZ, z)
#undef TAMSEL_SCALE_AXIS

namespace {
Tween RotateTween(Transform* t, Vector3 euler, float duration, RotateMode mode, bool local) {
    if (!TransformUsable(t) || !ValidDuration(duration)) return {};
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Rotation);
    Slot& s = p.At(i);
    s.duration = duration;
    s.xf = t;
    s.local = local;
    s.rotateMode = mode;
    s.end = FromV3(euler);
    Link(s, t, t);
    return TweenPool::MakeTween(i);
}

Sequence JumpTween(Transform* t, Vector3 end, float power, int count, float duration, bool snapping, bool local) {
    if (!TransformUsable(t) || !ValidDuration(duration)) return {};
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Jump);
    Slot& s = p.At(i);
    s.ease = Ease::Linear;  // the sequence carries the ease of the whole jump
    s.duration = duration;
    s.xf = t;
    s.local = local;
    s.end = FromV3(end);
    s.jumpPower = power;
    s.jumpCount = std::max(1, count);
    s.snapping = snapping;
    Link(s, t, t);
    Tween hop = TweenPool::MakeTween(i);
    Sequence seq = Tweens::Sequence();
    seq.Append(hop).SetEase(Tweens::defaultEase).SetTarget(t).SetLink(t);
    return seq;
}

Tween ShakeTween(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                 bool fadeOut, ShakeRandomnessMode mode) {
    if (!TransformUsable(t) || !ValidDuration(duration)) return {};
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Shake);
    Slot& s = p.At(i);
    s.duration = duration;
    s.xf = t;
    s.local = true;
    s.shakeStrength = strength;
    s.vibrato = std::max(1, vibrato);
    s.randomness = randomness;
    s.snapping = snapping;
    s.fadeOut = fadeOut;
    s.shakeMode = mode;
    Link(s, t, t);
    return TweenPool::MakeTween(i);
}
}  // namespace

Tween Tweens::Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, false);
}
Tween Tweens::LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, true);
}
Sequence Tweens::Jump(Transform* t, Vector3 end, float power, int count, float duration, bool snapping) {
    return JumpTween(t, end, power, count, duration, snapping, false);
}
Sequence Tweens::LocalJump(Transform* t, Vector3 end, float power, int count, float duration, bool snapping) {
    return JumpTween(t, end, power, count, duration, snapping, true);
}
Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut, ShakeRandomnessMode mode) {
    return ShakeTween(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut, mode);
}
Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut, ShakeRandomnessMode mode) {
    return ShakeTween(t, duration, strength, vibrato, randomness, snapping, fadeOut, mode);
}

}  // namespace engine
