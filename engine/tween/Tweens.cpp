#include "engine/tween/Tweens.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TextTyping.h"

namespace engine {

using detail::TweenGetter;
using detail::TweenSetter;
using detail::TweenValue;
using detail::TweenValueKind;

namespace {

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

struct Slot {
    uint32_t gen = 1;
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
    std::shared_ptr<LifeToken> life;
    TweenValue start, end, change;
    TweenSetter set;
    // Colder fields from here on: read at start-up or by the rarer plugins.
    TweenGetter get;
    AnimationCurve curve;

    // keys and lifetime
    const void* target = nullptr;
    const void* id = nullptr;
    bool hasIntId = false, hasStringId = false;
    long long intId = 0;
    std::string stringId;

    // value plugins
    Delegate<void(float)> onFloat;
    Delegate<void(int)> onInt;
    int lastInt = INT_MIN;

    // transform plugins
    Transform* xf = nullptr;
    bool local = false;
    RotateMode rotateMode = RotateMode::Fast;
    Quaternion startRotation;
    float jumpPower = 0;
    int jumpCount = 1;
    std::vector<Vector3> shakePoints;
    Vector3 shakeStrength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    ShakeRandomnessMode shakeMode = ShakeRandomnessMode::Full;

    // typewriter
    std::string text, shown;
    int textCount = 0, lastShown = -1;
    bool richText = true;
    Delegate<void(const std::string&)> textSetter;

    Action hooks[kHookCount];

    // sequence
    std::vector<SeqItem> items;
    double lastItemAt = 0;
    double seqPos = -1;

    // Back to a blank slot, keeping the storage of strings and lists for the next tween.
    void Clear() {
        alive = false;
        kind = Kind::Callback;
        valueKind = TweenValueKind::Float;
        comps = 1;
        nested = false;
        duration = delay = 0;
        loops = 1;
        loopType = LoopType::Restart;
        ease = Ease::Linear;
        overshoot = Easing::kDefaultOvershoot;
        useCurve = false;
        curve.keys.clear();
        mode = TimeMode::Game;
        relative = speedBased = snapping = hasStart = fromApplied = paused = completing = false;
        started = startFired = completed = false;
        elapsed = position = 0;
        completedLoops = lastLoop = 0;
        createdFrame = 0;
        firing = 0;
        hookBits = 0;
        target = id = nullptr;
        hasIntId = hasStringId = false;
        intId = 0;
        stringId.clear();
        life.reset();
        start = end = change = TweenValue{};
        get = nullptr;
        set = nullptr;
        onFloat = {};
        onInt = {};
        lastInt = INT_MIN;
        xf = nullptr;
        local = false;
        rotateMode = RotateMode::Fast;
        startRotation = {};
        jumpPower = 0;
        jumpCount = 1;
        shakePoints.clear();
        shakeStrength = {};
        vibrato = 10;
        randomness = 90;
        fadeOut = true;
        shakeMode = ShakeRandomnessMode::Full;
        text.clear();
        shown.clear();
        textCount = 0;
        lastShown = -1;
        richText = true;
        textSetter = {};
        for (auto& h : hooks) h = {};
        items.clear();
        lastItemAt = 0;
        seqPos = -1;
    }
};

bool LifeOk(const Slot& s) { return !s.life || s.life->alive; }

double SpanOf(const Slot& s) {
    if (s.loops < 0) return kInfinite;
    return s.duration * s.loops;
}

// A child's length on its sequence's timeline.
double ChildSpan(const Slot& s) { return s.delay + (s.loops < 0 ? s.duration : s.duration * s.loops); }

int CompsOf(TweenValueKind k) {
    switch (k) {
        case TweenValueKind::Float:
        case TweenValueKind::Int: return 1;
        case TweenValueKind::Vector2: return 2;
        case TweenValueKind::Vector3: return 3;
        case TweenValueKind::Color: return 4;
    }
    return 1;
}

float Magnitude(const TweenValue& v, int n) {
    float sum = 0;
    for (int c = 0; c < n; ++c) sum += v.v[c] * v.v[c];
    return std::sqrt(sum);
}

bool ValidDuration(float d) {
    if (std::isfinite(d) && d >= 0) return true;
    Log::ErrorF("Tween duration must be a number not below zero (got {}).", d);
    return false;
}

Vector3 ToV3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
TweenValue FromV3(Vector3 p) {
    TweenValue v;
    v.v[0] = p.x;
    v.v[1] = p.y;
    v.v[2] = p.z;
    return v;
}

}  // namespace

// The pool of tween slots, the list of running tweens and the update that drives them.
class TweenPool {
public:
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

