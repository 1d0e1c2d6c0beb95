#include "game/presentation/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/foundation/DDOL.h"
#include "game/foundation/DelayCallMaster.h"
#include "game/foundation/LoadSource.h"
#include "game/foundation/TweenMaster.h"

namespace Okv::Tutorial {

using engine::Action;
using engine::Transform;
using engine::Vector3;
using Okv::Common::TweenMaster;

namespace {
constexpr const char* kTemplate = "Tutorial Canvas";
}  // namespace

void TutorialSettings::Preload() { TutorialManager::Instance(); }

// ---- set-up ----

TutorialManager& TutorialManager::Instance() {
    if (!instance) Setup();
    return *instance;
}

void TutorialManager::Setup() {
    if (instance) return;
    auto& root = Okv::Common::DDOL::Instance();
    TutorialManager* manager = nullptr;
    if (auto* prefab = Okv::Common::LoadSource::LoadObject<engine::Prefab>(kTemplate)) {
        auto& go = engine::Instantiate(*prefab, &root.transform());
        manager = go.GetComponent<TutorialManager>();
    }
    if (!manager) {
        // Callers go on without a hand rather than fail.
        engine::Log::Error("The template \"Tutorial Canvas\" has no TutorialManager; tutorial hints will not show.");
        auto& bare = engine::GameObject::Create<engine::RectTransform>(kTemplate, &root.transform());
        manager = &bare.AddComponent<TutorialManager>();
    }
    instance = manager;
    manager->Configure();
}

void TutorialManager::Configure() {
    setting = Okv::Common::LoadSource::LoadObject<TutorialSettings>(TutorialSettings::AssetName);
    if (!setting) setting = &engine::Resources::CreateInstance<TutorialSettings>();
    if (pointerAnim) pointerAnim->InitValue();

    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->referenceResolution = setting->referenceResolution;
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->worldCamera = engine::Camera::main();
        if (!setting->sortingLayer.empty()) canvas->sortingLayerName(setting->sortingLayer);
        canvas->sortingOrder = setting->orderInLayer;
        canvas->planeDistance = static_cast<float>(setting->planeDis);
        // Hints are placed in world space under this canvas: it must stand in front of its camera first.
        canvas->UpdateRootPlacement();
    }

    pars.clear();
    if (parTrans) {
        for (auto* ps : parTrans->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            pars.emplace_back(ps);
            if (auto* r = ps->GetComponent<engine::ParticleSystemRenderer>()) {
                if (!setting->sortingLayer.empty()) r->sortingLayerName(setting->sortingLayer);
                r->sortingOrder = setting->orderInLayer + 1;
            }
        }
    }
    if (pointerTrans && pointerTrans->childCount() > 0) {
        float s = setting->pointerScale;
        pointerTrans->GetChild(0)->localScale({s, s, s});
    }
    if (pointerTrans) pointerTrans->gameObject().SetActive(false);
    if (spinArrowTrans) spinArrowTrans->gameObject().SetActive(false);
    if (setting->spinArrowSprite)
        for (auto& image : arrowImage)
            if (image) image->sprite = setting->spinArrowSprite;
    if (focusController) focusController->gameObject().SetActive(false);
}

void TutorialManager::Awake() {
    engine::SceneManager::sceneLoaded.Add(engine::Delegate(this, &TutorialManager::OnSceneLoaded));
}

void TutorialManager::Start() { AttachCamera(); }

void TutorialManager::OnDestroy() {
    engine::SceneManager::sceneLoaded.Remove(engine::Delegate(this, &TutorialManager::OnSceneLoaded));
}

void TutorialManager::AttachCamera() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->worldCamera = main;
        canvas->UpdateRootPlacement();
    }
}

Transform* TutorialManager::Hand() const { return pointerTrans.get(); }

// ---- starting hints ----

void TutorialManager::StartPointer(Vector3 pos, Gesture gesture, bool isRight) {
    isFirstTime = true;
    StartPointerLoop(pos, gesture, isRight);
}

void TutorialManager::StartPointer(Transform* target, Gesture gesture, bool isRight) {
    isFirstTime = true;
    StartPointerLoop(target, gesture, isRight);
}

void TutorialManager::StartPointer(Vector3 startPos, Vector3 endPos, Gesture gesture, bool isRight,
                                   engine::LoopType loopType) {
    isFirstTime = true;
    StartPointerLoop(startPos, endPos, gesture, isRight, loopType);
}

void TutorialManager::StartPointer(Transform* startTrans, Transform* endTrans, Gesture gesture, bool isRight) {
    isFirstTime = true;
    StartPointerLoop(startTrans, endTrans, gesture, isRight);
}

void TutorialManager::StartPointerLoop(Vector3 pos, Gesture gesture, bool isRight) {
    Hint h;
    h.kind = Hint::Kind::Point;
    h.pos = pos;
    h.gesture = gesture;
    h.isRight = isRight;
    LoopHint(h);
}

