#include "game/foundation/ComponentExtensions.h"

#include "engine/core/Log.h"

namespace {
engine::Routine DelayRoutine(float duration, engine::Action callBack, bool ignoreTimeScale) {
    co_await engine::WaitForSeconds(duration, ignoreTimeScale ? engine::TimeMode::Real : engine::TimeMode::Game);
    if (callBack) callBack();
}
}  // namespace

engine::RoutineHandle ComponentExtensions::DelayCall(engine::Behaviour* component, float duration,
                                                     engine::Action callBack, bool ignoreTimeScale) {
    if (engine::IsNull(component)) {
        engine::Log::Error("ComponentExtensions: DelayCall needs a component");
        return {};
    }
    return component->StartCoroutine(DelayRoutine(duration, std::move(callBack), ignoreTimeScale));
}
