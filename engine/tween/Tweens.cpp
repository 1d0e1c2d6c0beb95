// The tween library's front: making tweens and sequences, and control by target or id. The
// shortcuts over engine types are in TransformTweens.cpp and ComponentTweens.cpp.
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace engine {

using namespace tween_detail;

namespace {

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

bool MatchesKey(const Slot& s, const void* key) { return key && (s.target == key || s.id == key); }

}  // namespace

bool tween_detail::ValidDuration(float d) {
    if (std::isfinite(d) && d >= 0) return true;
    Log::ErrorF("Tween duration must be a number not below zero (got {}).", d);
    return false;
}

void tween_detail::Link(Slot& s, const void* target, const Object* link) {
    s.target = target;
    if (link && !link->IsDestroyed()) s.life = link->Token();
}

// ---- making tweens ----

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
    s.start.whole = from;
    s.end.whole = to;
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
