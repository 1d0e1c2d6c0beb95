#pragma once
// Internal to engine/tween: the slots tweens live in and the pool that runs them. Game code uses
// Tweens, Tween and Sequence only.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Engine;
class Transform;

namespace tween_detail {

using detail::TweenGetter;
using detail::TweenSetter;
using detail::TweenValue;
using detail::TweenValueKind;

constexpr uint32_t kChunkBits = 10;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
// Clock sums of float frame times miss exact ends by a hair; this much counts as arrived.
constexpr double kEpsilon = 1e-5;
constexpr double kInfinite = std::numeric_limits<double>::infinity();

enum class Kind : uint8_t { Value, Rotation, Jump, Shake, Text, Callback, Sequence };
enum HookIndex { kStart, kUpdate, kStepComplete, kComplete, kKill, kHookCount };

struct SeqItem {
    double at = 0;
    bool isCallback = false;
    uint32_t child = 0, childGen = 0;
    Action callback;
};

// The plain values of a tween or sequence: its settings, its state and the numbers its kind
// needs. Reset by assignment, so a field added here is reset with the rest.
struct SlotValues {
    uint32_t gen = 1;  // survives a reset: handles to the last tween go stale by it
    bool alive = false;
    Kind kind = Kind::Callback;
    TweenValueKind valueKind = TweenValueKind::Float;
    int comps = 1;
    bool nested = false;

    // settings
    double duration = 0;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    float overshoot = Easing::kDefaultOvershoot;
    bool useCurve = false;
    TimeMode mode = TimeMode::Game;
    bool relative = false, speedBased = false, snapping = false, hasStart = false, fromApplied = false;
    bool paused = false;

    // state
    bool completing = false;
    bool started = false, startFired = false, completed = false;
    double elapsed = 0, position = 0;
    int completedLoops = 0, lastLoop = 0;
    long long createdFrame = 0;
    unsigned firing = 0;     // hooks running now, one bit each
    unsigned hookBits = 0;   // hooks that are set, so a frame reads no unset hook
    TweenValue start, end, change;

    // keys
    const void* target = nullptr;
    const void* id = nullptr;
    bool hasIntId = false, hasStringId = false;
    long long intId = 0;

    // value plugins
    long long lastInt = LLONG_MIN;  // no value written yet

    // transform plugins
    Transform* xf = nullptr;
    bool local = false;
    RotateMode rotateMode = RotateMode::Fast;
    Quaternion startRotation;
    float jumpPower = 0;
    int jumpCount = 1;
    Vector3 shakeStrength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    ShakeRandomnessMode shakeMode = ShakeRandomnessMode::Full;

    // typewriter
    int textCount = 0, lastShown = -1;
    bool richText = true;

    // sequence
    double lastItemAt = 0;
    double seqPos = -1;
};
static_assert(std::is_trivially_copyable_v<SlotValues>);

// What a tween or sequence holds: its lifetime, callbacks, string key and buffers. Reset member by
// member, so strings and lists keep their storage for the next tween.
struct SlotHeld {
    std::shared_ptr<LifeToken> life;
    TweenSetter set;
    Delegate<void(float)> onFloat;
    Delegate<void(int)> onInt;
    Action hooks[kHookCount];
    // Colder from here on: read at start-up or by the rarer plugins.
    TweenGetter get;
    AnimationCurve curve;
    std::string stringId;
    std::vector<Vector3> shakePoints;
    std::string text, shown;
    Delegate<void(const std::string&)> textSetter;
    std::vector<SeqItem> items;

    void Clear() {
        // Every member bound by name: one added later stops this compiling until it is reset here.
        auto& [life_, set_, onFloat_, onInt_, hooks_, get_, curve_, stringId_, shakePoints_, text_, shown_, textSetter_,
               items_] = *this;
        life_.reset();
        set_ = nullptr;
        onFloat_ = {};
        onInt_ = {};
        for (auto& h : hooks_) h = {};
        get_ = nullptr;
        curve_.keys.clear();
        stringId_.clear();
        shakePoints_.clear();
        text_.clear();
        shown_.clear();
        textSetter_ = {};
        items_.clear();
    }
};

// One tween or sequence in the pool.
struct Slot : SlotValues, SlotHeld {
    // Back to a blank slot; only the generation carries on.
    void Clear() {
        uint32_t generation = gen;
        static_cast<SlotValues&>(*this) = SlotValues{};
        gen = generation;
        SlotHeld::Clear();
    }
};

inline bool LifeOk(const Slot& s) { return !s.life || s.life->alive; }

inline double SpanOf(const Slot& s) {
    if (s.loops < 0) return kInfinite;
    return s.duration * s.loops;
}

// A child's length on its sequence's timeline.
inline double ChildSpan(const Slot& s) { return s.delay + (s.loops < 0 ? s.duration : s.duration * s.loops); }

inline Vector3 ToV3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
inline TweenValue FromV3(Vector3 p) {
    TweenValue v;
    v.v[0] = p.x;
    v.v[1] = p.y;
    v.v[2] = p.z;
    return v;
}

// False, with a logged error, for a duration that is negative or not a number.
bool ValidDuration(float d);
// Keys the slot by `target` and lets it die with `link` (when that is alive).
void Link(Slot& s, const void* target, const Object* link);
// A slot whose timing may still change: alive, not started, not inside a sequence; null with a
// warning naming `what` otherwise.
Slot* Unstarted(uint32_t i, uint32_t g, const char* what);

}  // namespace tween_detail

