#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class Camera;
class SpriteRenderer;
class TextRenderer;
class Graphic;
class Image;
class Text;
class CanvasGroup;
class RectTransform;

namespace detail {
// A value as the tween plugins keep it: up to four floats; an integer tween's value also whole,
// as floats are exact only up to 2^24.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
    long long whole = 0;
};
enum class TweenValueKind : uint8_t { Float, Int, Vector2, Vector3, Color };
using TweenGetter = std::function<void(TweenValue&)>;
using TweenSetter = std::function<void(const TweenValue&)>;

template <class T> struct TweenValueTraits;
template <> struct TweenValueTraits<float> {
    static constexpr TweenValueKind kind = TweenValueKind::Float;
    static TweenValue Pack(float f) { TweenValue v; v.v[0] = f; return v; }
    static float Unpack(const TweenValue& v) { return v.v[0]; }
};
template <> struct TweenValueTraits<int> {
    static constexpr TweenValueKind kind = TweenValueKind::Int;
    static TweenValue Pack(int i) { TweenValue v; v.v[0] = static_cast<float>(i); v.whole = i; return v; }
    static int Unpack(const TweenValue& v) { return static_cast<int>(v.whole); }
};
template <> struct TweenValueTraits<Vector2> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector2;
    static TweenValue Pack(Vector2 p) { TweenValue v; v.v[0] = p.x; v.v[1] = p.y; return v; }
    static Vector2 Unpack(const TweenValue& v) { return {v.v[0], v.v[1]}; }
};
template <> struct TweenValueTraits<Vector3> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector3;
    static TweenValue Pack(Vector3 p) { TweenValue v; v.v[0] = p.x; v.v[1] = p.y; v.v[2] = p.z; return v; }
    static Vector3 Unpack(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
};
template <> struct TweenValueTraits<Color> {
    static constexpr TweenValueKind kind = TweenValueKind::Color;
    static TweenValue Pack(Color c) { TweenValue v; v.v[0] = c.r; v.v[1] = c.g; v.v[2] = c.b; v.v[3] = c.a; return v; }
    static Color Unpack(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
};

// Plain typing: tags count as characters (for texts that show them as written).
void SetTypewriterRichText(const TweenHandle& t, bool richText);
Tween MakeValueTween(TweenValueKind kind, const void* target, const Object* link, TweenGetter get, TweenSetter set,
                     const TweenValue& end, float duration);
}  // namespace detail

// The tween library: creation, shortcuts on engine types, and control by target or id.
// Tweens update once a frame in the engine's tween phase (after routines, before LateUpdate),
// in creation order, so of two tweens on one property the later one wins. A tween created during
// a frame first updates in that frame's tween phase at its start value (one created later in the
// frame, on the next frame), and completes once its clock has advanced by its duration.
// A zero-duration tween completes on its first update. Tweens keep running while their target's
// object is inactive; one whose target (or linked object) is destroyed dies silently.
class Tweens {
public:
    // The ease of every tween that names none (sequences and shakes excepted: Linear).
    static inline Ease defaultEase = Ease::OutQuad;

    // Hooks the library into the current engine; tweens do this themselves on creation.
    static void Init();
    // Grows the pool ahead, so that this many tweens and sequences at once allocate nothing more.
    static void SetCapacity(int tweens, int sequences);
    // One update of every tween (the engine's tween phase calls it).
    static void Update();

    // ---- values ----
    // From getter() at the tween's start to `end`. `target` (optional) is the key for Kill(target);
    // when it is an engine object the tween also dies with it. Int tweens call the setter when the
    // whole number changes.
    template <class T, class G, class S>
    static Tween To(G&& getter, S&& setter, T end, float duration) {
        return ToCore<T>(nullptr, nullptr, std::forward<G>(getter), std::forward<S>(setter), end, duration);
    }
    template <class T, class G, class S>
    static Tween To(const Object* target, G&& getter, S&& setter, T end, float duration) {
        return ToCore<T>(target, target, std::forward<G>(getter), std::forward<S>(setter), end, duration);
    }
    // A free value from `from` to `to`, handed to `onUpdate` at every update.
    static Tween Float(float from, float to, float duration, Delegate<void(float)> onUpdate);
    template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Delegate<void(float)>>>>
    static Tween Float(float from, float to, float duration, F&& onUpdate) {
        return Float(from, to, duration, Delegate<void(float)>(static_cast<const void*>(nullptr), std::forward<F>(onUpdate)));
    }
    // A whole-number count; `onStep` gets each new number (and the first one).
    static Tween Int(int from, int to, float duration, Delegate<void(int)> onStep);
    template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Delegate<void(int)>>>>
    static Tween Int(int from, int to, float duration, F&& onStep) {
        return Int(from, to, duration, Delegate<void(int)>(static_cast<const void*>(nullptr), std::forward<F>(onStep)));
    }
    // Types `text` (UTF-8, rich-text tags kept whole) through `setter`, which gets each longer
    // prefix; the whole text at the end. `target` as for To.
    static Tween Typewriter(const Object* target, Delegate<void(const std::string&)> setter, std::string text, float duration);
    template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Delegate<void(const std::string&)>>>>
    static Tween Typewriter(const Object* target, F&& setter, std::string text, float duration) {
        return Typewriter(target, Delegate<void(const std::string&)>(static_cast<const void*>(nullptr), std::forward<F>(setter)),
                    std::move(text), duration);
    }
    // Calls `callback` after `delay` seconds of game time (real time with ignoreTimeScale).
    static Tween DelayedCall(float delay, Action callback, bool ignoreTimeScale = false);
    template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Action>>>
    static Tween DelayedCall(float delay, F&& callback, bool ignoreTimeScale = false) {
        return DelayedCall(delay, Action(static_cast<const void*>(nullptr), std::forward<F>(callback)), ignoreTimeScale);
    }
    static ::engine::Sequence Sequence();

