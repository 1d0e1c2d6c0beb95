#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/fx/SkeletonAnimation.h"
#include "engine/fx/SkeletonGraphic.h"
#include "engine/input/Input.h"

namespace Okv::Animation {

// A clip of the skeleton data and the times of its events, seconds from its start, ascending.
struct SkeletonClip {
    std::string animName;
    std::vector<float> eventTime;
};

// A skin by name; nothing uses it.
struct SkinAnim {
    std::string skinName;
};

// One skeletal animation, drawn in the world or on a canvas, behind a small interface: play a
// clip once or looping with timed events and one end callback, pause, change skin and sorting.
// The timers count game time on `timerHost`; when that object is switched off they stop without
// a callback.
class AnimationSkeletonController : public engine::Behaviour {
public:
    engine::Event<std::string> OnStartAnim;
    engine::Event<std::string, int> OnEvent;
    // Once per clip: false when a clip that does not loop ran its length, true when stopped or replaced.
    engine::Event<std::string, bool> OnEndAnim;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    bool isPause = false;
    bool loop = false;
    engine::RoutineHandle eventAnimRoutine;
    engine::RoutineHandle endAnimRoutine;
    std::string currentAnim;
    float timeScaleDefault = 1;
    engine::Ref<engine::Behaviour> timerHost;
    bool isInit = false;

    // The runtime's objects of the renderer found by InitValue; null before it or without one.
    engine::AnimationState* AnimationState() const;
    engine::Skeleton* Skeleton() const;

    // Once only: finds the renderer (world first, then UI) and makes it build its skeleton now,
    // since the object may not have woken yet; every clip start then resets the setup pose.
    void InitValue(engine::Behaviour* timerHost = nullptr);
    // Plays `clip` on track 0. An unknown clip leaves the wrapper idle: no notice, no timers.
    void PlayAnimation(const SkeletonClip& clip, bool isLoop, bool hasEvent, engine::Action onComplete = {});
    // Ends the current clip's timers and reports it cut off; the clip itself stays on the state.
    void StopCurrentAnimation();
    // Pausing stops the state's clock (and the timers), not the renderer's.
    void PauseAnim(bool pause);
    void SetSkin(const std::string& skin);
    // Sorting of the world renderer; the UI renderer sorts with its canvas and refuses it.
    void SetAnimOrder(const std::string& layerName, int sortingOrder);
    void SetAnimOrder(const std::string& layerName);

protected:
    void OnDestroy() override;

private:
    engine::SkeletonRendererBase* Renderer() const;
    void OnStateStart(engine::TrackEntry* entry);
    void StopTimers();
    static engine::Routine EventTimer(engine::Ref<AnimationSkeletonController> self, std::vector<float> times,
                                      std::string name);
    static engine::Routine EndTimer(engine::Ref<AnimationSkeletonController> self, float length, std::string name,
                                    engine::Action onComplete);
};

// A development aid: plays its clip, looping, whenever its key goes down.
class TestAnim : public engine::Behaviour {
public:
    engine::Ref<AnimationSkeletonController> anim;
    SkeletonClip clip;
    engine::KeyCode key = engine::KeyCode::Space;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Okv::Animation