    Slot& At(uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
    Slot* Find(uint32_t i, uint32_t g) {
        if (g == 0 || i >= count_) return nullptr;
        Slot& s = At(i);
        return s.alive && s.gen == g ? &s : nullptr;
    }

    void EnsureHooked() {
        if (!Engine::Exists()) return;
        Engine* e = &Engine::Get();
        if (hooked_ == e) return;
        e->onTweenPhase.Add(Action(&Tweens::Update));
        e->onShutdown.Add(Action(&TweenPool::OnShutdown));
        hooked_ = e;
    }

    static void OnShutdown() {
        auto& p = Get();
        {
            Scope scope;
            for (uint32_t i = 0; i < p.count_; ++i)
                if (p.At(i).alive) p.KillSlot(i, false);
        }
        p.active_.clear();
        p.stale_ = 0;
        p.hooked_ = nullptr;
    }

    void Reserve(size_t n) {
        while (static_cast<size_t>(chunks_.size()) * kChunkSize < n) chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
        active_.reserve(n);
        free_.reserve(n);
        recycle_.reserve(n);
    }

    // A fresh slot, on the running list when top-level.
    uint32_t Allocate(Kind kind) {
        EnsureHooked();
        uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            if (count_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
            i = count_++;
        }
        Slot& s = At(i);
        s.alive = true;
        s.kind = kind;
        s.createdFrame = Time::frameCount();
        s.ease = (kind == Kind::Sequence || kind == Kind::Shake) ? Ease::Linear : Tweens::defaultEase;
        if (active_.size() == active_.capacity()) active_.reserve(std::max<size_t>(64, active_.capacity() * 2));
        active_.push_back({i, s.gen});
        return i;
    }

    // Ends a slot: handles to it go stale at once; its memory is reused once no callback runs.
    void KillSlot(uint32_t i, bool fireKill) {
        Slot& s = At(i);
        if (!s.alive) return;
        s.alive = false;
        if (++s.gen == 0) s.gen = 1;
        if (!s.nested) ++stale_;
        Scope scope;
        if (s.kind == Kind::Sequence)
            for (size_t k = 0; k < s.items.size(); ++k) {
                const SeqItem& it = At(i).items[k];
                if (!it.isCallback && Find(it.child, it.childGen)) KillSlot(it.child, fireKill);
            }
        recycle_.push_back(i);
        if (fireKill && (s.hookBits & (1u << kKill))) s.hooks[kKill].SafeInvoke();
    }

    // Runs a hook in place (no copy, so no allocation); false when the tween died meanwhile.
    bool Fire(uint32_t i, uint32_t g, int hook) {
        Slot* s = Find(i, g);
        if (!s) return false;
        // A callback earlier in this update may have destroyed the target: die silently then.
        if (!LifeOk(*s)) {
            KillSlot(i, false);
            return false;
        }
        if (!(s->hookBits & (1u << hook))) return true;
        Scope scope;
        s->firing |= 1u << hook;
        s->hooks[hook].SafeInvoke();
        At(i).firing &= ~(1u << hook);
        return Find(i, g) != nullptr;
    }

    void Flush() {
        for (uint32_t i : recycle_) {
            At(i).Clear();
            free_.push_back(i);
        }
        recycle_.clear();
        if (!updating_ && stale_ > 64 && stale_ * 2 > active_.size()) Compact();
    }

    void Compact() {
        active_.erase(std::remove_if(active_.begin(), active_.end(),
                                     [this](const Active& a) {
                                         Slot* s = Find(a.index, a.gen);
                                         return !s || s->nested;
                                     }),
                      active_.end());
        stale_ = 0;
    }

    // ---- the plugins ----

    bool Startup(uint32_t i, uint32_t g) {
        Slot& s = At(i);
        s.started = true;
        s.lastLoop = 0;
        s.seqPos = -1;
        if (!LifeOk(s)) return true;
        try {
            switch (s.kind) {
                case Kind::Value:
                    if (!s.hasStart && s.get) s.get(s.start);
                    if (!s.fromApplied && s.relative)
                        for (int c = 0; c < s.comps; ++c) s.end.v[c] += s.start.v[c];
                    for (int c = 0; c < s.comps; ++c) s.change.v[c] = s.end.v[c] - s.start.v[c];
                    break;
                case Kind::Rotation: {
                    Vector3 from = s.local ? s.xf->localEulerAngles() : s.xf->eulerAngles();
                    Vector3 to = ToV3(s.end);
                    s.start = FromV3(from);
                    s.startRotation = s.xf->rotation();
                    Vector3 d;
                    if (s.relative || s.rotateMode == RotateMode::WorldAxisAdd || s.rotateMode == RotateMode::LocalAxisAdd)
                        d = to;
                    else if (s.rotateMode == RotateMode::FastBeyond360)
                        d = to - from;
                    else
                        d = {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z)};
                    s.change = FromV3(d);
                    break;
                }
                case Kind::Jump: {
                    Vector3 from = s.local ? s.xf->localPosition() : s.xf->position();
                    s.start = FromV3(from);
                    if (s.relative) s.end = FromV3(from + ToV3(s.end));
                    s.change = FromV3(ToV3(s.end) - from);
                    break;
                }
                case Kind::Shake:
                    s.start = FromV3(s.xf->localPosition());
                    BuildShake(s);
                    break;
                case Kind::Text: s.textCount = TextTyping::CountCharacters(s.text, s.richText); break;
                case Kind::Callback:
                case Kind::Sequence: break;
            }
        } catch (const std::exception& e) {
            Log::ErrorF("Exception while a tween read its start value: {}", e.what());
            KillSlot(i, false);
            return false;
        }
        if (s.speedBased) {
            float speed = static_cast<float>(s.duration);
            if (!(speed > 0) || !std::isfinite(speed)) {
                Log::ErrorF("Tween speed must be greater than zero (got {}); the tween is not played.", speed);
                KillSlot(i, false);
                return false;
            }
            float distance = 0;
            switch (s.kind) {
                case Kind::Value:
                case Kind::Rotation:
                case Kind::Jump: distance = Magnitude(s.change, s.kind == Kind::Value ? s.comps : 3); break;
                case Kind::Text: distance = static_cast<float>(s.textCount); break;
                default: distance = speed; break;
            }
            s.duration = distance / speed;
        }
        return Find(i, g) != nullptr;
    }

    void BuildShake(Slot& s) {
        int n = std::max(2, static_cast<int>(s.vibrato * s.duration));
        s.shakePoints.resize(static_cast<size_t>(n));
        float angle = Random::Range(0.f, 360.f);
        float spread = std::clamp(s.randomness, 0.f, 180.f);
        for (int k = 0; k < n - 1; ++k) {
            if (k > 0) {
                float turn = s.shakeMode == ShakeRandomnessMode::Full ? Random::Range(-spread, spread)
                                                                      : (k % 2 ? spread : -spread) * 0.5f;
                angle += 180.f + turn;
            }
            float strength = s.fadeOut ? 1.f - static_cast<float>(k) / static_cast<float>(n - 1) : 1.f;
            float rad = angle * Mathf::Deg2Rad;
            s.shakePoints[static_cast<size_t>(k)] = {std::cos(rad) * s.shakeStrength.x * strength,
                                                     std::sin(rad) * s.shakeStrength.y * strength, 0.f};
        }
        s.shakePoints.back() = {};  // home again
    }

