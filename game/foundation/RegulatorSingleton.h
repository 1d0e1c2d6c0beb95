#pragma once
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/foundation/Singleton.h"

namespace Tolvo::Common {

// The newest instance wins: each one, when created, destroys the objects of older instances.
template <class T>
class RegulatorSingleton : public engine::Behaviour {
public:
    float InitializationTime = 0;  // seconds of game time at creation

    static bool HasInstance() { return static_cast<bool>(instance); }
    static T* Instance() { return detail::FindOrAutoGenerate(instance, kHideAndDontSave); }

protected:
    // Hidden from the editor's hierarchy and never saved with a scene; kept for content only.
    static constexpr int kHideAndDontSave = 61;

    void Awake() override { InitializeSingleton(); }

    virtual void InitializeSingleton() {
        if (!engine::Application::isPlaying()) return;
        InitializationTime = engine::Time::time();
        engine::Object::DontDestroyOnLoad(&gameObject());
        for (T* other : engine::FindObjectsOfType<T>(false))
            if (other->InitializationTime < InitializationTime) engine::Object::Destroy(&other->gameObject());
        if (!instance) instance = static_cast<T*>(this);
    }

    static inline engine::Ref<T> instance;
};

}  // namespace Tolvo::Common
