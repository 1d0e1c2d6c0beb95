#include "game/screens/MagnetCoinControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tasks/Waits.h"
#include "game/foundation/DelayCallMaster.h"

namespace Yrk::MagnetCoin {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
// Speeds are in canvas units per second over this.
constexpr float kSpeedScale = 500;

float UnsignedAngle(Vector2 a, Vector2 b) {
    float denominator = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denominator < 1e-15f) return 0;
    float cosine = std::clamp(Vector2::Dot(a, b) / denominator, -1.f, 1.f);
    return std::acos(cosine) * 57.29578f;
}

float Distance2D(Vector3 a, Vector3 b) { return Vector2::Distance(Vector2(a), Vector2(b)); }
}  // namespace

void MagnetCoinControl::Play(engine::Transform* startTrans, engine::Delegate<void(GameObject*)> onSpawnUnit,
                             engine::Action onUnitFinish, engine::Action onComplete) {
    auto play = std::make_shared<PlayState>();
    Vector3 start = engine::IsNull(startTrans) ? transform().position() : startTrans->position();
    play->spawnPoint = {start.x, start.y, transform().position().z};
    play->onSpawnUnit = std::move(onSpawnUnit);
    play->onUnitFinish = std::move(onUnitFinish);
    play->onComplete = std::move(onComplete);
    StartPlay(std::move(play));
}

void MagnetCoinControl::Play(engine::Delegate<void(GameObject*)> onSpawnUnit,
                             engine::Delegate<void(GameObject*)> onUnitFinish, engine::Action onComplete) {
    auto play = std::make_shared<PlayState>();
    play->atStart = false;
    play->onSpawnUnit = std::move(onSpawnUnit);
    play->onUnitFinishCoin = std::move(onUnitFinish);
    play->onComplete = std::move(onComplete);
    StartPlay(std::move(play));
}

void MagnetCoinControl::StartPlay(std::shared_ptr<PlayState> play) {
    play->total = totalEmission;
    if (play->total <= 0) {
        // Nothing flies, so nothing would ever count to the end: a caller waiting to pay still gets paid.
        play->onComplete.SafeInvoke();
        return;
    }
    if (!(emissionsPerSecond > 0)) {
        for (int i = 0; i < play->total; ++i) Spawn(play);
        return;
    }
    StartCoroutine(Okv::Common::DelayCallMaster::RepeatCall(
        1.f / emissionsPerSecond, play->total, engine::Delegate<void(int)>(this, [this, play](int) { Spawn(play); })));
}

void MagnetCoinControl::Spawn(const std::shared_ptr<PlayState>& play) {
    GameObject* coin = TakeCoin();
    if (!coin) {
        // Counted as done, so that the play still completes.
        CountOne(play, nullptr);
        return;
    }
    if (play->atStart) coin->transform().position(play->spawnPoint);
    play->onSpawnUnit.SafeInvoke(coin);
    StartCoroutine(Explode(coin, play));
}

GameObject* MagnetCoinControl::TakeCoin() {
    // Coins destroyed from outside leave the pool.
    std::erase_if(particlePool, [](const engine::Ref<GameObject>& c) { return !c; });
    if (particlePool.empty()) {
        if (!coinPrefab) {
            engine::Log::ErrorF("MagnetCoinControl on {} has no coin template.", gameObject().name);
            return nullptr;
        }
        particlePool.emplace_back(&engine::Instantiate(*coinPrefab, &transform()));
    }
    GameObject* coin = particlePool.front().get();
    particlePool.erase(particlePool.begin());
    coin->transform().localPosition(Vector3::zero());
    coin->SetActive(true);
    return coin;
}

void MagnetCoinControl::CountOne(const std::shared_ptr<PlayState>& play, GameObject* coin) {
    if (!play->atStart) play->onUnitFinishCoin.SafeInvoke(coin);
    ++play->count;
    if (play->count == play->total) play->onComplete.SafeInvoke();
    else if (play->atStart) play->onUnitFinish.SafeInvoke();
}

float MagnetCoinControl::CanvasScale() const {
    return parentCanvas ? parentCanvas->transform().localScale().x : 1.f;
}

engine::Routine MagnetCoinControl::Explode(engine::Ref<GameObject> coin, std::shared_ptr<PlayState> play) {
    co_await engine::WaitForSeconds(explodeSession.delaytime);
    Vector2 direction = Vector2(engine::Random::Range(rangeX[0], rangeX[1]), engine::Random::Range(rangeY[0], rangeY[1]))
                            .normalized();
    float t = 0;
    while (coin && t < explodeSession.time) {
        float dt = engine::Time::deltaTime();
        t += dt;
        float k = explodeSession.valueGraph.Evaluate(std::clamp(t / explodeSession.time, 0.f, 1.f));
        Vector2 step = direction * (k * explodeSession.speed * CanvasScale() * dt * kSpeedScale);
        coin->transform().position(coin->transform().position() + Vector3(step));
        co_await engine::NextFrame{};
    }
    if (!coin) {
        CountOne(play, nullptr);
        co_return;
    }
    StartCoroutine(Magnet(coin, play));
    if (play->atStart) CountOne(play, coin.get());
}

engine::Routine MagnetCoinControl::Magnet(engine::Ref<GameObject> coin, std::shared_ptr<PlayState> play) {
    co_await engine::WaitForSeconds(magnetSession.delaytime);
    float t = 0;
    while (coin) {
        engine::Transform& c = coin->transform();
        // A target that has gone counts as reached.
        Vector3 target = magnetTrans ? magnetTrans->position() : c.position();
        float d = Distance2D(c.position(), target);
        if (d <= 0.01f) {
            c.position(target);
            coin->SetActive(false);
            particlePool.emplace_back(coin.get());
            if (!play->atStart) CountOne(play, coin.get());
            co_return;
        }
        float dt = engine::Time::deltaTime();
        t += dt;
        // Steered in x and y: with the depth in the direction, a coin in another plane than its
        // target would slow down for ever short of it and never land.
        Vector2 direction = Vector2(target - c.position()).normalized();
        float time = magnetSession.time > 0 ? magnetSession.time : 1e-6f;
        float k = magnetSession.valueGraph.Evaluate(std::clamp(t / time, 0.f, 1.f));
        Vector2 step = direction * (k * magnetSession.speed * CanvasScale() * dt * kSpeedScale);
        Vector3 moved{c.position().x + step.x, c.position().y + step.y, c.position().z};
        // A step that would overshoot lands on the target, which ends the flight on the next frame.
        if (Distance2D(moved, target) < d) c.position(moved);
        else c.position(target);
        if (d > 0.05f && isRotate) c.Rotate({0, 0, UnsignedAngle(step, {0, 1})});
        else c.localEulerAngles(Vector3::zero());
        co_await engine::NextFrame{};
    }
    if (!play->atStart) CountOne(play, nullptr);
}

void ManagerDemo::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space) || !magnetCoinControl) return;
    magnetCoinControl->Play(engine::Delegate<void(GameObject*)>{}, engine::Delegate<void(GameObject*)>{}, engine::Action{});
}

}  // namespace Yrk::MagnetCoin