void TutorialManager::StartPointerLoop(Transform* target, Gesture gesture, bool isRight) {
    if (engine::IsNull(target)) {
        engine::Log::Error("TutorialManager.StartPointerLoop has no target to follow.");
        return;
    }
    Hint h;
    h.kind = Hint::Kind::Follow;
    h.target = target;
    h.gesture = gesture;
    h.isRight = isRight;
    LoopHint(h);
}

void TutorialManager::StartPointerLoop(Vector3 startPos, Vector3 endPos, Gesture gesture, bool isRight,
                                       engine::LoopType loopType) {
    Hint h;
    h.kind = Hint::Kind::Path;
    h.pos = startPos;
    h.endPos = endPos;
    h.gesture = gesture;
    h.isRight = isRight;
    h.loopType = loopType;
    LoopHint(h);
}

void TutorialManager::StartPointerLoop(Transform* startTrans, Transform* endTrans, Gesture gesture, bool isRight) {
    if (engine::IsNull(startTrans) || engine::IsNull(endTrans)) {
        engine::Log::Error("TutorialManager.StartPointerLoop needs both ends of the path.");
        return;
    }
    Hint h;
    h.kind = Hint::Kind::PathTrans;
    h.target = startTrans;
    h.endTarget = endTrans;
    h.gesture = gesture;
    h.isRight = isRight;
    LoopHint(h);
}

// A hint left on screen by an earlier start would go on with its own touch wait beside the new
// loop, and the hand would jump between the two; it ends here instead.
void TutorialManager::EndShownHint() {
    StopCoroutine(waitUserClick_);
    StopCoroutine(follow_);
    if (hintShown_) StopPointer();
}

void TutorialManager::LoopHint(const Hint& hint) {
    EndShownHint();
    WaitUserNoReact(Action(this, [this, hint] {
        ShowHint(hint);
        waitUserClick_ = StartCoroutine(IEWaitUserClick(Action(this, [this, hint] {
            if (hint.kind == Hint::Kind::Follow) StopCoroutine(follow_);
            StopPointer();
            LoopHint(hint);
        })));
    }));
}

void TutorialManager::ShowHint(const Hint& hint) {
    hintShown_ = true;
    switch (hint.kind) {
        case Hint::Kind::Point:
            SetupPointer(hint.pos, hint.gesture, hint.isRight);
            if (pointerTrans) pointerTrans->position(hint.pos);
            break;
        case Hint::Kind::Follow: {
            if (!hint.target) break;
            SetupPointer(hint.target->position(), hint.gesture, hint.isRight);
            PlayParticles(true);
            follow_ = StartCoroutine(Follow(hint.target));
            break;
        }
        case Hint::Kind::Path:
            SetupPointer(transform().position(), hint.gesture, hint.isRight);
            if (hint.loopType == engine::LoopType::Yoyo) {
                MovePointerYoyo(hint.pos, hint.endPos);
                PlayParticles(true);
            } else if (hint.loopType == engine::LoopType::Restart) {
                MovePointerRestart(hint.pos, hint.endPos, Action(this, [this] { PlayParticles(true); }),
                                   Action(this, [this] { PlayParticles(false); }));
            }
            break;
        case Hint::Kind::PathTrans:
            SetupPointer(transform().position(), hint.gesture, hint.isRight);
            MovePointer(hint.target, hint.endTarget, Action(this, [this] { PlayParticles(true); }),
                        Action(this, [this] { PlayParticles(false); }));
            break;
    }
}

engine::Routine TutorialManager::Follow(engine::Ref<Transform> target) {
    while (target && pointerTrans) {
        pointerTrans->position(target->position());
        co_await engine::NextFrame{};
    }
}

// ---- waits ----

void TutorialManager::WaitUserNoReact(Action onNoReact) {
    StopCoroutine(waitUserNoReactRoutine);
    waitUserNoReactRoutine = StartCoroutine(IEWaitUserNoReact(std::move(onNoReact)));
}

