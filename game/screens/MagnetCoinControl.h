#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Resources.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Canvas.h"

namespace Yrk::MagnetCoin {

// The settings of one phase of a coin's way: how long it runs (the flight: over how long its
// speed curve runs), how fast, after what wait, and a curve from 0..1 of the time to a speed factor.
class MoveSession {
public:
    float time = 0.5f;
    float speed = 1;
    float delaytime = 0;  // seconds of game time before the phase starts
    engine::AnimationCurve valueGraph = engine::AnimationCurve::Constant(0, 1, 1);

    float Time() const { return time; }
    void Time(float v) { time = v; }
    float Speed() const { return speed; }
    void Speed(float v) { speed = v; }
    float Delaytime() const { return delaytime; }
    void Delaytime(float v) { delaytime = v; }
    const engine::AnimationCurve& ValueGraph() const { return valueGraph; }
    void ValueGraph(engine::AnimationCurve v) { valueGraph = std::move(v); }
};

// Flying coins: a burst of coins spreads out from a point, then each flies to the target. Coins are
// pooled under this component and never destroyed; plays may overlap, each with its own count.
class MagnetCoinControl : public engine::Behaviour {
public:
    MoveSession explodeSession;
    MoveSession magnetSession;
    int totalEmission = 10;
    float emissionsPerSecond = 20;
    engine::Ref<engine::Prefab> coinPrefab;  // one coin
    engine::Ref<engine::Transform> magnetTrans;
    bool isRotate = false;
    float rangeX[2] = {-1, 1};
    float rangeY[2] = {-1, 1};
    engine::Ref<engine::Canvas> parentCanvas;  // its x scale multiplies every speed
    std::vector<engine::Ref<engine::GameObject>> particlePool;

    MoveSession& ExplodeSession() { return explodeSession; }
    MoveSession& MagnetSession() { return magnetSession; }
    engine::Transform* MagnetTrans() const { return magnetTrans.get(); }
    void MagnetTrans(engine::Transform* t) { magnetTrans = t; }
    engine::Canvas* ParentCanvas() const { return parentCanvas.get(); }
    void ParentCanvas(engine::Canvas* c) { parentCanvas = c; }

    // Coins from the position of `startTrans` (taken now). `onComplete` when the last coin has
    // ended its burst, `onUnitFinish` when any other has. No coins to play completes at once; a
    // rate that is not above zero spawns every coin at once.
    void Play(engine::Transform* startTrans, engine::Delegate<void(engine::GameObject*)> onSpawnUnit,
              engine::Action onUnitFinish, engine::Action onComplete);
    // Coins from this component's own position; the bookkeeping runs as each coin reaches the target.
    void Play(engine::Delegate<void(engine::GameObject*)> onSpawnUnit,
              engine::Delegate<void(engine::GameObject*)> onUnitFinish, engine::Action onComplete);

private:
    // What one play shares among its coins.
    struct PlayState {
        int count = 0;
        int total = 0;
        bool atStart = true;  // spawn at `spawnPoint`, bookkeeping at the end of the burst
        engine::Vector3 spawnPoint;
        engine::Delegate<void(engine::GameObject*)> onSpawnUnit;
        engine::Action onUnitFinish;
        engine::Delegate<void(engine::GameObject*)> onUnitFinishCoin;
        engine::Action onComplete;
    };
    void StartPlay(std::shared_ptr<PlayState> play);
    void Spawn(const std::shared_ptr<PlayState>& play);
    engine::GameObject* TakeCoin();
    void CountOne(const std::shared_ptr<PlayState>& play, engine::GameObject* coin);
    float CanvasScale() const;
    engine::Routine Explode(engine::Ref<engine::GameObject> coin, std::shared_ptr<PlayState> play);
    engine::Routine Magnet(engine::Ref<engine::GameObject> coin, std::shared_ptr<PlayState> play);
};

// Demo: every press of the space key plays the coins from the component's own position.
class ManagerDemo : public engine::Behaviour {
public:
    engine::Ref<MagnetCoinControl> magnetCoinControl;

protected:
    void Update() override;
};

}  // namespace Yrk::MagnetCoin
