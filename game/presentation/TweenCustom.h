#pragma once
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

// The two one-call motions of the chapter scripts and the photo capture. Both start their tweens
// (game time, no snapping) and return at once; neither kills tweens already on the transform.
class TweenCustom {
public:
    // Tweens the world position to `endPos` over `time` with `ease`; `oncomplete`, when bound, runs
    // once the object has arrived.
    static void Move(engine::Transform* trans, engine::Vector3 endPos, float time, engine::Ease ease,
                     engine::Action oncomplete = {});
    // Sets the rotation to (0, 0, rotate) at once, rocks to -rotate and back for `loopValue` swings
    // of `timeRotate` seconds, then turns upright over one more `timeRotate`. `oncomplete`, when
    // bound, runs once the object stands upright again.
    static void Shake(engine::Transform* trans, float timeRotate, float rotate, int loopValue,
                      engine::Action oncomplete = {});

    template <class F, class = std::enable_if_t<!std::is_convertible_v<F, engine::Action>>>
    static void Move(engine::Transform* trans, engine::Vector3 endPos, float time, engine::Ease ease, F&& oncomplete) {
        Move(trans, endPos, time, ease, engine::Action(static_cast<const void*>(nullptr), std::forward<F>(oncomplete)));
    }
    template <class F, class = std::enable_if_t<!std::is_convertible_v<F, engine::Action>>>
    static void Shake(engine::Transform* trans, float timeRotate, float rotate, int loopValue, F&& oncomplete) {
        Shake(trans, timeRotate, rotate, loopValue,
              engine::Action(static_cast<const void*>(nullptr), std::forward<F>(oncomplete)));
    }
};
