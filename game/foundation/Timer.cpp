#include "game/foundation/Timer.h"

#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"

namespace Okv::Common {

Timer::Timer(engine::Behaviour* host) : _host(host) {}

Timer::~Timer() {
    if (_routine && _host) _host->StopCoroutine(_routine);
}

void Timer::Start(int _time, bool isUsingUnScaleTime) {
    Stop(false);
    if (!_host) {
        engine::Log::Error("Timer.Start refused: its host has been destroyed.");
        return;
    }
    _routine = _host->StartCoroutine(Countdown(_time, isUsingUnScaleTime));
}

void Timer::Stop(bool callDone) {
    IsRunning = false;
    currentTime = 0;
    if (_routine && _host) _host->StopCoroutine(_routine);
    _routine = {};
    if (callDone && OnDone) OnDone();
}

engine::Routine Timer::Countdown(int time, bool isUsingUnScaleTime) {
    const auto mode = isUsingUnScaleTime ? engine::TimeMode::Real : engine::TimeMode::Game;
    PauseClock = false;
    IsRunning = true;
    if (OnStart) OnStart();
    currentTime = time;
    if (OnTimeChange) OnTimeChange(currentTime);
    while (true) {
        if (currentTime <= 0) {
            IsRunning = false;
            if (OnDone) OnDone();
            co_return;
        }
        co_await engine::WaitForSeconds(1, mode);
        if (PauseClock) {
            auto resumed = [this] { return !PauseClock; };  // named first: GCC 12 and closures in co_await
            co_await engine::WaitUntil(resumed);
            co_await engine::WaitForSeconds(1, mode);
        }
        --currentTime;
        if (OnTimeChange) OnTimeChange(currentTime);
    }
}

}  // namespace Okv::Common