    // ---- eased values without a tween ----
    static float EasedValue(float from, float to, float fraction, Ease ease);
    static float EasedValue(float from, float to, float fraction, const AnimationCurve& curve);
    // distance / speed; a speed that is not above zero is refused with a logged error (-1).
    static float DurationForSpeed(float distance, float speed);

    // ---- transform shortcuts (target: the transform) ----
    static Tween Move(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Tween MoveX(Transform* t, float x, float duration, bool snapping = false);
    static Tween MoveY(Transform* t, float y, float duration, bool snapping = false);
    static Tween MoveZ(Transform* t, float z, float duration, bool snapping = false);
    static Tween LocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform* t, float x, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform* t, float y, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform* t, float z, float duration, bool snapping = false);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float uniform, float duration);
    static Tween ScaleX(Transform* t, float x, float duration);
    static Tween ScaleY(Transform* t, float y, float duration);
    static Tween ScaleZ(Transform* t, float z, float duration);
    // World / local rotation to Euler angles in degrees.
    static Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    // `count` hops of height `power` ending at `end`; the sequence carries the default ease.
    static ::engine::Sequence Jump(Transform* t, Vector3 end, float power, int count, float duration, bool snapping = false);
    static ::engine::Sequence LocalJump(Transform* t, Vector3 end, float power, int count, float duration, bool snapping = false);
    // Shakes the local position around where it stands and settles back there: `vibrato` swings a
    // second, each at most `strength` away, turning by up to `randomness` degrees from the opposite
    // of the last direction (0..180); fadeOut shrinks the swings to nothing by the end. In x and y.
    static Tween ShakePosition(Transform* t, float duration, float strength = 1.f, int vibrato = 10,
                               float randomness = 90.f, bool snapping = false, bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.f, bool snapping = false, bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

    // ---- drawing and UI shortcuts (target: the component) ----
    static Tween ColorTo(SpriteRenderer* r, Color to, float duration);
    static Tween Fade(SpriteRenderer* r, float alpha, float duration);
    static Tween ColorTo(TextRenderer* r, Color to, float duration);
    static Tween Fade(TextRenderer* r, float alpha, float duration);
    // Images and UI texts.
    static Tween ColorTo(Graphic* g, Color to, float duration);
    static Tween Fade(Graphic* g, float alpha, float duration);
    static Tween FillAmount(Image* image, float to, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    // Types into the text (rich text kept whole when the text supports it).
    static Tween Typewriter(Text* label, std::string text, float duration);
    static Tween Typewriter(TextRenderer* label, std::string text, float duration);
    static Tween SizeDelta(RectTransform* rect, Vector2 to, float duration, bool snapping = false);
    // One side of the size; the other keeps what it has at every update.
    static Tween SizeDeltaX(RectTransform* rect, float x, float duration, bool snapping = false);
    static Tween SizeDeltaY(RectTransform* rect, float y, float duration, bool snapping = false);
    static Tween AnchorPos(RectTransform* rect, Vector2 to, float duration, bool snapping = false);
    static Tween AnchorPosX(RectTransform* rect, float x, float duration, bool snapping = false);
    static Tween AnchorPosY(RectTransform* rect, float y, float duration, bool snapping = false);
    static Tween OrthoSize(Camera* camera, float to, float duration);

    // ---- control (target or id keys; top-level tweens and sequences) ----
    // Each returns how many tweens it affected.
    static int Kill(const void* targetOrId, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const void* targetOrId);
    static int CompleteAll();
    static int Pause(const void* targetOrId);
    static int Play(const void* targetOrId);
    static bool IsTweening(const void* targetOrId);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();

private:
    template <class T, class G, class S>
    static Tween ToCore(const void* target, const Object* link, G&& getter, S&& setter, T end, float duration) {
        using Tr = detail::TweenValueTraits<T>;
        detail::TweenGetter get = [g = std::forward<G>(getter)](detail::TweenValue& out) mutable { out = Tr::Pack(g()); };
        detail::TweenSetter set = [s = std::forward<S>(setter)](const detail::TweenValue& v) mutable { s(Tr::Unpack(v)); };
        return detail::MakeValueTween(Tr::kind, target, link, std::move(get), std::move(set), Tr::Pack(end), duration);
    }
};

}  // namespace engine
