#include "game/presentation/AnimationSkeletonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Okv::Animation {

engine::SkeletonRendererBase* AnimationSkeletonController::Renderer() const {
    if (skeletonAnimation) return skeletonAnimation.get();
    return skeletonGraphic.get();
}

engine::AnimationState* AnimationSkeletonController::AnimationState() const {
    auto* r = Renderer();
    return r ? r->animationState() : nullptr;
}

engine::Skeleton* AnimationSkeletonController::Skeleton() const {
    auto* r = Renderer();
    return r ? r->skeleton() : nullptr;
}

void AnimationSkeletonController::InitValue(engine::Behaviour* host) {
    if (isInit) return;
    isInit = true;
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAnimation) skeletonGraphic = GetComponent<engine::SkeletonGraphic>();
    if (auto* r = Renderer()) r->Initialize();
    if (!AnimationState()) engine::Log::ErrorF("The skeleton animation on {} has no skeleton to play.", gameObject().name);
    isPause = false;
    if (auto* state = AnimationState())
        state->Start.Add(engine::Delegate(this, &AnimationSkeletonController::OnStateStart));
    currentAnim.clear();
    timerHost = host ? host : static_cast<engine::Behaviour*>(this);
}

void AnimationSkeletonController::OnStateStart(engine::TrackEntry*) {
    if (auto* s = Skeleton()) s->SetToSetupPose();
}

void AnimationSkeletonController::PlayAnimation(const SkeletonClip& clip, bool isLoop, bool hasEvent,
                                                engine::Action onComplete) {
    if (!isInit) return;
    StopCurrentAnimation();
    engine::AnimationState* state = AnimationState();
    if (!state) return;
    engine::TrackEntry* entry = state->SetAnimation(0, clip.animName, isLoop);
    if (!entry) return;  // the runtime has logged the unknown clip
    currentAnim = clip.animName;
    loop = isLoop;
    OnStartAnim.Invoke(currentAnim);
    if (!timerHost) {
        engine::Log::ErrorF("The skeleton animation on {} has no timer host.", gameObject().name);
        return;
    }
    if (hasEvent && !clip.eventTime.empty())
        eventAnimRoutine = timerHost->StartCoroutine(EventTimer(this, clip.eventTime, clip.animName));
    if (!isLoop) {
        float length = entry->animation ? entry->animation->duration : 0;
        endAnimRoutine = timerHost->StartCoroutine(EndTimer(this, length, clip.animName, std::move(onComplete)));
    }
}

void AnimationSkeletonController::StopTimers() {
    if (timerHost) {
        timerHost->StopCoroutine(eventAnimRoutine);
        timerHost->StopCoroutine(endAnimRoutine);
    }
    eventAnimRoutine = {};
    endAnimRoutine = {};
}

void AnimationSkeletonController::StopCurrentAnimation() {
    if (!isInit || currentAnim.empty()) return;
    StopTimers();
    // Cleared before the notice, so a handler that plays another clip does not report this one again.
    std::string name = std::move(currentAnim);
    currentAnim.clear();
    OnEndAnim.Invoke(name, true);
}

void AnimationSkeletonController::PauseAnim(bool pause) {
    isPause = pause;
    if (auto* state = AnimationState()) state->timeScale = pause ? 0 : timeScaleDefault;
}

void AnimationSkeletonController::SetSkin(const std::string& skin) {
    engine::Skeleton* s = Skeleton();
    if (!s) return;
    s->SetSkin(skin);
    s->SetSlotsToSetupPose();
    if (skeletonGraphic) skeletonGraphic->UpdateMesh();
    else if (skeletonAnimation) skeletonAnimation->Refresh();
}

void AnimationSkeletonController::SetAnimOrder(const std::string& layerName, int sortingOrder) {
    if (!skeletonAnimation) {
        engine::Log::WarningF("The skeleton animation on {} sorts with its canvas; its order is not set.", gameObject().name);
        return;
    }
    skeletonAnimation->SetSorting(layerName, sortingOrder);
}

void AnimationSkeletonController::SetAnimOrder(const std::string& layerName) {
    if (!skeletonAnimation) {
        engine::Log::WarningF("The skeleton animation on {} sorts with its canvas; its layer is not set.", gameObject().name);
        return;
    }
    skeletonAnimation->SetSorting(layerName);
}

void AnimationSkeletonController::OnDestroy() {
    StopTimers();
    if (auto* state = AnimationState())
        state->Start.Remove(engine::Delegate(this, &AnimationSkeletonController::OnStateStart));
}

// Each interval counts the game delta of every unpaused frame, the frame of the start included;
// time beyond an interval is dropped.
engine::Routine AnimationSkeletonController::EventTimer(engine::Ref<AnimationSkeletonController> self,
                                                        std::vector<float> times, std::string name) {
    float counter = 0;
    for (size_t i = 0; i < times.size();) {
        if (!self) co_return;
        if (!self->isPause) counter += engine::Time::deltaTime();
        float interval = i == 0 ? times[0] : times[i] - times[i - 1];
        if (counter >= interval) {
            counter = 0;
            self->OnEvent.Invoke(name, static_cast<int>(i));
            ++i;
            if (i == times.size()) co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine AnimationSkeletonController::EndTimer(engine::Ref<AnimationSkeletonController> self, float length,
                                                      std::string name, engine::Action onComplete) {
    float counter = 0;
    while (true) {
        if (!self) co_return;
        if (!self->isPause) counter += engine::Time::deltaTime();
        if (counter >= length) break;
        co_await engine::NextFrame{};
    }
    self->currentAnim.clear();
    self->endAnimRoutine = {};
    if (auto* state = self->AnimationState()) state->ClearTracks();
    self->OnEndAnim.Invoke(name, false);
    if (onComplete) onComplete.SafeInvoke();
}

// ---- TestAnim ----

void TestAnim::Start() {
    if (anim) anim->InitValue();
}

void TestAnim::Update() {
    if (anim && engine::Input::GetKeyDown(key)) anim->PlayAnimation(clip, true, false);
}

}  // namespace Okv::Animation
