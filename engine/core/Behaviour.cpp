#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

EnabledFlag& EnabledFlag::operator=(bool v) {
    if (value_ == v) return *this;
    value_ = v;
    owner_->EnabledChanged();
    return *this;
}

void Behaviour::EnabledChanged() {
    if (IsDestroyed() || !awoken_) return;
    GameObject& go = gameObject();
    if (!go.activeInHierarchy()) return;
    Engine& e = Engine::Get();
    if (enabled) e.EnableBehaviour(this);
    else e.DisableBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return !IsDestroyed() && enabled && enableCalled_ && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Engine::Get().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle& handle) {
    if (handle) Engine::Get().StopRoutine(handle.id);
    handle = {};
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    if (handle) Engine::Get().StopRoutine(handle.id);
}

void Behaviour::StopAllCoroutines() { Engine::Get().StopRoutinesOf(this); }

bool Behaviour::IsRunning(const RoutineHandle& handle) const {
    return handle && Engine::Get().IsRoutineRunning(handle.id);
}

}  // namespace engine