    float EaseAt(const Slot& s, float t01) const {
        return s.useCurve ? s.curve.Evaluate(t01) : Easing::Evaluate(s.ease, t01, s.overshoot);
    }

    static float Snap(float v, bool on) { return on ? std::round(v) : v; }

    // Writes the value at (loop, time within the loop). False when a setter threw (the tween is killed).
    bool Apply(uint32_t i, int loop, double tl) {
        Slot& s = At(i);
        if (!LifeOk(s)) return true;
        float t01 = s.duration > 0 ? static_cast<float>(tl / s.duration) : 1.f;
        if (s.loopType == LoopType::Yoyo && (loop & 1)) t01 = 1.f - t01;
        float e = EaseAt(s, t01);
        float k = (s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f) + e;
        try {
            switch (s.kind) {
                case Kind::Value: {
                    TweenValue v;
                    bool whole = s.valueKind == TweenValueKind::Int;
                    // Blended rather than start + change * k, so the end is met exactly.
                    for (int c = 0; c < s.comps; ++c)
                        v.v[c] = Snap(s.start.v[c] * (1.f - k) + s.end.v[c] * k, s.snapping || whole);
                    if (whole) {
                        int n = static_cast<int>(v.v[0]);
                        if (n == s.lastInt) break;
                        s.lastInt = n;
                        if (s.onInt.IsBound()) {
                            s.onInt.SafeInvoke(n);
                            break;
                        }
                    }
                    if (s.onFloat.IsBound()) s.onFloat.SafeInvoke(v.v[0]);
                    else if (s.set) s.set(v);
                    break;
                }
                case Kind::Rotation: {
                    Vector3 d = ToV3(s.change) * k;
                    if (s.rotateMode == RotateMode::WorldAxisAdd) {
                        s.xf->rotation(Quaternion::Euler(d) * s.startRotation);
                    } else if (s.rotateMode == RotateMode::LocalAxisAdd) {
                        s.xf->rotation(s.startRotation * Quaternion::Euler(d));
                    } else {
                        Vector3 euler = ToV3(s.start) + d;
                        if (s.local) s.xf->localEulerAngles(euler);
                        else s.xf->eulerAngles(euler);
                    }
                    break;
                }
                case Kind::Jump: {
                    Vector3 p = ToV3(s.start) * (1.f - k) + ToV3(s.end) * k;
                    if (e > 0.f && e < 1.f) {
                        float u = e * static_cast<float>(s.jumpCount);
                        float f = u - std::floor(u);
                        p.y += s.jumpPower * 4.f * f * (1.f - f);
                    }
                    p = {Snap(p.x, s.snapping), Snap(p.y, s.snapping), Snap(p.z, s.snapping)};
                    if (s.local) s.xf->localPosition(p);
                    else s.xf->position(p);
                    break;
                }
                case Kind::Shake: {
                    size_t n = s.shakePoints.size();
                    float u = std::clamp(e, 0.f, 1.f) * static_cast<float>(n);
                    size_t seg = std::min(n - 1, static_cast<size_t>(u));
                    float f = std::clamp(u - static_cast<float>(seg), 0.f, 1.f);
                    Vector3 from = seg == 0 ? Vector3{} : s.shakePoints[seg - 1];
                    Vector3 p = ToV3(s.start) + Vector3::LerpUnclamped(from, s.shakePoints[seg], f);
                    p = {Snap(p.x, s.snapping), Snap(p.y, s.snapping), Snap(p.z, s.snapping)};
                    s.xf->localPosition(p);
                    break;
                }
                case Kind::Text: {
                    int n = std::clamp(static_cast<int>(std::floor(e * static_cast<float>(s.textCount) + 1e-4f)), 0, s.textCount);
                    if (t01 >= 1.f && s.loopType != LoopType::Yoyo) n = s.textCount;
                    if (n == s.lastShown) break;
                    s.lastShown = n;
                    TextTyping::VisiblePrefix(s.text, n, s.shown, s.richText);
                    s.textSetter.SafeInvoke(s.shown);
                    break;
                }
                case Kind::Callback:
                case Kind::Sequence: break;
            }
        } catch (const std::exception& ex) {
            Log::ErrorF("Exception while a tween set its value: {}", ex.what());
            KillSlot(i, false);
            return false;
        }
        return true;
    }

    // Loop number and time within it for a position after the delay.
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
    bool Goto(uint32_t i, uint32_t g, double pos) {
        Slot* s = Find(i, g);
        if (!s) return false;
        if (!s->started && !Startup(i, g)) return false;
        if (!s->startFired) {
            s->startFired = true;
            if (!Fire(i, g, kStart)) return false;
        }
        s = &At(i);
        if (s->loops < 0 && s->duration <= 0) s->loops = 1;  // an endless loop of no length plays once
        double full = SpanOf(*s);
        if (pos < 0) pos = 0;
        if (pos > full - kEpsilon) pos = full;
        s->position = pos;
        int loop;
        double tl;
        Locate(*s, pos, loop, tl);
        if (s->kind == Kind::Sequence) {
            if (!SeqApply(i, g, loop, tl)) return false;
        } else if (!Apply(i, loop, tl)) {
            return false;
        }
        if (!Fire(i, g, kUpdate)) return false;
        s = &At(i);
        int done;
        if (pos >= full) done = s->loops;
        else if (s->loops == 1) done = 0;
        else if (s->duration > 0) done = static_cast<int>(std::min<double>(INT_MAX, std::floor(pos / s->duration + 1e-9)));
        else done = 0;
        if (done < s->completedLoops) s->completedLoops = done;
        while (At(i).completedLoops < done) {
            ++At(i).completedLoops;
            if (!Fire(i, g, kStepComplete)) return false;
        }
        s = &At(i);
        if (pos >= full) {
            if (!s->completed) {
                s->completed = true;
                if (!Fire(i, g, kComplete)) return false;
                if (!At(i).nested) {
                    KillSlot(i, true);
                    return false;
                }
            }
        } else {
            s->completed = false;
        }
        return true;
    }

