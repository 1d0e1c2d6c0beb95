#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a looping tween goes round: from the start again, back and forth, or on from where the
// last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween reaches its Euler angles: the shortest way per axis, the full way through
// every angle between (beyond 360), or adding the angles about the world or the object's own axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// Full: every swing of a shake takes a random direction near the opposite of the last one.
// Harmonic: swings alternate evenly around the start.
enum class ShakeRandomnessMode { Full, Harmonic };

class Tween;

namespace detail {
// A wait on a tween: ends when it completes, is killed or its target is destroyed.
bool TweenWaiting(uint32_t index, uint32_t generation);
}  // namespace detail

// What a routine or task awaits: `co_await tween.WaitForCompletion();` (or `co_await tween;`).
struct TweenWait {
    uint32_t index = 0, generation = 0;
    std::function<bool()> AwaitCondition() const {
        uint32_t i = index, g = generation;
        return [i, g] { return !detail::TweenWaiting(i, g); };
    }
};

// A handle to a pooled tween or sequence. It carries the slot's generation, so a handle kept past
// its tween's end never reaches the tween that reuses the slot: every call on it does nothing and
// every query answers as for a finished tween. Copy it freely; a default one is empty.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;    // alive: not completed, not killed
    bool IsPlaying() const;   // active and not paused
    bool IsNested() const;    // part of a sequence, driven by it
    explicit operator bool() const { return IsActive(); }

    // Ends it without completing (false: where it stands) or after jumping to its end. OnKill runs.
    void Kill(bool complete = false) const;
    // Jumps to the end of the last loop, with its callbacks; then it is gone. An endless loop
    // cannot be completed and is left alone.
    void Complete() const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;

    // Seconds of one loop (includeLoops: of all loops, -1 when endless), without the delay.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended (includeLoops false: within the current loop).
    float Elapsed(bool includeLoops = true) const;
    int Loops() const;
    int CompletedLoops() const;
    float Delay() const;

    TweenWait WaitForCompletion() const { return {index_, gen_}; }
    std::function<bool()> AwaitCondition() const { return WaitForCompletion().AwaitCondition(); }

    uint32_t index() const { return index_; }
    uint32_t generation() const { return gen_; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.index_ == b.index_ && a.gen_ == b.gen_;
    }

protected:
    TweenHandle(uint32_t i, uint32_t g) : index_(i), gen_(g) {}
    void SetEaseCore(Ease e, float overshoot) const;
    void SetCurveCore(const AnimationCurve& c) const;
    void SetLoopsCore(int loops, LoopType type) const;
    void SetDelayCore(float seconds) const;
    void SetTimeModeCore(TimeMode mode) const;
    void SetRelativeCore(bool on) const;
    void SetSpeedBasedCore(bool on) const;
    void SetSnappingCore(bool on) const;
    void SetTargetCore(const void* target) const;
    void SetIdCore(const void* id) const;
    void SetIntIdCore(long long id) const;
    void SetStringIdCore(std::string_view id) const;
    void SetLinkCore(const Object* owner) const;
    void FromCore(bool relative) const;
    void FromValueCore(const float* v, int n, bool relative, bool toCurrent = false) const;
    enum class Hook { Start, Update, StepComplete, Complete, Kill };
    void SetHookCore(Hook h, Action a) const;

    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

