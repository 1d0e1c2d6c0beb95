#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

using namespace tween_detail;

// ---- slots ----

void TweenPool::EnsureHooked() {
    if (!Engine::Exists()) return;
    Engine* e = &Engine::Get();
    if (hooked_ == e) return;
    e->onTweenPhase.Add(Action(&Tweens::Update));
    e->onShutdown.Add(Action(&TweenPool::OnShutdown));
    hooked_ = e;
}

void TweenPool::OnShutdown() {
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

void TweenPool::Reserve(size_t n) {
    while (static_cast<size_t>(chunks_.size()) * kChunkSize < n) chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
    active_.reserve(n);
    free_.reserve(n);
    recycle_.reserve(n);
}

uint32_t TweenPool::Allocate(Kind kind) {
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

void TweenPool::KillSlot(uint32_t i, bool fireKill) {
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

bool TweenPool::Fire(uint32_t i, uint32_t g, int hook) {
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

void TweenPool::Flush() {
    for (uint32_t i : recycle_) {
        At(i).Clear();
        free_.push_back(i);
    }
    recycle_.clear();
    if (!updating_ && stale_ > 64 && stale_ * 2 > active_.size()) Compact();
}

void TweenPool::Compact() {
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [this](const Active& a) {
                                     Slot* s = Find(a.index, a.gen);
                                     return !s || s->nested;
                                 }),
                  active_.end());
    stale_ = 0;
}

// ---- the timeline ----

bool TweenPool::Goto(uint32_t i, uint32_t g, double pos) {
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

void TweenPool::Update() {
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

void TweenPool::CompleteSlot(uint32_t i, uint32_t g) {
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

// ---- detail ----

bool detail::TweenWaiting(uint32_t index, uint32_t generation) {
    Slot* s = Pool().Find(index, generation);
    return s && LifeOk(*s) && !s->completed;
}

}  // namespace engine