    // ---- sequences ----

    double InnerPosition(const Slot& s, int loop, double tl) const {
        double d = s.duration;
        double p = (s.loopType == LoopType::Yoyo && (loop & 1)) ? d - tl : tl;
        if (d <= 0) return 0;
        return d * EaseAt(s, static_cast<float>(p / d));
    }

    bool SeqApply(uint32_t i, uint32_t g, int loop, double tl) {
        while (At(i).lastLoop < loop) {
            Slot& s = At(i);
            int L = s.lastLoop;
            double endP = (s.loopType == LoopType::Yoyo && (L & 1)) ? 0 : s.duration;
            if (!SeqMove(i, g, s.seqPos, endP)) return false;
            Slot& s2 = At(i);
            ++s2.lastLoop;
            if (s2.loopType != LoopType::Yoyo) {
                Rewind(i);
                At(i).seqPos = -1;
            }
        }
        Slot& s = At(i);
        if (loop < s.lastLoop) s.lastLoop = loop;
        return SeqMove(i, g, s.seqPos, InnerPosition(s, loop, tl));
    }

    // Children back at their start values, last first, for the next loop of a restarting sequence.
    void Rewind(uint32_t i) {
        Slot& s = At(i);
        for (size_t k = s.items.size(); k-- > 0;) {
            const SeqItem& it = At(i).items[k];
            if (it.isCallback) continue;
            Slot* c = Find(it.child, it.childGen);
            if (!c || !c->started) continue;
            if (c->kind == Kind::Sequence) {
                Rewind(it.child);
                c->seqPos = -1;
            } else {
                Apply(it.child, 0, 0);
            }
            c = Find(it.child, it.childGen);
            if (!c) continue;
            c->position = 0;
            c->completed = false;
            c->completedLoops = 0;
            c->lastLoop = 0;
        }
    }

    bool SeqMove(uint32_t i, uint32_t g, double from, double to) {
        size_t n = At(i).items.size();
        if (to >= from) {
            for (size_t k = 0; k < n; ++k) {
                const SeqItem& it = At(i).items[k];
                if (it.isCallback) {
                    if (it.at > from && it.at <= to) {
                        Scope scope;
                        At(i).items[k].callback.SafeInvoke();
                        if (!Find(i, g)) return false;
                    }
                    continue;
                }
                Slot* c = Find(it.child, it.childGen);
                if (!c) continue;
                double span = ChildSpan(*c);
                double local = to - it.at;
                if (local < 0) continue;
                if (c->completed && from - it.at >= span) continue;
                double p = std::min(local, span) - c->delay;
                if (p < 0) continue;
                Goto(it.child, it.childGen, p);
                if (!Find(i, g)) return false;
            }
        } else {
            for (size_t k = n; k-- > 0;) {
                const SeqItem& it = At(i).items[k];
                if (it.isCallback) {
                    if (it.at <= from && it.at > to) {
                        Scope scope;
                        At(i).items[k].callback.SafeInvoke();
                        if (!Find(i, g)) return false;
                    }
                    continue;
                }
                Slot* c = Find(it.child, it.childGen);
                if (!c || !c->started) continue;
                double span = ChildSpan(*c);
                double local = to - it.at;
                if (local <= c->delay && from - it.at <= c->delay) continue;
                double p = std::clamp(local, 0.0, span) - c->delay;
                Goto(it.child, it.childGen, std::max(0.0, p));
                if (!Find(i, g)) return false;
            }
        }
        if (Slot* s = Find(i, g)) s->seqPos = to;
        return Find(i, g) != nullptr;
    }

    bool AddToSequence(uint32_t si, uint32_t sg, const TweenHandle& child, double at, bool prepend, bool join) {
        Slot* s = Find(si, sg);
        if (!s) return false;
        if (s->started) {
            Log::Error("A sequence can only be built before it starts.");
            return false;
        }
        Slot* c = Find(child.index(), child.generation());
        if (!c) return false;
        if (child.index() == si || c->nested || c->started) {
            Log::Error("A tween joins one sequence only, before it starts.");
            return false;
        }
        if (c->loops < 0) {
            Log::Warning("Endless loops are not allowed inside a sequence; the tween plays once.");
            c->loops = 1;
        }
        if (c->speedBased) {
            Log::Warning("A speed-based tween inside a sequence takes its speed as its duration.");
            c->speedBased = false;
        }
        c->nested = true;
        ++stale_;
        double span = ChildSpan(*c);
        if (prepend) {
            for (auto& it : s->items) it.at += span;
            s->duration += span;
            s->lastItemAt = 0;
            s->items.insert(s->items.begin(), SeqItem{0, false, child.index(), child.generation(), {}});
        } else {
            if (join) at = s->lastItemAt;
            else if (at < 0) at = s->duration;
            s->items.push_back(SeqItem{at, false, child.index(), child.generation(), {}});
            s->lastItemAt = at;
            s->duration = std::max(s->duration, at + span);
        }
        if (!s->target) s->target = c->target;
        return true;
    }

    bool AddCallback(uint32_t si, uint32_t sg, Action a, double at) {
        Slot* s = Find(si, sg);
        if (!s) return false;
        if (s->started) {
            Log::Error("A sequence can only be built before it starts.");
            return false;
        }
        if (at < 0) at = s->duration;
        s->items.push_back(SeqItem{at, true, 0, 0, std::move(a)});
        s->lastItemAt = at;
        s->duration = std::max(s->duration, at);
        return true;
    }

    // ---- the frame ----