// The settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease e) { SetEaseCore(e, Easing::kDefaultOvershoot); return self(); }
    Self& SetEase(Ease e, float overshoot) { SetEaseCore(e, overshoot); return self(); }
    // Eases by a curve over 0..1 of the time.
    Self& SetEase(const AnimationCurve& curve) { SetCurveCore(curve); return self(); }
    // 0 or 1 plays once; -1 loops until killed.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { SetLoopsCore(loops, type); return self(); }
    Self& SetDelay(float seconds) { SetDelayCore(seconds); return self(); }
    // true: real time, unaffected by the time scale; false: game time (the default).
    Self& SetUpdate(bool realTime) { SetTimeModeCore(realTime ? TimeMode::Real : TimeMode::Game); return self(); }
    Self& SetUpdate(TimeMode mode) { SetTimeModeCore(mode); return self(); }
    // The end value is an offset from the start value.
    Self& SetRelative(bool on = true) { SetRelativeCore(on); return self(); }
    // The duration given at creation is a speed in units per second instead.
    Self& SetSpeedBased(bool on = true) { SetSpeedBasedCore(on); return self(); }
    Self& SetSnapping(bool on = true) { SetSnappingCore(on); return self(); }
    // The key that Tweens::Kill(target) and the like match; shortcuts set the animated component.
    Self& SetTarget(const void* target) { SetTargetCore(target); return self(); }
    // A second key besides the target.
    Self& SetId(const void* id) { SetIdCore(id); return self(); }
    Self& SetId(int id) { SetIntIdCore(id); return self(); }
    Self& SetId(std::string_view id) { SetStringIdCore(id); return self(); }
    Self& SetId(const char* id) { SetStringIdCore(id); return self(); }
    // Dies silently when this object is destroyed (shortcuts link their target already).
    Self& SetLink(const Object* owner) { SetLinkCore(owner); return self(); }
    // Plays from the end value (or from `value`) to the value the property has now; applied at once.
    Self& From(bool relative = false) { FromCore(relative); return self(); }
    Self& From(float value, bool relative = false) { FromValueCore(&value, 1, relative); return self(); }
    Self& From(Vector2 v, bool relative = false) { float f[2] = {v.x, v.y}; FromValueCore(f, 2, relative); return self(); }
    Self& From(Vector3 v, bool relative = false) { float f[3] = {v.x, v.y, v.z}; FromValueCore(f, 3, relative); return self(); }
    Self& From(Color c, bool relative = false) { float f[4] = {c.r, c.g, c.b, c.a}; FromValueCore(f, 4, relative); return self(); }

    // Callbacks. Each takes an Action, any callable, or an owner and a callable (never called once
    // the owner object is destroyed). A throwing callback is logged and the tween goes on.
    template <class... F> Self& OnStart(F&&... f) { SetHookCore(Hook::Start, MakeAction(std::forward<F>(f)...)); return self(); }
    template <class... F> Self& OnUpdate(F&&... f) { SetHookCore(Hook::Update, MakeAction(std::forward<F>(f)...)); return self(); }
    // After every loop, the last one included.
    template <class... F> Self& OnStepComplete(F&&... f) { SetHookCore(Hook::StepComplete, MakeAction(std::forward<F>(f)...)); return self(); }
    template <class... F> Self& OnComplete(F&&... f) { SetHookCore(Hook::Complete, MakeAction(std::forward<F>(f)...)); return self(); }
    // When it ends by a kill or after completing; not when its target's death ends it.
    template <class... F> Self& OnKill(F&&... f) { SetHookCore(Hook::Kill, MakeAction(std::forward<F>(f)...)); return self(); }

    template <class F>
    static Action MakeAction(F&& f) {
        if constexpr (std::is_convertible_v<F, Action>) return Action(std::forward<F>(f));
        else return Action(static_cast<const void*>(nullptr), std::forward<F>(f));
    }
    template <class O, class F>
    static Action MakeAction(O* owner, F&& f) { return Action(owner, std::forward<F>(f)); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A single tween (a value, a property, a delayed call).
class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;

private:
    friend class Tweens;
    friend class Sequence;
    friend class TweenPool;
    Tween(uint32_t i, uint32_t g) : TweenSettings<Tween>(i, g) {}
};

// Tweens and callbacks on one timeline. Build it in the frame it is created; it starts on its
// first update. Its default ease is Linear (the ease maps the whole timeline).
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& t);
    // At the start of the last appended, joined or inserted item.
    Sequence& Join(const TweenHandle& t);
    Sequence& Insert(float atPosition, const TweenHandle& t);
    // At the start, pushing everything else later.
    Sequence& Prepend(const TweenHandle& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    template <class... F> Sequence& AppendCallback(F&&... f) { return AppendCallbackCore(MakeAction(std::forward<F>(f)...)); }
    template <class... F> Sequence& InsertCallback(float at, F&&... f) { return InsertCallbackCore(at, MakeAction(std::forward<F>(f)...)); }

    operator Tween() const { return Tween(index_, gen_); }

private:
    friend class Tweens;
    friend class TweenPool;
    Sequence(uint32_t i, uint32_t g) : TweenSettings<Sequence>(i, g) {}
    Sequence& AppendCallbackCore(Action a);
    Sequence& InsertCallbackCore(float at, Action a);
};

}  // namespace engine
