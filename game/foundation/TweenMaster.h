#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace Okv::Common {

// One-line tween shortcuts over engine objects, plus a few canned feedback effects. Each starts a
// tween and returns it, so the caller can add an ease, loops or callbacks. Shortcuts with
// `isUsingUnscaleTime` run in real time when it is set, all others in game time.
// - Time form (target, to, duration): from the current value to `to`.
// - Start form (target, start, to, duration): sets `start` first.
// - Velocity form: the duration is the distance to `to` (after any start value) over `velocity`;
//   a velocity that is not above zero logs an error and starts nothing (an empty handle).
class TweenMaster : public engine::ScriptableObject {
public:
    static constexpr const char* AssetName = "Tween master";

    // Loads the asset on first use (and the tween library with it); null when it is missing.
    static TweenMaster* Instance();
    static void Setup();

    // ---- images ----
    static engine::Tween TweenFillImageTime(engine::Image* image, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenFillImageTime(engine::Image* image, float start, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenFillImageVelocity(engine::Image* image, float to, float velocity, bool isUsingUnscaleTime = false);
    static engine::Tween TweenFillImageVelocity(engine::Image* image, float start, float to, float velocity, bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaImage(engine::Image* image, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaImage(engine::Image* image, float start, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenColorImage(engine::Image* image, engine::Color to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenColorImage(engine::Image* image, engine::Color start, engine::Color to, float duration, bool isUsingUnscaleTime = false);

    // ---- texts ----
    static engine::Tween TweenerColorText(engine::Text* text, engine::Color to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenerColorText(engine::Text* text, engine::Color start, engine::Color to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaText(engine::Text* text, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaText(engine::Text* text, float start, float to, float duration, bool isUsingUnscaleTime = false);
    // Types `st` into the text, linear, rich-text tags kept whole.
    static engine::Tween TweenRunTextTime(engine::Text* text, const std::string& st, float duration, bool isUsingUnscaleTime = false);
    // Lasts the letters of `st` times `secondPerLetter`.
    static engine::Tween TweenRunTextVelocity(engine::Text* text, const std::string& st, float secondPerLetter, bool isUsingUnscaleTime = false);

    // ---- canvas groups and sprites ----
    static engine::Tween TweenChangeAlphaCanvasGroup(engine::CanvasGroup* group, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaCanvasGroup(engine::CanvasGroup* group, float start, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaSpriteRend(engine::SpriteRenderer* sprite, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaSpriteRend(engine::SpriteRenderer* sprite, float start, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenColorSpriteRend(engine::SpriteRenderer* sprite, engine::Color start, engine::Color to, float duration, bool isUsingUnscaleTime = false);

    // ---- local scale ----
    static engine::Tween TweenScaleTime(engine::Transform* trans, engine::Vector3 to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenScaleTime(engine::Transform* trans, engine::Vector3 start, engine::Vector3 to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenScaleY(engine::Transform* trans, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenScaleY(engine::Transform* trans, float start, float to, float duration, bool isUsingUnscaleTime = false);
    // Uniform: the value in every axis.
    static engine::Tween TweenScale(engine::Transform* trans, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenScale(engine::Transform* trans, float start, float to, float duration, bool isUsingUnscaleTime = false);
    // Uniform, the distance measured on the x scale.
    static engine::Tween TweenScaleVelocity(engine::Transform* trans, float to, float velocity, bool isUsingUnscaleTime = false);
    static engine::Tween TweenScaleVelocity(engine::Transform* trans, float start, float to, float velocity, bool isUsingUnscaleTime = false);

    // ---- rectangle size ----
    static engine::Tween TweenSizeDelta(engine::RectTransform* rect, engine::Vector2 to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenSizeDelta(engine::RectTransform* rect, engine::Vector2 start, engine::Vector2 to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenSizeDeltaY(engine::RectTransform* rect, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenSizeDeltaY(engine::RectTransform* rect, float start, float to, float duration, bool isUsingUnscaleTime = false);

    // ---- position (world, or local with isLocal) ----
    static engine::Tween TweenMoveTime(engine::Transform* trans, engine::Vector3 to, float duration, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveTime(engine::Transform* trans, engine::Vector3 start, engine::Vector3 to, float duration, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocity(engine::Transform* trans, engine::Vector3 to, float velocity, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocity(engine::Transform* trans, engine::Vector3 start, engine::Vector3 to, float velocity, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocityX(engine::Transform* trans, float to, float velocity, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocityX(engine::Transform* trans, float start, float to, float velocity, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocityY(engine::Transform* trans, float to, float velocity, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocityY(engine::Transform* trans, float start, float to, float velocity, bool isLocal = false, bool isUsingUnscaleTime = false);

    // ---- jump: `numJump` hops of height `jumpPower` ending at `to` ----
    static engine::Sequence TweenJumpTime(engine::Transform* trans, engine::Vector3 to, float jumpPower, int numJump, float duration, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Sequence TweenJumpTime(engine::Transform* trans, engine::Vector3 start, engine::Vector3 to, float jumpPower, int numJump, float duration, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Sequence TweenJumpVelocity(engine::Transform* trans, engine::Vector3 to, float jumpPower, int numJump, float velocity, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Sequence TweenJumpVelocity(engine::Transform* trans, engine::Vector3 start, engine::Vector3 to, float jumpPower, int numJump, float velocity, bool isLocal = false, bool isUsingUnscaleTime = false);

    // ---- rotation (Euler angles) and shake ----
    static engine::Tween TweenRotate(engine::Transform* trans, engine::Vector3 to, float duration, engine::RotateMode mode = engine::RotateMode::Fast, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Tween TweenRotate(engine::Transform* trans, engine::Vector3 start, engine::Vector3 to, float duration, engine::RotateMode mode = engine::RotateMode::Fast, bool isLocal = false, bool isUsingUnscaleTime = false);
    static engine::Tween TweenShake(engine::Transform* trans, float duration, float strength = 1, int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true, bool isUsingUnscaleTime = false);

    // ---- anchored position ----
    static engine::Tween TweenMoveAnchorTime(engine::RectTransform* rect, engine::Vector2 to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorTime(engine::RectTransform* rect, engine::Vector2 start, engine::Vector2 to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocity(engine::RectTransform* rect, engine::Vector2 to, float velocity, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocity(engine::RectTransform* rect, engine::Vector2 start, engine::Vector2 to, float velocity, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorTimeX(engine::RectTransform* rect, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorTimeX(engine::RectTransform* rect, float start, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocityX(engine::RectTransform* rect, float to, float velocity, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocityX(engine::RectTransform* rect, float start, float to, float velocity, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorTimeY(engine::RectTransform* rect, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorTimeY(engine::RectTransform* rect, float start, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocityY(engine::RectTransform* rect, float to, float velocity, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocityY(engine::RectTransform* rect, float start, float to, float velocity, bool isUsingUnscaleTime = false);

    // ---- camera ----
    static engine::Tween TweenOrthoCameraSize(engine::Camera* camera, float to, float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenOrthoCameraSizeVelocity(engine::Camera* camera, float to, float velocity, bool isUsingUnscaleTime = false);

    // ---- others ----
    static engine::Tween TweenDelay(float delayTime, engine::Action callback, bool isUsingUnscaleTime = false);
    static engine::Tween TweenFloatTime(float from, float to, float duration, engine::Delegate<void(float)> onUpdate);
    static engine::Tween TweenFloatVelocity(float from, float to, float velocity, engine::Delegate<void(float)> onUpdate);
    static float TweenEasedValue(float from, float to, float lifetimePercentage, engine::Ease ease);
    static float TweenEasedValue(float from, float to, float lifetimePercentage, const engine::AnimationCurve& curve);
    // Stops a live tween where it stands, without completing it.
    static void KillTween(const engine::TweenHandle& tween);
    static void KillAllTween();

    // ---- canned effects (game time) ----
    static engine::Tween ScaleToShow(engine::Transform* obj);
    static engine::Tween ScaleToHide(engine::Transform* obj);
    static engine::Sequence ShakeFail(engine::Transform* trans);
    static engine::Sequence ScaleConfirm(engine::Transform* trans, engine::Action onComplete);
    static engine::Sequence JumpTo(engine::Transform* trans, engine::Vector3 to);
    static engine::Sequence FallToGroundAnim(engine::Transform* trans);

private:
    static inline engine::Ref<TweenMaster> instance;
};

}  // namespace Okv::Common