// The pool of tween slots, the list of running tweens and the update that drives them.
// Slots live in chunks that never move, so a slot's address holds while others are made.
class TweenPool {
public:
    using Slot = tween_detail::Slot;
    using Kind = tween_detail::Kind;

    struct Active {
        uint32_t index, gen;
    };

    static TweenPool& Get() {
        static TweenPool pool;
        return pool;
    }

    // Holds off freeing killed slots while a callback may still be running in one.
    struct Scope {
        Scope() { ++Get().depth_; }
        ~Scope() {
            auto& p = Get();
            if (--p.depth_ == 0) p.Flush();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    Slot& At(uint32_t i) { return chunks_[i >> tween_detail::kChunkBits][i & (tween_detail::kChunkSize - 1)]; }
    Slot* Find(uint32_t i, uint32_t g) {
        if (g == 0 || i >= count_) return nullptr;
        Slot& s = At(i);
        return s.alive && s.gen == g ? &s : nullptr;
    }

    // ---- slots (TweenPool.cpp) ----
    void EnsureHooked();
    static void OnShutdown();
    void Reserve(size_t n);
    // A fresh slot, on the running list when top-level.
    uint32_t Allocate(Kind kind);
    // Ends a slot: handles to it go stale at once; its memory is reused once no callback runs.
    void KillSlot(uint32_t i, bool fireKill);
    // Runs a hook in place (no copy, so no allocation); false when the tween died meanwhile.
    bool Fire(uint32_t i, uint32_t g, int hook);
    void Flush();
    void Compact();

    // ---- the plugins (TweenPlugins.cpp) ----
    // Reads the start value and settles the change; false once the tween is gone.
    bool Startup(uint32_t i, uint32_t g);
    // Writes the value at (loop, time within the loop). False when a setter threw (the tween is killed).
    bool Apply(uint32_t i, int loop, double tl);
    float EaseAt(const Slot& s, float t01) const;

    // ---- the timeline (TweenPool.cpp) ----
    // Loop number and time within it for a position after the delay. Here, so that the update of
    // every tween can inline it.
    static void Locate(const Slot& s, double pos, int& loop, double& tl) {
        if (s.duration <= 0) {
            loop = s.loops > 0 ? s.loops - 1 : 0;
            tl = 0;
            return;
        }
        if (s.loops > 0 && pos >= SpanOf(s)) {
            loop = s.loops - 1;
            tl = s.duration;
            return;
        }
        if (s.loops == 1) {  // the common case needs no division
            loop = 0;
            tl = std::max(0.0, pos);
            return;
        }
        double q = std::floor(pos / s.duration + 1e-9);
        loop = q > INT_MAX ? INT_MAX : static_cast<int>(q);
        tl = std::max(0.0, pos - q * s.duration);
    }
    // Moves a tween to `pos` (seconds after its delay) with its callbacks. False once it is gone.
    bool Goto(uint32_t i, uint32_t g, double pos);
    // One update of every top-level tween.
    void Update();
    // Jumps to the end with the callbacks; does nothing when it cannot (endless, nested).
    void CompleteSlot(uint32_t i, uint32_t g);

    // ---- sequences (TweenSequence.cpp) ----
    bool SeqApply(uint32_t i, uint32_t g, int loop, double tl);
    bool AddToSequence(uint32_t si, uint32_t sg, const TweenHandle& child, double at, bool prepend, bool join);
    bool AddCallback(uint32_t si, uint32_t sg, Action a, double at);

    template <class Match, class Fn>
    int ForEachTopLevel(Match&& match, Fn&& fn) {
        Scope scope;
        int affected = 0;
        size_t n = active_.size();
        for (size_t k = 0; k < n; ++k) {
            Active a = active_[k];
            Slot* s = Find(a.index, a.gen);
            if (!s || s->nested || !match(*s)) continue;
            ++affected;
            fn(a.index, a.gen);
        }
        return affected;
    }

    static Tween MakeTween(uint32_t i) { return Tween(i, Get().At(i).gen); }
    static Sequence MakeSequence(uint32_t i) { return Sequence(i, Get().At(i).gen); }

    size_t activeCount() const { return active_.size(); }
    const std::vector<Active>& active() const { return active_; }

private:
    void BuildShake(Slot& s);
    double InnerPosition(const Slot& s, int loop, double tl) const;
    void Rewind(uint32_t i);
    bool SeqMove(uint32_t i, uint32_t g, double from, double to);

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    uint32_t count_ = 0;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> recycle_;
    std::vector<Active> active_;
    size_t stale_ = 0;
    int depth_ = 0;
    bool updating_ = false;
    Engine* hooked_ = nullptr;
};

namespace tween_detail {
inline TweenPool& Pool() { return TweenPool::Get(); }
}  // namespace tween_detail

}  // namespace engine