    void Update() {
        if (updating_) return;
        Scope scope;
        updating_ = true;
        double gameDt = Time::deltaTime(), realDt = Time::unscaledDeltaTime();
        long long frame = Time::frameCount();
        size_t n = active_.size();
        for (size_t k = 0; k < n; ++k) {
            Active a = active_[k];
            Slot* s = Find(a.index, a.gen);
            if (!s || s->nested) continue;
            if (!LifeOk(*s)) {
                KillSlot(a.index, false);
                continue;
            }
            if (s->paused) continue;
            if (s->createdFrame != frame) s->elapsed += s->mode == TimeMode::Real ? realDt : gameDt;
            double pos = s->elapsed - s->delay;
            if (pos < -kEpsilon) continue;
            Goto(a.index, a.gen, pos);
        }
        updating_ = false;
        if (stale_ > 0) Compact();
    }

    // Jumps to the end with the callbacks; false when it cannot (endless, nested).
    void CompleteSlot(uint32_t i, uint32_t g) {
        Slot* s = Find(i, g);
        if (!s || s->nested) return;
        if (!LifeOk(*s)) {
            KillSlot(i, false);
            return;
        }
        if (s->loops < 0 || s->completing) return;
        Scope scope;
        s->completing = true;
        if (!s->started && !Startup(i, g)) return;
        s = Find(i, g);
        if (!s) return;
        Goto(i, g, SpanOf(*s));
        if (Slot* left = Find(i, g)) left->completing = false;
    }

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

namespace {
TweenPool& Pool() { return TweenPool::Get(); }

bool MatchesKey(const Slot& s, const void* key) { return key && (s.target == key || s.id == key); }

bool TransformUsable(const Transform* t) {
    if (t && !t->IsDestroyed()) return true;
    Log::Error("A tween's target transform is missing or destroyed.");
    return false;
}

void Link(Slot& s, const void* target, const Object* link) {
    s.target = target;
    if (link && !link->IsDestroyed()) s.life = link->Token();
}
}  // namespace

// ---- detail ----

bool detail::TweenWaiting(uint32_t index, uint32_t generation) {
    Slot* s = Pool().Find(index, generation);
    return s && LifeOk(*s) && !s->completed;
}

Tween detail::MakeValueTween(TweenValueKind kind, const void* target, const Object* link, TweenGetter get,
                             TweenSetter set, const TweenValue& end, float duration) {
    if (!ValidDuration(duration)) return {};
    if (link && link->IsDestroyed()) {
        Log::Error("A tween's target is destroyed.");
        return {};
    }
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Value);
    Slot& s = p.At(i);
    s.valueKind = kind;
    s.comps = CompsOf(kind);
    s.duration = duration;
    s.end = end;
    s.get = std::move(get);
    s.set = std::move(set);
    Link(s, target, link);
    return TweenPool::MakeTween(i);
}

void detail::SetTypewriterRichText(const TweenHandle& t, bool richText) {
    if (Slot* s = Pool().Find(t.index(), t.generation()); s && s->kind == Kind::Text) s->richText = richText;
}

// ---- handle ----

bool TweenHandle::IsActive() const {
    Slot* s = Pool().Find(index_, gen_);
    return s && LifeOk(*s);
}
bool TweenHandle::IsPlaying() const {
    Slot* s = Pool().Find(index_, gen_);
    return s && LifeOk(*s) && !s->paused && !s->completed;
}
bool TweenHandle::IsNested() const {
    Slot* s = Pool().Find(index_, gen_);
    return s && s->nested;
}

void TweenHandle::Kill(bool complete) const {
    auto& p = Pool();
    Slot* s = p.Find(index_, gen_);
    if (!s) return;
    if (s->nested) {
        Log::Warning("A tween inside a sequence is killed with its sequence.");
        return;
    }
    TweenPool::Scope scope;
    if (complete) p.CompleteSlot(index_, gen_);
    if (p.Find(index_, gen_)) p.KillSlot(index_, LifeOk(p.At(index_)));
}

void TweenHandle::Complete() const { Pool().CompleteSlot(index_, gen_); }

void TweenHandle::Pause() const {
    if (Slot* s = Pool().Find(index_, gen_); s && !s->nested) s->paused = true;
}
void TweenHandle::Play() const {
    if (Slot* s = Pool().Find(index_, gen_)) s->paused = false;
}
void TweenHandle::TogglePause() const {
    if (Slot* s = Pool().Find(index_, gen_); s && !s->nested) s->paused = !s->paused;
}

float TweenHandle::Duration(bool includeLoops) const {
    Slot* s = Pool().Find(index_, gen_);
    if (!s) return 0;
    if (!includeLoops) return static_cast<float>(s->duration);
    return s->loops < 0 ? -1.f : static_cast<float>(s->duration * s->loops);
}
float TweenHandle::Elapsed(bool includeLoops) const {
    Slot* s = Pool().Find(index_, gen_);
    if (!s) return 0;
    if (includeLoops || s->duration <= 0) return static_cast<float>(s->position);
    int loop;
    double tl;
    TweenPool::Locate(*s, s->position, loop, tl);
    return static_cast<float>(tl);
}
int TweenHandle::Loops() const {
    Slot* s = Pool().Find(index_, gen_);
    return s ? s->loops : 0;
}
int TweenHandle::CompletedLoops() const {
    Slot* s = Pool().Find(index_, gen_);
    return s ? s->completedLoops : 0;
}
float TweenHandle::Delay() const {
    Slot* s = Pool().Find(index_, gen_);
    return s ? static_cast<float>(s->delay) : 0.f;
}

namespace {
// A slot whose timing may still change: alive, not started, not inside a sequence.
Slot* Unstarted(uint32_t i, uint32_t g, const char* what) {
    Slot* s = Pool().Find(i, g);
    if (!s) return nullptr;
    if (s->started || s->nested) {
        Log::WarningF("A tween's {} can only be set before it starts and outside a sequence.", what);
        return nullptr;
    }
    return s;
}
}  // namespace

void TweenHandle::SetEaseCore(Ease e, float overshoot) const {
    if (Slot* s = Pool().Find(index_, gen_)) {
        s->ease = e;
        s->overshoot = overshoot;
        s->useCurve = false;
    }
}
void TweenHandle::SetCurveCore(const AnimationCurve& c) const {
    if (Slot* s = Pool().Find(index_, gen_)) {
        s->curve.keys.assign(c.keys.begin(), c.keys.end());
        s->useCurve = true;
    }
}
void TweenHandle::SetLoopsCore(int loops, LoopType type) const {
    if (Slot* s = Unstarted(index_, gen_, "loops")) {
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
}
void TweenHandle::SetDelayCore(float seconds) const {
    if (Slot* s = Unstarted(index_, gen_, "delay")) s->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
}
void TweenHandle::SetTimeModeCore(TimeMode mode) const {
    if (Slot* s = Pool().Find(index_, gen_)) s->mode = mode;
}
void TweenHandle::SetRelativeCore(bool on) const {
    if (Slot* s = Unstarted(index_, gen_, "relative mode")) s->relative = on;
}
void TweenHandle::SetSpeedBasedCore(bool on) const {
    if (Slot* s = Unstarted(index_, gen_, "speed")) {
        if (s->kind == Kind::Sequence || s->kind == Kind::Callback || s->kind == Kind::Shake) {
            Log::Warning("Only value, rotation, jump and typewriter tweens can be speed-based.");
            return;
        }
        s->speedBased = on;
    }
}
void TweenHandle::SetSnappingCore(bool on) const {
    if (Slot* s = Pool().Find(index_, gen_)) s->snapping = on;
}
void TweenHandle::SetTargetCore(const void* target) const {
    if (Slot* s = Pool().Find(index_, gen_)) s->target = target;
}
void TweenHandle::SetIdCore(const void* id) const {
    if (Slot* s = Pool().Find(index_, gen_)) s->id = id;
}
void TweenHandle::SetIntIdCore(long long id) const {
    if (Slot* s = Pool().Find(index_, gen_)) {
        s->hasIntId = true;
        s->intId = id;
    }
}
void TweenHandle::SetStringIdCore(std::string_view id) const {
    if (Slot* s = Pool().Find(index_, gen_)) {
        s->hasStringId = true;
        s->stringId.assign(id);
    }
}
void TweenHandle::SetLinkCore(const Object* owner) const {
    if (Slot* s = Pool().Find(index_, gen_)) {
        if (owner) s->life = owner->Token();
        else s->life.reset();
    }
}

void TweenHandle::FromCore(bool relative) const {
    Slot* s = Unstarted(index_, gen_, "start value");
    if (!s) return;
    if (s->kind != Kind::Value || !s->get) {
        Log::Warning("From works on value and property tweens only.");
        return;
    }
    float v[4];
    for (int c = 0; c < 4; ++c) v[c] = s->end.v[c];
    // Relative From: the end value is an offset from where the property stands.
    FromValueCore(v, s->comps, relative, true);
}

void TweenHandle::FromValueCore(const float* v, int n, bool relative, bool toCurrent) const {
    auto& p = Pool();
    Slot* s = Unstarted(index_, gen_, "start value");
    if (!s) return;
    if (s->kind != Kind::Value || !s->get || n != s->comps) {
        Log::Warning("From works on value and property tweens only, with a value of the tween's kind.");
        return;
    }
    if (!LifeOk(*s)) return;
    TweenPool::Scope scope;
    TweenValue current;
    try {
        s->get(current);
    } catch (const std::exception& e) {
        Log::ErrorF("Exception while a tween read its start value: {}", e.what());
        p.KillSlot(index_, false);
        return;
    }
    for (int c = 0; c < s->comps; ++c) {
        s->start.v[c] = relative ? current.v[c] + v[c] : v[c];
        if (toCurrent) s->end.v[c] = current.v[c];
        else if (s->relative) s->end.v[c] += current.v[c];
        s->change.v[c] = s->end.v[c] - s->start.v[c];
    }
    s->hasStart = s->fromApplied = true;
    s->relative = false;
    p.Apply(index_, 0, 0);
}

void TweenHandle::SetHookCore(Hook h, Action a) const {
    Slot* s = Pool().Find(index_, gen_);
    if (!s) return;
    int k = static_cast<int>(h);
    if (s->firing & (1u << k)) {
        Log::Warning("A tween's callback cannot be replaced while it runs.");
        return;
    }
    s->hooks[k] = std::move(a);
    if (s->hooks[k].IsBound()) s->hookBits |= 1u << k;
    else s->hookBits &= ~(1u << k);
}

// ---- sequence building ----

Sequence& Sequence::Append(const TweenHandle& t) {
    Pool().AddToSequence(index_, gen_, t, -1, false, false);
    return *this;
}
Sequence& Sequence::Join(const TweenHandle& t) {
    Pool().AddToSequence(index_, gen_, t, 0, false, true);
    return *this;
}
Sequence& Sequence::Insert(float at, const TweenHandle& t) {
    Pool().AddToSequence(index_, gen_, t, std::max(0.f, at), false, false);
    return *this;
}
Sequence& Sequence::Prepend(const TweenHandle& t) {
    Pool().AddToSequence(index_, gen_, t, 0, true, false);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (Slot* s = Unstarted(index_, gen_, "timeline")) {
        s->lastItemAt = s->duration;
        s->duration += std::max(0.f, seconds);
    }
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (Slot* s = Unstarted(index_, gen_, "timeline")) {
        double d = std::max(0.f, seconds);
        for (auto& it : s->items) it.at += d;
        s->duration += d;
        s->lastItemAt += d;
    }
    return *this;
}
Sequence& Sequence::AppendCallbackCore(Action a) {
    Pool().AddCallback(index_, gen_, std::move(a), -1);
    return *this;
}
Sequence& Sequence::InsertCallbackCore(float at, Action a) {
    Pool().AddCallback(index_, gen_, std::move(a), std::max(0.f, at));
    return *this;
}

// ---- Tweens ----

void Tweens::Init() { Pool().EnsureHooked(); }

void Tweens::SetCapacity(int tweens, int sequences) {
    Pool().Reserve(static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences)));
}

