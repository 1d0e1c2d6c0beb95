#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemShapeType { Point, Circle, Cone, Box };

// A value drawn between two bounds for each particle (equal bounds: a constant).
struct MinMaxCurve {
    float min = 0, max = 0;
    MinMaxCurve() = default;
    MinMaxCurve(float v) : min(v), max(v) {}
    MinMaxCurve(float lo, float hi) : min(lo), max(hi) {}
    float Sample() const;
};

struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

// Components on the same object hear that their particle system has stopped (stop action Callback).
class IParticleSystemStoppedHandler {
public:
    virtual ~IParticleSystemStoppedHandler() = default;
    virtual void OnParticleSystemStopped() = 0;
};

// A particle emitter simulated on game time (or real time when asked). Content sets the modules
// like editor values; a renderer on the same object draws one sprite per particle.
class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxCurve startDelay{0};
        MinMaxCurve startLifetime{5};
        MinMaxCurve startSpeed{5};
        MinMaxCurve startSize{1};
        MinMaxCurve startRotation{0};  // degrees
        Color startColor = Color::white();
        float gravityModifier = 0;      // multiples of 9.81 units/s² downwards
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    } main;
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
    } emission;
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float angle = 25;             // cone half-angle in degrees, around local +y
        Vector3 scale{1, 1, 1};       // box size
        bool randomDirection = false;
    } shape;
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();
        Color end{1, 1, 1, 0};
    } colorOverLifetime;
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1, end = 1;     // multipliers of the start size
    } sizeOverLifetime;

    struct Particle {
        Vector3 position;   // in the simulation space
        Vector3 velocity;
        float startLifetime = 1;
        float remainingLifetime = 1;
        float startSize = 1;
        float size = 1;
        float rotation = 0;
        Color startColor = Color::white();
        Color color = Color::white();
    };

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the simulation by dt seconds (the engine calls this each frame).
    void Simulate(float dt);

    // Raised once the system has stopped emitting and its last particle has died.
    Event<> onStopped;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOne();
    void Finish();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float delay_ = 0;
    float emitCarry_ = 0;
    std::vector<int> burstCyclesDone_;
};

}  // namespace engine
