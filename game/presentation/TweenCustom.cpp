#include "game/presentation/TweenCustom.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

using engine::Action;
using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::Tweens;

void TweenCustom::Move(engine::Transform* trans, engine::Vector3 endPos, float time, Ease ease, Action oncomplete) {
    if (engine::IsNull(trans)) {
        engine::Log::Error("TweenCustom.Move: the transform is missing or destroyed.");
        return;
    }
    auto move = Tweens::Move(trans, endPos, time).SetEase(ease);
    if (oncomplete.IsBound()) move.OnComplete(std::move(oncomplete));
}

void TweenCustom::Shake(engine::Transform* trans, float timeRotate, float rotate, int loopValue, Action oncomplete) {
    if (engine::IsNull(trans)) {
        engine::Log::Error("TweenCustom.Shake: the transform is missing or destroyed.");
        return;
    }
    trans->localEulerAngles({0, 0, rotate});
    engine::Ref<engine::Transform> target = trans;
    // The settle starts only when every swing has played; a swing that is killed, or whose
    // transform goes, never settles.
    auto settle = [target, timeRotate, oncomplete = std::move(oncomplete)]() {
        if (!target) return;
        auto upright = Tweens::LocalRotate(target.get(), {0, 0, 0}, timeRotate, RotateMode::Fast).SetEase(Ease::Linear);
        if (oncomplete.IsBound()) upright.OnComplete(oncomplete);
    };
    Tweens::LocalRotate(trans, {0, 0, -rotate}, timeRotate, RotateMode::Fast)
        .SetEase(Ease::Linear)
        .SetLoops(loopValue, LoopType::Yoyo)
        .OnComplete(std::move(settle));
}
