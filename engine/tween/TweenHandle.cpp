// The operations on a tween handle. Each finds the slot by index and generation first, so a
// stale handle does nothing and answers as for a finished tween.
#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace engine {

using namespace tween_detail;

namespace {
// A start value given as a float, as the whole number an integer tween counts from.
long long WholeOf(float f) {
    if (std::isnan(f)) return 0;
    return std::llround(std::clamp(static_cast<double>(f), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
}  // namespace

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

Slot* tween_detail::Unstarted(uint32_t i, uint32_t g, const char* what) {
    Slot* s = Pool().Find(i, g);
    if (!s) return nullptr;
    if (s->started || s->nested) {
        Log::WarningF("A tween's {} can only be set before it starts and outside a sequence.", what);
        return nullptr;
    }
    return s;
}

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
    } catch (...) {
        Log::Error("Exception while a tween read its start value: unknown exception");
        p.KillSlot(index_, false);
        return;
    }
    for (int c = 0; c < s->comps; ++c) {
        s->start.v[c] = relative ? current.v[c] + v[c] : v[c];
        if (toCurrent) s->end.v[c] = current.v[c];
        else if (s->relative) s->end.v[c] += current.v[c];
        s->change.v[c] = s->end.v[c] - s->start.v[c];
    }
    if (s->valueKind == TweenValueKind::Int) {
        // The whole value, exact: From() starts at the end value, From(x) at x in whole numbers.
        long long given = toCurrent ? s->end.whole : WholeOf(v[0]);
        long long end = toCurrent ? current.whole : s->end.whole + (s->relative ? current.whole : 0);
        s->start.whole = relative ? current.whole + given : given;
        s->end.whole = end;
        s->change.whole = s->end.whole - s->start.whole;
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

void detail::SetTypewriterRichText(const TweenHandle& t, bool richText) {
    if (Slot* s = Pool().Find(t.index(), t.generation()); s && s->kind == Kind::Text) s->richText = richText;
}

}  // namespace engine
