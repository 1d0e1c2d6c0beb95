// What each kind of tween does when it starts (read its start value, settle its change) and at
// every update (write its value at a point of its timeline).
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TextTyping.h"
#include "engine/tween/TweenPool.h"

namespace engine {

using namespace tween_detail;

namespace {

float Magnitude(const TweenValue& v, int n) {
    float sum = 0;
    for (int c = 0; c < n; ++c) sum += v.v[c] * v.v[c];
    return std::sqrt(sum);
}

float Snap(float v, bool on) { return on ? std::round(v) : v; }

}  // namespace

bool TweenPool::Startup(uint32_t i, uint32_t g) {
    Slot& s = At(i);
    s.started = true;
    s.lastLoop = 0;
    s.seqPos = -1;
    if (!LifeOk(s)) return true;
    try {
        switch (s.kind) {
            case Kind::Value:
                if (!s.hasStart && s.get) s.get(s.start);
                if (!s.fromApplied && s.relative) {
                    for (int c = 0; c < s.comps; ++c) s.end.v[c] += s.start.v[c];
                    s.end.whole += s.start.whole;
                }
                for (int c = 0; c < s.comps; ++c) s.change.v[c] = s.end.v[c] - s.start.v[c];
                s.change.whole = s.end.whole - s.start.whole;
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
    } catch (...) {
        Log::Error("Exception while a tween read its start value: unknown exception");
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

void TweenPool::BuildShake(Slot& s) {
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

float TweenPool::EaseAt(const Slot& s, float t01) const {
    return s.useCurve ? s.curve.Evaluate(t01) : Easing::Evaluate(s.ease, t01, s.overshoot);
}

namespace {

// The value at blend `k`, rounded when asked; an Int tween calls its setter only when the whole
// number changes.
void ApplyValue(Slot& s, float k) {
    TweenValue v;
    bool whole = s.valueKind == TweenValueKind::Int;
    // Blended rather than start + change * k, so the end is met exactly.
    for (int c = 0; c < s.comps; ++c) v.v[c] = Snap(s.start.v[c] * (1.f - k) + s.end.v[c] * k, s.snapping || whole);
    if (whole) {
        // In doubles, exact for every int; an overshooting ease stops at the ends of the range.
        double x = static_cast<double>(s.start.whole) * (1.0 - k) + static_cast<double>(s.end.whole) * k;
        x = std::round(std::clamp(x, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
        int n = std::isnan(x) ? static_cast<int>(s.start.whole) : static_cast<int>(x);
        v.v[0] = static_cast<float>(n);
        v.whole = n;
        if (n == s.lastInt) return;
        s.lastInt = n;
        if (s.onInt.IsBound()) {
            s.onInt.SafeInvoke(n);
            return;
        }
    }
    if (s.onFloat.IsBound()) s.onFloat.SafeInvoke(v.v[0]);
    else if (s.set) s.set(v);
}

void ApplyRotation(Slot& s, float k) {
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
}

// The straight path at blend `k`, lifted by one parabola a jump over eased time `e`.
void ApplyJump(Slot& s, float e, float k) {
    Vector3 p = ToV3(s.start) * (1.f - k) + ToV3(s.end) * k;
    if (e > 0.f && e < 1.f) {
        float u = e * static_cast<float>(s.jumpCount);
        float f = u - std::floor(u);
        p.y += s.jumpPower * 4.f * f * (1.f - f);
    }
    p = {Snap(p.x, s.snapping), Snap(p.y, s.snapping), Snap(p.z, s.snapping)};
    if (s.local) s.xf->localPosition(p);
    else s.xf->position(p);
}

// Along the shake's points, one segment each, from the start position.
void ApplyShake(Slot& s, float e) {
    size_t n = s.shakePoints.size();
    float u = std::clamp(e, 0.f, 1.f) * static_cast<float>(n);
    size_t seg = std::min(n - 1, static_cast<size_t>(u));
    float f = std::clamp(u - static_cast<float>(seg), 0.f, 1.f);
    Vector3 from = seg == 0 ? Vector3{} : s.shakePoints[seg - 1];
    Vector3 p = ToV3(s.start) + Vector3::LerpUnclamped(from, s.shakePoints[seg], f);
    p = {Snap(p.x, s.snapping), Snap(p.y, s.snapping), Snap(p.z, s.snapping)};
    s.xf->localPosition(p);
}

// The visible prefix of the text; the setter hears only a change of its length.
void ApplyText(Slot& s, float e, float t01) {
    int n = std::clamp(static_cast<int>(std::floor(e * static_cast<float>(s.textCount) + 1e-4f)), 0, s.textCount);
    if (t01 >= 1.f && s.loopType != LoopType::Yoyo) n = s.textCount;
    if (n == s.lastShown) return;
    s.lastShown = n;
    TextTyping::VisiblePrefix(s.text, n, s.shown, s.richText);
    s.textSetter.SafeInvoke(s.shown);
}

}  // namespace

bool TweenPool::Apply(uint32_t i, int loop, double tl) {
    Slot& s = At(i);
    if (!LifeOk(s)) return true;
    float t01 = s.duration > 0 ? static_cast<float>(tl / s.duration) : 1.f;
    if (s.loopType == LoopType::Yoyo && (loop & 1)) t01 = 1.f - t01;
    float e = EaseAt(s, t01);
    float k = (s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f) + e;
    try {
        switch (s.kind) {
            case Kind::Value: ApplyValue(s, k); break;
            case Kind::Rotation: ApplyRotation(s, k); break;
            case Kind::Jump: ApplyJump(s, e, k); break;
            case Kind::Shake: ApplyShake(s, e); break;
            case Kind::Text: ApplyText(s, e, t01); break;
            case Kind::Callback:
            case Kind::Sequence: break;
        }
    } catch (const std::exception& ex) {
        Log::ErrorF("Exception while a tween set its value: {}", ex.what());
        KillSlot(i, false);
        return false;
    } catch (...) {
        Log::Error("Exception while a tween set its value: unknown exception");
        KillSlot(i, false);
        return false;
    }
    return true;
}

}  // namespace engine