// Counts real time, so a paused game still shows its hint. A touch starts the wait anew.
engine::Routine TutorialManager::IEWaitUserNoReact(Action onNoReact) {
    float timer = 0;
    float wait = isFirstTime ? setting->delayStartTime : setting->noReactTime;
    while (true) {
        if (CheckUserClick()) {
            co_await engine::WaitForEndOfFrame{};
            timer = 0;
            wait = isFirstTime ? setting->delayStartTime : setting->noReactTime;
            co_await engine::NextFrame{};
            continue;
        }
        timer += engine::Time::unscaledDeltaTime();
        if (timer > wait) {
            isFirstTime = false;
            onNoReact.SafeInvoke();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine TutorialManager::IEWaitUserClick(Action onClick) {
    while (!CheckUserClick()) co_await engine::NextFrame{};
    onClick.SafeInvoke();
}

bool TutorialManager::CheckUserClick() {
    for (const auto& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began) return true;
    return false;
}

// ---- stopping ----

void TutorialManager::Stop() {
    StartCoroutine(Okv::Common::DelayCallMaster::WaitForEndOfFrame(Action(this, &TutorialManager::StopNow)));
}

void TutorialManager::StopNow() {
    StopAllCoroutines();
    // The hint's particles and spin arrow go with the hand: left alone they would stay on
    // screen after the hint is over.
    StopPointer();
    if (Transform* hand = Hand()) engine::Tweens::Kill(hand);
    if (pointerAnim) engine::Tweens::Kill(pointerAnim.get());
}

void TutorialManager::StopPointer() {
    hintShown_ = false;
    if (pointerAnim) pointerAnim->StopCurrentAnimation();
    if (Transform* hand = Hand()) engine::Tweens::Kill(hand);
    PlayParticles(false);
    if (pointerTrans) pointerTrans->gameObject().SetActive(false);
    if (spinAnimation) spinAnimation->Stop();
    if (spinArrowTrans) spinArrowTrans->gameObject().SetActive(false);
}

// ---- showing ----

void TutorialManager::SetupPointer(Vector3 position, Gesture gesture, bool isRight) {
    Transform* shown = nullptr;
    switch (gesture) {
        case Gesture::Hold:
        case Gesture::Click:
        case Gesture::PointAt:
            if (pointerTrans) {
                // Shown before its clip plays: the clip's timers run on the hand.
                pointerTrans->gameObject().SetActive(true);
                shown = pointerTrans.get();
            }
            break;
        case Gesture::Spin:
        case Gesture::SpinFlat:
            if (spinArrowTrans) {
                spinArrowTrans->gameObject().SetActive(true);
                spinArrowTrans->position(position);
                shown = spinArrowTrans.get();
            }
            break;
        default: return;
    }
    if (shown) shown->localScale(isRight ? Vector3{1, 1, 1} : Vector3{-1, 1, 1});
    switch (gesture) {
        case Gesture::Hold:
            if (pointerAnim && animName) pointerAnim->PlayAnimation(animName->Hold(), false, false);
            break;
        case Gesture::Click:
            if (pointerAnim && animName) pointerAnim->PlayAnimation(animName->Click(), true, false);
            break;
        case Gesture::PointAt:
            if (pointerAnim && animName) pointerAnim->PlayAnimation(animName->Idle(), false, false);
            break;
        case Gesture::Spin:
            if (spinAnimation) spinAnimation->Play("SpinArrow");
            break;
        case Gesture::SpinFlat:
            if (spinAnimation) spinAnimation->Play("SpinArrowFlat");
            break;
    }
}

void TutorialManager::PlayParticles(bool b) {
    for (auto& ps : pars) {
        if (!ps) continue;
        if (b) ps->Play();
        else ps->Stop();
    }
}

// ---- path motions (game time, linear, each pass distance / pointerVelocity) ----

void TutorialManager::MovePointerRestart(Vector3 startPos, Vector3 endPos, Action onStepStart, Action onStepComplete) {
    Transform* hand = Hand();
    if (!hand) return;
    hand->position(startPos);
    if (onStepStart) onStepStart.SafeInvoke();
    TweenMaster::TweenMoveVelocity(hand, endPos, setting->pointerVelocity)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, [this, startPos, endPos, onStepStart, onStepComplete] {
            if (onStepComplete) onStepComplete.SafeInvoke();
            MovePointerRestart(startPos, endPos, onStepStart, onStepComplete);
        });
}

void TutorialManager::MovePointerYoyo(Vector3 startPos, Vector3 endPos) {
    Transform* hand = Hand();
    if (!hand) return;
    hand->position(startPos);
    TweenMaster::TweenMoveVelocity(hand, endPos, setting->pointerVelocity)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialManager::MovePointer(Transform* startTrans, Transform* endTrans, Action onStepStart, Action onStepComplete) {
    Transform* hand = Hand();
    // A pass needs both ends; once either is gone the hand stays where it is.
    if (!hand || engine::IsNull(startTrans) || engine::IsNull(endTrans)) return;
    hand->position(startTrans->position());
    if (onStepStart) onStepStart.SafeInvoke();
    engine::Ref<Transform> from = startTrans, to = endTrans;
    TweenMaster::TweenMoveVelocity(hand, endTrans->position(), setting->pointerVelocity)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, [this, from, to, onStepStart, onStepComplete] {
            if (onStepComplete) onStepComplete.SafeInvoke();
            MovePointer(from.get(), to.get(), onStepStart, onStepComplete);
        });
}

// ---- spotlight ----

void TutorialManager::StartFocus(engine::RectTransform* target, FocusType focusType, bool hasAnim, Action onComplete) {
    Stop();
    if (!focusController) {
        engine::Log::Error("TutorialManager.StartFocus: the tutorial has no spotlight.");
        return;
    }
    focusController->gameObject().SetActive(true);
    focusController->Execute(target, setting->focusAlpha, focusType, hasAnim, std::move(onComplete),
                             static_cast<float>(setting->focusExpand));
}

void TutorialManager::StopFocus(bool hasAnim, Action onComplete) {
    if (!focusController) {
        if (onComplete) onComplete.SafeInvoke();
        return;
    }
    focusController->UnFocus(hasAnim, Action(this, [this, onComplete] {
        if (focusController) focusController->gameObject().SetActive(false);
        if (onComplete) onComplete.SafeInvoke();
    }));
}

}  // namespace Okv::Tutorial