void Tweens::Update() { Pool().Update(); }

Tween Tweens::Float(float from, float to, float duration, Delegate<void(float)> onUpdate) {
    if (!ValidDuration(duration)) return {};
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Value);
    Slot& s = p.At(i);
    s.duration = duration;
    s.start.v[0] = from;
    s.end.v[0] = to;
    s.hasStart = true;
    s.onFloat = std::move(onUpdate);
    return TweenPool::MakeTween(i);
}

Tween Tweens::Int(int from, int to, float duration, Delegate<void(int)> onStep) {
    if (!ValidDuration(duration)) return {};
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Value);
    Slot& s = p.At(i);
    s.valueKind = TweenValueKind::Int;
    s.duration = duration;
    s.start.v[0] = static_cast<float>(from);
    s.end.v[0] = static_cast<float>(to);
    s.hasStart = true;
    s.onInt = std::move(onStep);
    return TweenPool::MakeTween(i);
}

Tween Tweens::Typewriter(const Object* target, Delegate<void(const std::string&)> setter, std::string text,
                         float duration) {
    if (!ValidDuration(duration)) return {};
    if (target && target->IsDestroyed()) {
        Log::Error("A tween's target is destroyed.");
        return {};
    }
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Text);
    Slot& s = p.At(i);
    s.duration = duration;
    s.text = std::move(text);
    s.textSetter = std::move(setter);
    Link(s, target, target);
    return TweenPool::MakeTween(i);
}

