#include "game/foundation/DelayCallMaster.h"

#include "engine/tasks/Waits.h"

namespace Okv::Common {
namespace {
engine::WaitForSeconds Seconds(float s, bool unscaled) {
    return engine::WaitForSeconds(s, unscaled ? engine::TimeMode::Real : engine::TimeMode::Game);
}
}  // namespace

engine::Routine DelayCallMaster::WaitAndDoIE(float time, engine::Action OnComplete, bool isUsingUnscaleTime) {
    co_await Seconds(time, isUsingUnscaleTime);
    if (OnComplete) OnComplete();
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, engine::Delegate<void(int)> action, bool isUsingUnscaleTime) {
    for (int n = 0;; ++n) {
        if (action) action(n);
        co_await Seconds(timeRate, isUsingUnscaleTime);
    }
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, engine::Action action, bool isUsingUnscaleTime) {
    while (true) {
        if (action) action();
        co_await Seconds(timeRate, isUsingUnscaleTime);
    }
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, int callTimes, engine::Delegate<void(int)> action,
                                            bool isUsingUnscaleTime) {
    for (int n = 0; n < callTimes; ++n) {
        if (action) action(n);
        co_await Seconds(timeRate, isUsingUnscaleTime);
    }
}

engine::Routine DelayCallMaster::WaitForEndOfFrame(engine::Action action) {
    co_await engine::WaitForEndOfFrame{};
    if (action) action();
}

engine::Routine DelayCallMaster::WaitForFrame(engine::Action action, int frame) {
    for (int i = 0; i < frame; ++i) co_await engine::NextFrame{};
    if (action) action();
}

}  // namespace Okv::Common
