#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/fx/Animation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/AnimationSkeletonController.h"
#include "game/presentation/FocusController.h"
#include "game/presentation/PointerAnimName.h"
#include "game/presentation/TutorialSettings.h"

namespace Okv::Tutorial {

enum class Gesture { Hold = 0, Click = 1, PointAt = 2, Spin = 3, SpinFlat = 4 };

// The tutorial hand. A hint never shows at once: it waits until the player has not touched the
// screen for the first no-touch time (then the later one), in real time so a paused game still
// hints; a touch hides it and the wait begins again, until a caller stops it. It lives on the
// "Tutorial Canvas" under the persistent root and also hosts the spotlight.
class TutorialManager : public engine::Behaviour {
public:
    static TutorialManager& Instance();
    static bool HasInstance() { return static_cast<bool>(instance); }
    static inline engine::Event<> OnUserNoReact;  // not raised

    engine::Ref<TutorialSettings> setting;
    TutorialSettings* Setting() const { return setting.get(); }

    engine::Ref<engine::RectTransform> pointerTrans;  // the hand; child 0 is its graphic
    engine::Ref<engine::Transform> parTrans;          // parent of the hand's particles
    std::vector<engine::Ref<engine::ParticleSystem>> pars;
    engine::Ref<Okv::Animation::AnimationSkeletonController> pointerAnim;
    engine::Ref<PointerAnimName> animName;
    engine::Ref<engine::RectTransform> spinArrowTrans;
    engine::Ref<engine::Animation> spinAnimation;     // clips "SpinArrow" and "SpinArrowFlat"
    std::vector<engine::Ref<engine::Image>> arrowImage;
    engine::Ref<FocusController> focusController;
    bool isFirstTime = false;
    engine::RoutineHandle waitUserNoReactRoutine;

    // Each sets the first-time flag and starts its hint's loop. `isRight` false mirrors the hand.
    void StartPointer(engine::Vector3 pos, Gesture gesture, bool isRight);
    void StartPointer(engine::Transform* transform, Gesture gesture, bool isRight);
    void StartPointer(engine::Vector3 startPos, engine::Vector3 endPos, Gesture gesture, bool isRight,
                      engine::LoopType loopType);
    void StartPointer(engine::Transform* startTrans, engine::Transform* endTrans, Gesture gesture, bool isRight);
    // The loops themselves; the wait uses whatever the first-time flag holds. A hint still shown
    // from an earlier start ends at once, so one loop drives the hand.
    void StartPointerLoop(engine::Vector3 pos, Gesture gesture, bool isRight);
    void StartPointerLoop(engine::Transform* transform, Gesture gesture, bool isRight);
    void StartPointerLoop(engine::Vector3 startPos, engine::Vector3 endPos, Gesture gesture, bool isRight,
                          engine::LoopType loopType);
    void StartPointerLoop(engine::Transform* startTrans, engine::Transform* endTrans, Gesture gesture, bool isRight);

    // At the end of this frame: every routine of the manager stops, so hints asked for earlier in
    // the frame go too; the hand, its particles and the spin arrow hide.
    void Stop();
    // At once: the hand's clip, tweens and particles stop; hand and spin arrow hide.
    void StopPointer();
    void WaitUserNoReact(engine::Action onNoReact);
    void SetupPointer(engine::Vector3 position, Gesture gesture, bool isRight);
    void PlayParticles(bool b);
    void MovePointerRestart(engine::Vector3 startPos, engine::Vector3 endPos, engine::Action onStepStart,
                            engine::Action onStepComplete);
    void MovePointerYoyo(engine::Vector3 startPos, engine::Vector3 endPos);
    void MovePointer(engine::Transform* startTrans, engine::Transform* endTrans, engine::Action onStepStart,
                     engine::Action onStepComplete);
    // Whether a touch began this frame (the mouse counts as finger 0).
    static bool CheckUserClick();
    void StartFocus(engine::RectTransform* target, FocusType focusType, bool hasAnim, engine::Action onComplete = {});
    void StopFocus(bool hasAnim, engine::Action onComplete = {});
    void AttachCamera();
    void Preload() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Hint {
        enum class Kind { Point, Follow, Path, PathTrans } kind = Kind::Point;
        engine::Vector3 pos, endPos;
        engine::Ref<engine::Transform> target, endTarget;
        Gesture gesture = Gesture::Click;
        bool isRight = true;
        engine::LoopType loopType = engine::LoopType::Restart;
    };
    static void Setup();
    void Configure();
    void LoopHint(const Hint& hint);
    void ShowHint(const Hint& hint);
    void EndShownHint();
    void StopNow();
    void OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) { AttachCamera(); }
    engine::Routine IEWaitUserNoReact(engine::Action onNoReact);
    engine::Routine IEWaitUserClick(engine::Action onClick);
    engine::Routine Follow(engine::Ref<engine::Transform> target);
    engine::Transform* Hand() const;

    engine::RoutineHandle waitUserClick_;
    engine::RoutineHandle follow_;
    bool hintShown_ = false;
    static inline engine::Ref<TutorialManager> instance;
};

}  // namespace Okv::Tutorial