Tween Tweens::DelayedCall(float delay, Action callback, bool ignoreTimeScale) {
    if (!ValidDuration(delay)) return {};
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Callback);
    Slot& s = p.At(i);
    s.duration = delay;
    s.mode = ignoreTimeScale ? TimeMode::Real : TimeMode::Game;
    s.hooks[kComplete] = std::move(callback);
    if (s.hooks[kComplete].IsBound()) s.hookBits |= 1u << kComplete;
    return TweenPool::MakeTween(i);
}

::engine::Sequence Tweens::Sequence() {
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Sequence);
    return TweenPool::MakeSequence(i);
}

float Tweens::EasedValue(float from, float to, float fraction, Ease ease) {
    return from + (to - from) * Easing::Evaluate(ease, fraction);
}
float Tweens::EasedValue(float from, float to, float fraction, const AnimationCurve& curve) {
    return from + (to - from) * curve.Evaluate(fraction);
}

float Tweens::DurationForSpeed(float distance, float speed) {
    if (!(speed > 0) || !std::isfinite(speed)) {
        Log::ErrorF("Tween speed must be greater than zero (got {}); the tween is not played.", speed);
        return -1.f;
    }
    return std::fabs(distance) / speed;
}

// ---- transform shortcuts ----

namespace {
template <class G, class S>
Tween TransformValue(Transform* t, TweenValueKind kind, G get, S set, const TweenValue& end, float duration, bool snap) {
    if (!TransformUsable(t)) return {};
    Tween tw = detail::MakeValueTween(kind, t, t, std::move(get), std::move(set), end, duration);
    if (snap) tw.SetSnapping(true);
    return tw;
}
TweenValue One(float f) {
    TweenValue v;
    v.v[0] = f;
    return v;
}
}  // namespace

Tween Tweens::Move(Transform* t, Vector3 end, float duration, bool snapping) {
    return TransformValue(t, TweenValueKind::Vector3, [t](TweenValue& v) { v = FromV3(t->position()); },
                          [t](const TweenValue& v) { t->position(ToV3(v)); }, FromV3(end), duration, snapping);
}
Tween Tweens::LocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    return TransformValue(t, TweenValueKind::Vector3, [t](TweenValue& v) { v = FromV3(t->localPosition()); },
                          [t](const TweenValue& v) { t->localPosition(ToV3(v)); }, FromV3(end), duration, snapping);
}

#define TAMSEL_AXIS_TWEEN(Name, Get, Set, axis)                                                              \
    Tween Tweens::Name(Transform* t, float value, float duration, bool snapping) {                           \
        return TransformValue(                                                                               \
            t, TweenValueKind::Float, [t](TweenValue& v) { v.v[0] = t->Get().axis; },                      \
            [t](const TweenValue& v) {                                                                       \
                Vector3 p = t->Get();                                                                        \
                p.axis = v.v[0];                                                                             \
                t->Set(p);                                                                                   \
            },                                                                                               \
            One(value), duration, snapping);                                                                 \
    }
TAMSEL_AXIS_TWEEN(MoveX, position, position, x)
TAMSEL_AXIS_TWEEN(MoveY, position, position, y)
TAMSEL_AXIS_TWEEN(MoveZ, position, position, z)
TAMSEL_AXIS_TWEEN(LocalMoveX, localPosition, localPosition, x)
TAMSEL_AXIS_TWEEN(LocalMoveY, localPosition, localPosition, y)
TAMSEL_AXIS_TWEEN(LocalMoveZ, localPosition, localPosition, z)
#undef TAMSEL_AXIS_TWEEN

Tween Tweens::Scale(Transform* t, Vector3 end, float duration) {
    return TransformValue(t, TweenValueKind::Vector3, [t](TweenValue& v) { v = FromV3(t->localScale()); },
                          [t](const TweenValue& v) { t->localScale(ToV3(v)); }, FromV3(end), duration, false);
}
Tween Tweens::Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3{uniform, uniform, uniform}, duration);
}

#define TAMSEL_SCALE_AXIS(Name, axis)                                                                        \
    Tween Tweens::Name(Transform* t, float value, float duration) {                                          \
        return TransformValue(                                                                               \
            t, TweenValueKind::Float, [t](TweenValue& v) { v.v[0] = t->localScale().axis; },               \
            [t](const TweenValue& v) {                                                                       \
                Vector3 s = t->localScale();                                                                 \
                s.axis = v.v[0];                                                                             \
                t->localScale(s);                                                                            \
            },                                                                                               \
            One(value), duration, false);                                                                    \
    }
