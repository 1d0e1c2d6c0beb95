#pragma once
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"

namespace engine {

class Behaviour;

// The `enabled` switch of a behaviour: reads and assigns like a bool, and tells the engine so that
// OnEnable and OnDisable run at once.
class EnabledFlag {
public:
    explicit EnabledFlag(Behaviour* owner) : owner_(owner) {}
    EnabledFlag(const EnabledFlag&) = delete;
    operator bool() const { return value_; }
    EnabledFlag& operator=(bool v);
    EnabledFlag& operator=(const EnabledFlag& o) { return *this = static_cast<bool>(o); }

private:
    friend class Behaviour;
    Behaviour* owner_;
    bool value_ = true;
};

// A component with a life cycle: Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy,
// and the application notices. It hosts routines.
class Behaviour : public Component {
public:
    EnabledFlag enabled{this};
    bool isActiveAndEnabled() const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    bool IsRunning(const RoutineHandle& handle) const;

    // Whether Awake has run (OnDestroy runs only then).
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    Behaviour() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the engine that this type has no per-frame work, so it leaves the
    // frame lists; an override must not call them.
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    // Engine components hook their own state changes here; game code uses OnEnable/OnDisable.
    virtual void OnEngineEnable() {}
    virtual void OnEngineDisable() {}

private:
    friend class Engine;
    friend class EnabledFlag;
    void EnabledChanged();

    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;  // destroyed on its own: its OnDisable and OnDestroy are running
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    int updateSlot_ = -1;
    int lateSlot_ = -1;
};

// The game's components derive from this, as their authors wrote them.
using MonoBehaviour = Behaviour;

}  // namespace engine
