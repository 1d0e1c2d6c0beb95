#include "game/ui/UIAnimationController.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace Tolvo::UI::Animation {

void UIAnimationController::RegisterAnimation(UIAnimation* anim) {
    if (!anim) return;
    for (auto& a : animations)
        if (a.raw() == anim) return;
    animations.emplace_back(anim);
}

void UIAnimationController::UnregisterAnimation(UIAnimation* anim) {
    std::erase_if(animations, [anim](const engine::Ref<UIAnimation>& a) { return a.raw() == anim || !a; });
}

bool UIAnimationController::PlayState(UIAnimationStateType state) {
    seq.Kill();
    seq = engine::Tweens::Sequence();
    seq.SetLink(this);
    bool any = false;
    // A snapshot: making a tween may log, and nothing should change the list under the walk.
    auto list = animations;
    for (auto& anim : list) {
        if (!anim || anim->stateType != state) continue;
        engine::Tween t = anim->GetTween();
        if (!t) continue;
        seq.Insert(0, t);
        any = true;
    }
    // An empty state ends here and now rather than on the next tween update.
    if (!any) seq.Kill();
    return any;
}

engine::Routine UIAnimationController::StateRoutine(UIAnimationStateType state) {
    if (!PlayState(state)) co_return;
    engine::Sequence mine = seq;
    co_await mine.WaitForCompletion();
}

void UIAnimationController::StateImmediately(UIAnimationStateType stateType) {
    auto list = animations;
    for (auto& anim : list)
        if (anim && anim->stateType == stateType) anim->PlayImmediately();
}

}  // namespace Tolvo::UI::Animation
