#pragma once
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Singleton.h"

namespace Tolvo::Common {

// The first instance is kept across scene loads (at the scene root); later ones destroy their
// own object when they are created.
template <class T>
class PersistentSingleton : public engine::Behaviour {
public:
    bool AutoUnparentOnCreate = true;  // set in content

    static bool HasInstance() { return static_cast<bool>(instance); }
    static T* TryGetInstance() { return instance.get(); }
    static T* Instance() { return detail::FindOrAutoGenerate(instance); }

protected:
    void Awake() override { InitializeSingleton(); }

    virtual void InitializeSingleton() {
        if (!engine::Application::isPlaying()) return;
        if (AutoUnparentOnCreate) transform().SetParent(nullptr);
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
            engine::Object::DontDestroyOnLoad(&gameObject());
        } else if (instance.get() != self) {
            engine::Object::Destroy(&gameObject());
        }
    }

    static inline engine::Ref<T> instance;
};

}  // namespace Tolvo::Common