TAMSEL_SCALE_AXIS(ScaleX, x)
TAMSEL_SCALE_AXIS(ScaleY, y)
TAMSEL_SCALE_AXIS(ScaleZ, z)
#undef TAMSEL_SCALE_AXIS

namespace {
Tween RotateTween(Transform* t, Vector3 euler, float duration, RotateMode mode, bool local) {
    if (!TransformUsable(t) || !ValidDuration(duration)) return {};
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Rotation);
    Slot& s = p.At(i);
    s.duration = duration;
    s.xf = t;
    s.local = local;
    s.rotateMode = mode;
    s.end = FromV3(euler);
    Link(s, t, t);
    return TweenPool::MakeTween(i);
}

Sequence JumpTween(Transform* t, Vector3 end, float power, int count, float duration, bool snapping, bool local) {
    if (!TransformUsable(t) || !ValidDuration(duration)) return {};
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Jump);
    Slot& s = p.At(i);
    s.ease = Ease::Linear;  // the sequence carries the ease of the whole jump
    s.duration = duration;
    s.xf = t;
    s.local = local;
    s.end = FromV3(end);
    s.jumpPower = power;
    s.jumpCount = std::max(1, count);
    s.snapping = snapping;
    Link(s, t, t);
    Tween hop = TweenPool::MakeTween(i);
    Sequence seq = Tweens::Sequence();
    seq.Append(hop).SetEase(Tweens::defaultEase).SetTarget(t).SetLink(t);
    return seq;
}

Tween ShakeTween(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                 bool fadeOut, ShakeRandomnessMode mode) {
    if (!TransformUsable(t) || !ValidDuration(duration)) return {};
    auto& p = Pool();
    uint32_t i = p.Allocate(Kind::Shake);
    Slot& s = p.At(i);
    s.duration = duration;
    s.xf = t;
    s.local = true;
    s.shakeStrength = strength;
    s.vibrato = std::max(1, vibrato);
    s.randomness = randomness;
    s.snapping = snapping;
    s.fadeOut = fadeOut;
    s.shakeMode = mode;
    Link(s, t, t);
    return TweenPool::MakeTween(i);
}
}  // namespace

Tween Tweens::Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, false);
}
Tween Tweens::LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, true);
}
Sequence Tweens::Jump(Transform* t, Vector3 end, float power, int count, float duration, bool snapping) {
    return JumpTween(t, end, power, count, duration, snapping, false);
}
Sequence Tweens::LocalJump(Transform* t, Vector3 end, float power, int count, float duration, bool snapping) {
    return JumpTween(t, end, power, count, duration, snapping, true);
}
Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut, ShakeRandomnessMode mode) {
    return ShakeTween(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut, mode);
}
Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut, ShakeRandomnessMode mode) {
    return ShakeTween(t, duration, strength, vibrato, randomness, snapping, fadeOut, mode);
}

// ---- control ----

namespace {
int KillMatching(const std::function<bool(const Slot&)>& match, bool complete) {
    auto& p = Pool();
    return p.ForEachTopLevel(match, [&](uint32_t i, uint32_t g) {
        if (complete) p.CompleteSlot(i, g);
        if (p.Find(i, g)) p.KillSlot(i, LifeOk(p.At(i)));
    });
}
}  // namespace

int Tweens::Kill(const void* key, bool complete) {
    if (!key) return 0;
    return KillMatching([key](const Slot& s) { return MatchesKey(s, key); }, complete);
}
int Tweens::KillById(int id, bool complete) {
    return KillMatching([id](const Slot& s) { return s.hasIntId && s.intId == id; }, complete);
}
int Tweens::KillById(std::string_view id, bool complete) {
    return KillMatching([id](const Slot& s) { return s.hasStringId && s.stringId == id; }, complete);
}
int Tweens::KillAll(bool complete) {
    return KillMatching([](const Slot&) { return true; }, complete);
}
int Tweens::Complete(const void* key) {
    if (!key) return 0;
    auto& p = Pool();
    return p.ForEachTopLevel([key](const Slot& s) { return MatchesKey(s, key) && s.loops >= 0; },
                             [&](uint32_t i, uint32_t g) { p.CompleteSlot(i, g); });
}
int Tweens::CompleteAll() {
    auto& p = Pool();
    return p.ForEachTopLevel([](const Slot& s) { return s.loops >= 0; },
                             [&](uint32_t i, uint32_t g) { p.CompleteSlot(i, g); });
}
int Tweens::Pause(const void* key) {
    auto& p = Pool();
    return p.ForEachTopLevel([key](const Slot& s) { return MatchesKey(s, key); },
                             [&](uint32_t i, uint32_t) { p.At(i).paused = true; });
}
int Tweens::Play(const void* key) {
    auto& p = Pool();
    return p.ForEachTopLevel([key](const Slot& s) { return MatchesKey(s, key); },
                             [&](uint32_t i, uint32_t) { p.At(i).paused = false; });
}
bool Tweens::IsTweening(const void* key) {
    auto& p = Pool();
    for (const auto& a : p.active())
        if (Slot* s = p.Find(a.index, a.gen); s && !s->nested && LifeOk(*s) && MatchesKey(*s, key)) return true;
    return false;
}
int Tweens::TotalActiveTweens() {
    auto& p = Pool();
    int n = 0;
    for (const auto& a : p.active())
        if (Slot* s = p.Find(a.index, a.gen); s && !s->nested && LifeOk(*s)) ++n;
    return n;
}
int Tweens::TotalPlayingTweens() {
    auto& p = Pool();
    int n = 0;
    for (const auto& a : p.active())
        if (Slot* s = p.Find(a.index, a.gen); s && !s->nested && LifeOk(*s) && !s->paused) ++n;
    return n;
}

}  // namespace engine
