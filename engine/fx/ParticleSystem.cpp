#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

float MinMaxCurve::Sample() const { return min == max ? min : Random::Range(min, max); }

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // An inactive system keeps nothing on screen and reports nothing.
    particles_.clear();
    playing_ = emitting_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        for (auto* ps : GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Play(false);
    }
    if (!isActiveAndEnabled()) return;
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    delay_ = main.startDelay.Sample();
    burstCyclesDone_.assign(emission.bursts.size(), 0);
    particles_.reserve(static_cast<size_t>(std::max(0, main.maxParticles)));
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    if (withChildren) {
        for (auto* ps : GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Stop(false, behavior);
    }
    if (!playing_) return;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    if (particles_.empty()) Finish();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (auto* ps : GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Clear(false);
    }
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Particle p;
    Vector3 pos{}, dir{0, 1, 0};
    if (shape.enabled) {
        float a = Random::Range(0.f, 360.f) * Mathf::Deg2Rad;
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Point: break;
            case ParticleSystemShapeType::Circle: {
                float r = shape.radius * std::sqrt(Random::value());
                pos = {std::cos(a) * r, std::sin(a) * r, 0};
                dir = pos.sqrMagnitude() > 1e-8f ? pos.normalized() : Vector3{0, 1, 0};
                break;
            }
            case ParticleSystemShapeType::Cone: {
                float r = shape.radius * std::sqrt(Random::value());
                float x = std::cos(a) * r;
                pos = {x, 0, 0};
                float spread = shape.radius > 0 ? (x / shape.radius) : Random::Range(-1.f, 1.f);
                float ang = shape.angle * spread * Mathf::Deg2Rad;
                dir = {std::sin(ang), std::cos(ang), 0};
                break;
            }
            case ParticleSystemShapeType::Box:
                pos = {Random::Range(-0.5f, 0.5f) * shape.scale.x, Random::Range(-0.5f, 0.5f) * shape.scale.y, 0};
                break;
        }
        if (shape.randomDirection) {
            float b = Random::Range(0.f, 360.f) * Mathf::Deg2Rad;
            dir = {std::cos(b), std::sin(b), 0};
        }
    }
    float speed = main.startSpeed.Sample();
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().rotation() * (dir * speed);
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.startLifetime = p.remainingLifetime = std::max(0.0001f, main.startLifetime.Sample());
    p.startSize = p.size = main.startSize.Sample();
    p.rotation = main.startRotation.Sample();
    p.startColor = p.color = main.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Simulate(dt * main.simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || dt <= 0) return;
    // Age what exists first, so a particle lives exactly its lifetime from the frame it appeared.
    float gravity = main.gravityModifier * 9.81f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 1e-6f) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        float t = 1.f - p.remainingLifetime / p.startLifetime;
        p.color = colorOverLifetime.enabled ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t)
                                            : p.startColor;
        p.size = sizeOverLifetime.enabled ? p.startSize * Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t)
                                          : p.startSize;
        ++i;
    }
    if (emitting_) {
        if (delay_ > 0) {
            delay_ -= dt;
            if (delay_ > 0) return;
            dt = -delay_;
            delay_ = 0;
        }
        float prev = time_;
        time_ += dt;
        float end = std::min(time_, main.duration);
        if (emission.enabled) {
            for (size_t b = 0; b < emission.bursts.size(); ++b) {
                const auto& burst = emission.bursts[b];
                int cycles = burst.cycles <= 0 ? 1 << 30 : burst.cycles;
                while (burstCyclesDone_[b] < cycles) {
                    float at = burst.time + static_cast<float>(burstCyclesDone_[b]) * burst.repeatInterval;
                    if (at > end + 1e-6f) break;
                    Emit(burst.count);
                    ++burstCyclesDone_[b];
                }
            }
            float emitTime = std::max(0.f, end - prev);
            emitCarry_ += emission.rateOverTime * emitTime;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        if (time_ >= main.duration) {
            if (main.loop) {
                time_ = std::fmod(time_, std::max(main.duration, 1e-4f));
                std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    if (!playing_) return;
    playing_ = false;
    Ref<ParticleSystem> self = this;
    onStopped.Invoke();
    if (!self) return;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Destroy(&gameObject()); break;
        case ParticleSystemStopAction::Callback: {
            std::vector<Ref<Component>> targets;
            for (auto* c : gameObject().components())
                if (dynamic_cast<IParticleSystemStoppedHandler*>(c)) targets.emplace_back(c);
            for (auto& t : targets)
                if (t)
                    if (auto* h = dynamic_cast<IParticleSystemStoppedHandler*>(t.get()))
                        Guard("OnParticleSystemStopped", t.get(), [&] { h->OnParticleSystemStopped(); });
            break;
        }
    }
}

}  // namespace engine
