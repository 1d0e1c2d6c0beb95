#include "game/foundation/TweenMaster.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/LoadSource.h"

namespace Okv::Common {

using engine::Color;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// A shortcut on a missing target starts nothing.
bool Refuse(const engine::Object* target, const char* shortcut) {
    if (!engine::IsNull(target)) return false;
    engine::Log::ErrorF("TweenMaster.{} has no target.", shortcut);
    return true;
}

Tween OnClock(Tween t, bool isUsingUnscaleTime) {
    t.SetUpdate(isUsingUnscaleTime);
    return t;
}

// Seconds for `distance` at `velocity`; negative (with the library's error) when the velocity is
// not above zero.
float VelocityDuration(float distance, float velocity) { return Tweens::DurationForSpeed(distance, velocity); }

int LetterCount(const std::string& st) {
    int n = 0;
    for (unsigned char c : st)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Vector3 Position(engine::Transform* trans, bool isLocal) { return isLocal ? trans->localPosition() : trans->position(); }
void Place(engine::Transform* trans, Vector3 p, bool isLocal) {
    if (isLocal) trans->localPosition(p);
    else trans->position(p);
}

// A canned sequence moves one transform: it is that transform's and dies with it (its callbacks
// never run and a wait on it ends), as a single tween of the transform would.
Sequence OnOneTransform(engine::Transform* trans) {
    Sequence s = Tweens::Sequence();
    s.SetTarget(trans).SetLink(trans);
    return s;
}

}  // namespace

// ---- set-up ----

TweenMaster* TweenMaster::Instance() {
    if (!instance) Setup();
    return instance.get();
}

void TweenMaster::Setup() {
    instance = LoadSource::LoadObject<TweenMaster>(AssetName);
    if (!instance)
        engine::Log::ErrorF("The TweenMaster asset is missing: create it among the built-in resources as '{}'.", AssetName);
    Tweens::Init();
    Tweens::SetCapacity(500, 50);
}

// ---- images ----

Tween TweenMaster::TweenFillImageTime(engine::Image* image, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(image, "TweenFillImageTime")) return {};
    return OnClock(Tweens::FillAmount(image, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenFillImageTime(engine::Image* image, float start, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(image, "TweenFillImageTime")) return {};
    image->fillAmount = start;
    return OnClock(Tweens::FillAmount(image, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenFillImageVelocity(engine::Image* image, float to, float velocity, bool isUsingUnscaleTime) {
    if (Refuse(image, "TweenFillImageVelocity")) return {};
    float d = VelocityDuration(std::fabs(image->fillAmount - to), velocity);
    return d < 0 ? Tween{} : OnClock(Tweens::FillAmount(image, to, d), isUsingUnscaleTime);
}
Tween TweenMaster::TweenFillImageVelocity(engine::Image* image, float start, float to, float velocity, bool isUsingUnscaleTime) {
    if (Refuse(image, "TweenFillImageVelocity")) return {};
    image->fillAmount = start;
    return TweenFillImageVelocity(image, to, velocity, isUsingUnscaleTime);
}
Tween TweenMaster::TweenChangeAlphaImage(engine::Image* image, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(image, "TweenChangeAlphaImage")) return {};
    return OnClock(Tweens::Fade(image, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenChangeAlphaImage(engine::Image* image, float start, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(image, "TweenChangeAlphaImage")) return {};
    image->color.a = start;
    return OnClock(Tweens::Fade(image, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenColorImage(engine::Image* image, Color to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(image, "TweenColorImage")) return {};
    return OnClock(Tweens::ColorTo(image, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenColorImage(engine::Image* image, Color start, Color to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(image, "TweenColorImage")) return {};
    image->color = start;
    return OnClock(Tweens::ColorTo(image, to, duration), isUsingUnscaleTime);
}

// ---- texts ----

Tween TweenMaster::TweenerColorText(engine::Text* text, Color to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(text, "TweenerColorText")) return {};
    return OnClock(Tweens::ColorTo(text, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenerColorText(engine::Text* text, Color start, Color to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(text, "TweenerColorText")) return {};
    text->color = start;
    return OnClock(Tweens::ColorTo(text, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenChangeAlphaText(engine::Text* text, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(text, "TweenChangeAlphaText")) return {};
    return OnClock(Tweens::Fade(text, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenChangeAlphaText(engine::Text* text, float start, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(text, "TweenChangeAlphaText")) return {};
    text->color.a = start;
    return OnClock(Tweens::Fade(text, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenRunTextTime(engine::Text* text, const std::string& st, float duration, bool isUsingUnscaleTime) {
    if (Refuse(text, "TweenRunTextTime")) return {};
    // Tags stay whole whatever the text's own rich-text setting, so not the label shortcut.
    engine::Delegate<void(const std::string&)> set(text, [text](const std::string& s) { text->text = s; });
    Tween t = Tweens::Typewriter(text, set, st, duration);
    t.SetEase(engine::Ease::Linear);
    return OnClock(t, isUsingUnscaleTime);
}
Tween TweenMaster::TweenRunTextVelocity(engine::Text* text, const std::string& st, float secondPerLetter, bool isUsingUnscaleTime) {
    return TweenRunTextTime(text, st, static_cast<float>(LetterCount(st)) * secondPerLetter, isUsingUnscaleTime);
}

// ---- canvas groups and sprites ----

Tween TweenMaster::TweenChangeAlphaCanvasGroup(engine::CanvasGroup* group, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(group, "TweenChangeAlphaCanvasGroup")) return {};
    return OnClock(Tweens::Fade(group, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenChangeAlphaCanvasGroup(engine::CanvasGroup* group, float start, float to, float duration,
                                               bool isUsingUnscaleTime) {
    if (Refuse(group, "TweenChangeAlphaCanvasGroup")) return {};
    group->alpha = start;
    return OnClock(Tweens::Fade(group, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenChangeAlphaSpriteRend(engine::SpriteRenderer* sprite, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(sprite, "TweenChangeAlphaSpriteRend")) return {};
    return OnClock(Tweens::Fade(sprite, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenChangeAlphaSpriteRend(engine::SpriteRenderer* sprite, float start, float to, float duration,
                                              bool isUsingUnscaleTime) {
    if (Refuse(sprite, "TweenChangeAlphaSpriteRend")) return {};
    sprite->color.a = start;
    return OnClock(Tweens::Fade(sprite, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenColorSpriteRend(engine::SpriteRenderer* sprite, Color start, Color to, float duration,
                                        bool isUsingUnscaleTime) {
    if (Refuse(sprite, "TweenColorSpriteRend")) return {};
    sprite->color = start;
    return OnClock(Tweens::ColorTo(sprite, to, duration), isUsingUnscaleTime);
}

// ---- local scale ----

Tween TweenMaster::TweenScaleTime(engine::Transform* trans, Vector3 to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenScaleTime")) return {};
    return OnClock(Tweens::Scale(trans, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenScaleTime(engine::Transform* trans, Vector3 start, Vector3 to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenScaleTime")) return {};
    trans->localScale(start);
    return OnClock(Tweens::Scale(trans, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenScaleY(engine::Transform* trans, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenScaleY")) return {};
    return OnClock(Tweens::ScaleY(trans, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenScaleY(engine::Transform* trans, float start, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenScaleY")) return {};
    Vector3 s = trans->localScale();
    trans->localScale({s.x, start, s.z});
    return OnClock(Tweens::ScaleY(trans, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenScale(engine::Transform* trans, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenScale")) return {};
    return OnClock(Tweens::Scale(trans, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenScale(engine::Transform* trans, float start, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenScale")) return {};
    trans->localScale(Vector3::one() * start);
    return OnClock(Tweens::Scale(trans, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenScaleVelocity(engine::Transform* trans, float to, float velocity, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenScaleVelocity")) return {};
    float d = VelocityDuration(std::fabs(trans->localScale().x - to), velocity);
    return d < 0 ? Tween{} : OnClock(Tweens::Scale(trans, to, d), isUsingUnscaleTime);
}
Tween TweenMaster::TweenScaleVelocity(engine::Transform* trans, float start, float to, float velocity, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenScaleVelocity")) return {};
    trans->localScale(Vector3::one() * start);
    return TweenScaleVelocity(trans, to, velocity, isUsingUnscaleTime);
}

// ---- rectangle size ----

Tween TweenMaster::TweenSizeDelta(engine::RectTransform* rect, Vector2 to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenSizeDelta")) return {};
    return OnClock(Tweens::SizeDelta(rect, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenSizeDelta(engine::RectTransform* rect, Vector2 start, Vector2 to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenSizeDelta")) return {};
    rect->sizeDelta(start);
    return OnClock(Tweens::SizeDelta(rect, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenSizeDeltaY(engine::RectTransform* rect, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenSizeDeltaY")) return {};
    return OnClock(Tweens::SizeDeltaY(rect, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenSizeDeltaY(engine::RectTransform* rect, float start, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenSizeDeltaY")) return {};
    rect->sizeDelta({rect->sizeDelta().x, start});
    return OnClock(Tweens::SizeDeltaY(rect, to, duration), isUsingUnscaleTime);
}

// ---- position ----

Tween TweenMaster::TweenMoveTime(engine::Transform* trans, Vector3 to, float duration, bool isLocal, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenMoveTime")) return {};
    return OnClock(isLocal ? Tweens::LocalMove(trans, to, duration) : Tweens::Move(trans, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveTime(engine::Transform* trans, Vector3 start, Vector3 to, float duration, bool isLocal,
                                 bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenMoveTime")) return {};
    Place(trans, start, isLocal);
    return OnClock(isLocal ? Tweens::LocalMove(trans, to, duration) : Tweens::Move(trans, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveVelocity(engine::Transform* trans, Vector3 to, float velocity, bool isLocal, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenMoveVelocity")) return {};
    float d = VelocityDuration(Vector3::Distance(Position(trans, isLocal), to), velocity);
    if (d < 0) return {};
    return OnClock(isLocal ? Tweens::LocalMove(trans, to, d) : Tweens::Move(trans, to, d), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveVelocity(engine::Transform* trans, Vector3 start, Vector3 to, float velocity, bool isLocal,
                                     bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenMoveVelocity")) return {};
    Place(trans, start, isLocal);
    return TweenMoveVelocity(trans, to, velocity, isLocal, isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveVelocityX(engine::Transform* trans, float to, float velocity, bool isLocal, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenMoveVelocityX")) return {};
    float d = VelocityDuration(std::fabs(Position(trans, isLocal).x - to), velocity);
    if (d < 0) return {};
    return OnClock(isLocal ? Tweens::LocalMoveX(trans, to, d) : Tweens::MoveX(trans, to, d), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveVelocityX(engine::Transform* trans, float start, float to, float velocity, bool isLocal,
                                      bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenMoveVelocityX")) return {};
    Vector3 p = Position(trans, isLocal);
    Place(trans, {start, p.y, p.z}, isLocal);
    return TweenMoveVelocityX(trans, to, velocity, isLocal, isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveVelocityY(engine::Transform* trans, float to, float velocity, bool isLocal, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenMoveVelocityY")) return {};
    float d = VelocityDuration(std::fabs(Position(trans, isLocal).y - to), velocity);
    if (d < 0) return {};
    return OnClock(isLocal ? Tweens::LocalMoveY(trans, to, d) : Tweens::MoveY(trans, to, d), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveVelocityY(engine::Transform* trans, float start, float to, float velocity, bool isLocal,
                                      bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenMoveVelocityY")) return {};
    Vector3 p = Position(trans, isLocal);
    Place(trans, {p.x, start, p.z}, isLocal);
    return TweenMoveVelocityY(trans, to, velocity, isLocal, isUsingUnscaleTime);
}

// ---- jump ----

Sequence TweenMaster::TweenJumpTime(engine::Transform* trans, Vector3 to, float jumpPower, int numJump, float duration,
                                    bool isLocal, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenJumpTime")) return {};
    Sequence s = isLocal ? Tweens::LocalJump(trans, to, jumpPower, numJump, duration)
                         : Tweens::Jump(trans, to, jumpPower, numJump, duration);
    s.SetUpdate(isUsingUnscaleTime);
    return s;
}
Sequence TweenMaster::TweenJumpTime(engine::Transform* trans, Vector3 start, Vector3 to, float jumpPower, int numJump,
                                    float duration, bool isLocal, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenJumpTime")) return {};
    Place(trans, start, isLocal);
    return TweenJumpTime(trans, to, jumpPower, numJump, duration, isLocal, isUsingUnscaleTime);
}
Sequence TweenMaster::TweenJumpVelocity(engine::Transform* trans, Vector3 to, float jumpPower, int numJump, float velocity,
                                        bool isLocal, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenJumpVelocity")) return {};
    float d = VelocityDuration(Vector3::Distance(Position(trans, isLocal), to), velocity);
    return d < 0 ? Sequence{} : TweenJumpTime(trans, to, jumpPower, numJump, d, isLocal, isUsingUnscaleTime);
}
Sequence TweenMaster::TweenJumpVelocity(engine::Transform* trans, Vector3 start, Vector3 to, float jumpPower, int numJump,
                                        float velocity, bool isLocal, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenJumpVelocity")) return {};
    Place(trans, start, isLocal);
    return TweenJumpVelocity(trans, to, jumpPower, numJump, velocity, isLocal, isUsingUnscaleTime);
}

// ---- rotation and shake ----

Tween TweenMaster::TweenRotate(engine::Transform* trans, Vector3 to, float duration, engine::RotateMode mode, bool isLocal,
                               bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenRotate")) return {};
    return OnClock(isLocal ? Tweens::LocalRotate(trans, to, duration, mode) : Tweens::Rotate(trans, to, duration, mode),
                   isUsingUnscaleTime);
}
Tween TweenMaster::TweenRotate(engine::Transform* trans, Vector3 start, Vector3 to, float duration, engine::RotateMode mode,
                               bool isLocal, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenRotate")) return {};
    if (isLocal) trans->localEulerAngles(start);
    else trans->eulerAngles(start);
    return OnClock(isLocal ? Tweens::LocalRotate(trans, to, duration, mode) : Tweens::Rotate(trans, to, duration, mode),
                   isUsingUnscaleTime);
}
Tween TweenMaster::TweenShake(engine::Transform* trans, float duration, float strength, int vibrato, float randomness,
                              bool snapping, bool fadeOut, bool isUsingUnscaleTime) {
    if (Refuse(trans, "TweenShake")) return {};
    return OnClock(Tweens::ShakePosition(trans, duration, strength, vibrato, randomness, snapping, fadeOut,
                                         engine::ShakeRandomnessMode::Full),
                   isUsingUnscaleTime);
}

// ---- anchored position ----

Tween TweenMaster::TweenMoveAnchorTime(engine::RectTransform* rect, Vector2 to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorTime")) return {};
    return OnClock(Tweens::AnchorPos(rect, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorTime(engine::RectTransform* rect, Vector2 start, Vector2 to, float duration,
                                       bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorTime")) return {};
    rect->anchoredPosition(start);
    return OnClock(Tweens::AnchorPos(rect, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorVelocity(engine::RectTransform* rect, Vector2 to, float velocity, bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorVelocity")) return {};
    float d = VelocityDuration(Vector2::Distance(rect->anchoredPosition(), to), velocity);
    return d < 0 ? Tween{} : OnClock(Tweens::AnchorPos(rect, to, d), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorVelocity(engine::RectTransform* rect, Vector2 start, Vector2 to, float velocity,
                                           bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorVelocity")) return {};
    rect->anchoredPosition(start);
    return TweenMoveAnchorVelocity(rect, to, velocity, isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorTimeX(engine::RectTransform* rect, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorTimeX")) return {};
    return OnClock(Tweens::AnchorPosX(rect, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorTimeX(engine::RectTransform* rect, float start, float to, float duration,
                                        bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorTimeX")) return {};
    rect->anchoredPosition({start, rect->anchoredPosition().y});
    return OnClock(Tweens::AnchorPosX(rect, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorVelocityX(engine::RectTransform* rect, float to, float velocity, bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorVelocityX")) return {};
    float d = VelocityDuration(std::fabs(rect->anchoredPosition().x - to), velocity);
    return d < 0 ? Tween{} : OnClock(Tweens::AnchorPosX(rect, to, d), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorVelocityX(engine::RectTransform* rect, float start, float to, float velocity,
                                            bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorVelocityX")) return {};
    rect->anchoredPosition({start, rect->anchoredPosition().y});
    return TweenMoveAnchorVelocityX(rect, to, velocity, isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorTimeY(engine::RectTransform* rect, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorTimeY")) return {};
    return OnClock(Tweens::AnchorPosY(rect, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorTimeY(engine::RectTransform* rect, float start, float to, float duration,
                                        bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorTimeY")) return {};
    rect->anchoredPosition({rect->anchoredPosition().x, start});
    return OnClock(Tweens::AnchorPosY(rect, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorVelocityY(engine::RectTransform* rect, float to, float velocity, bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorVelocityY")) return {};
    float d = VelocityDuration(std::fabs(rect->anchoredPosition().y - to), velocity);
    return d < 0 ? Tween{} : OnClock(Tweens::AnchorPosY(rect, to, d), isUsingUnscaleTime);
}
Tween TweenMaster::TweenMoveAnchorVelocityY(engine::RectTransform* rect, float start, float to, float velocity,
                                            bool isUsingUnscaleTime) {
    if (Refuse(rect, "TweenMoveAnchorVelocityY")) return {};
    rect->anchoredPosition({rect->anchoredPosition().x, start});
    return TweenMoveAnchorVelocityY(rect, to, velocity, isUsingUnscaleTime);
}

// ---- camera ----

Tween TweenMaster::TweenOrthoCameraSize(engine::Camera* camera, float to, float duration, bool isUsingUnscaleTime) {
    if (Refuse(camera, "TweenOrthoCameraSize")) return {};
    return OnClock(Tweens::OrthoSize(camera, to, duration), isUsingUnscaleTime);
}
Tween TweenMaster::TweenOrthoCameraSizeVelocity(engine::Camera* camera, float to, float velocity, bool isUsingUnscaleTime) {
    if (Refuse(camera, "TweenOrthoCameraSizeVelocity")) return {};
    float d = VelocityDuration(std::fabs(camera->orthographicSize - to), velocity);
    return d < 0 ? Tween{} : OnClock(Tweens::OrthoSize(camera, to, d), isUsingUnscaleTime);
}

// ---- others ----

Tween TweenMaster::TweenDelay(float delayTime, engine::Action callback, bool isUsingUnscaleTime) {
    return Tweens::DelayedCall(delayTime, callback, isUsingUnscaleTime);
}
Tween TweenMaster::TweenFloatTime(float from, float to, float duration, engine::Delegate<void(float)> onUpdate) {
    return Tweens::Float(from, to, duration, onUpdate);
}
Tween TweenMaster::TweenFloatVelocity(float from, float to, float velocity, engine::Delegate<void(float)> onUpdate) {
    float d = VelocityDuration(std::fabs(to - from), velocity);
    return d < 0 ? Tween{} : Tweens::Float(from, to, d, onUpdate);
}
float TweenMaster::TweenEasedValue(float from, float to, float lifetimePercentage, engine::Ease ease) {
    return Tweens::EasedValue(from, to, lifetimePercentage, ease);
}
float TweenMaster::TweenEasedValue(float from, float to, float lifetimePercentage, const engine::AnimationCurve& curve) {
    return Tweens::EasedValue(from, to, lifetimePercentage, curve);
}
void TweenMaster::KillTween(const engine::TweenHandle& tween) {
    if (!tween.IsActive()) return;
    tween.Pause();
    tween.Kill(false);
}
void TweenMaster::KillAllTween() { Tweens::KillAll(false); }

// ---- canned effects ----

Tween TweenMaster::ScaleToShow(engine::Transform* obj) {
    if (Refuse(obj, "ScaleToShow")) return {};
    obj->localScale(Vector3::zero());
    Tween t = Tweens::Scale(obj, 1.f, 0.4f);
    t.SetEase(engine::Ease::OutBack);
    return t;
}
Tween TweenMaster::ScaleToHide(engine::Transform* obj) {
    if (Refuse(obj, "ScaleToHide")) return {};
    obj->localScale(Vector3::one());
    Tween t = Tweens::Scale(obj, 0.f, 0.4f);
    t.SetEase(engine::Ease::InBack);
    return t;
}
Sequence TweenMaster::ShakeFail(engine::Transform* trans) {
    if (Refuse(trans, "ShakeFail")) return {};
    Sequence s = OnOneTransform(trans);
    s.Append(Tweens::LocalRotate(trans, {0, 0, 15}, 0.1f, engine::RotateMode::Fast));
    s.Append(Tweens::LocalRotate(trans, {0, 0, -15}, 0.2f, engine::RotateMode::Fast));
    s.Append(Tweens::LocalRotate(trans, {0, 0, 0}, 0.1f, engine::RotateMode::Fast));
    return s;
}
Sequence TweenMaster::ScaleConfirm(engine::Transform* trans, engine::Action onComplete) {
    if (Refuse(trans, "ScaleConfirm")) return {};
    Sequence s = OnOneTransform(trans);
    s.Append(Tweens::Scale(trans, 1.2f, 0.2f));
    s.Append(Tweens::Scale(trans, 1.f, 0.1f));
    if (onComplete) s.OnComplete(onComplete);
    return s;
}
Sequence TweenMaster::JumpTo(engine::Transform* trans, Vector3 to) {
    if (Refuse(trans, "JumpTo")) return {};
    return Tweens::Jump(trans, to, 3.f, 1, 0.5f);
}
Sequence TweenMaster::FallToGroundAnim(engine::Transform* trans) {
    if (Refuse(trans, "FallToGroundAnim")) return {};
    Tweens::Kill(trans);
    Sequence s = OnOneTransform(trans);
    s.Append(Tweens::Scale(trans, Vector3{1.1f, 0.9f, 1}, 0.1f));
    s.Append(Tweens::Scale(trans, Vector3{0.9f, 1.1f, 1}, 0.1f));
    s.Append(Tweens::Scale(trans, Vector3{1, 1, 1}, 0.05f));
    return s;
}

}  // namespace Okv::Common
