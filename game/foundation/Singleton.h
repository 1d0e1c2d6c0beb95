#pragma once
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "game/foundation/TypeName.h"

namespace Tolvo::Common {

namespace detail {
// The Instance() of the Tolvo bases: the stored instance, else an active T in the loaded scenes,
// else a T on a new "<T> Auto-Generated" object (whose Awake may store it first).
template <class T>
T* FindOrAutoGenerate(engine::Ref<T>& instance, int hideFlags = 0) {
    if (!instance) {
        instance = engine::FindObjectOfType<T>(false);
        if (!instance) {
            engine::GameObject& go = engine::GameObject::Create(Okv::Common::TypeNameOf<T>() + " Auto-Generated");
            go.hideFlags = hideFlags;
            instance = &go.AddComponent<T>();
        }
    }
    return instance.get();
}
}  // namespace detail

// Scene-bound: the latest instance created is the one stored; nothing survives a scene load and
// no duplicate is destroyed.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static bool HasInstance() { return static_cast<bool>(instance); }
    static T* TryGetInstance() { return instance.get(); }
    static T* Instance() { return detail::FindOrAutoGenerate(instance); }

protected:
    void Awake() override { InitializeSingleton(); }

    virtual void InitializeSingleton() {
        if (!engine::Application::isPlaying()) return;
        instance = static_cast<T*>(this);
    }

    static inline engine::Ref<T> instance;
};

}  // namespace Tolvo::Common
