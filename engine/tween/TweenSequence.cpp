// Sequences: tweens and callbacks on one timeline, driven by the sequence's own position.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace engine {

using namespace tween_detail;

// ---- the timeline ----

double TweenPool::InnerPosition(const Slot& s, int loop, double tl) const {
    double d = s.duration;
    double p = (s.loopType == LoopType::Yoyo && (loop & 1)) ? d - tl : tl;
    if (d <= 0) return 0;
    return d * EaseAt(s, static_cast<float>(p / d));
}

bool TweenPool::SeqApply(uint32_t i, uint32_t g, int loop, double tl) {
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
void TweenPool::Rewind(uint32_t i) {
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

bool TweenPool::SeqMove(uint32_t i, uint32_t g, double from, double to) {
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

// ---- building (the pool's side) ----

bool TweenPool::AddToSequence(uint32_t si, uint32_t sg, const TweenHandle& child, double at, bool prepend, bool join) {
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

bool TweenPool::AddCallback(uint32_t si, uint32_t sg, Action a, double at) {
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

}  // namespace engine
