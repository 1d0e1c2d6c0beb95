#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/TypeName.h"

// The game's singleton base for components: found among the loaded scenes (inactive objects
// included) or created on first use, and kept across scene loads unless `dontDestroyOnLoad` is
// cleared. A second instance destroys its own object when it is created.
template <class T>
class SGTMB : public engine::Behaviour {
public:
    bool dontDestroyOnLoad = true;  // set in content

    static T* Instance() {
        if (!instance) {
            instance = engine::FindObjectOfType<T>(true);
            if (!instance) {
                engine::GameObject& go = engine::GameObject::Create();
                instance = &go.AddComponent<T>();
                go.name = Okv::Common::TypeNameOf<T>();
                engine::Log::Warning("Create new instance of " + go.name);
            }
            if (instance && instance->dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(instance.get());
        }
        return instance.get();
    }

    // Whether the last instance event was a creation (a destroyed duplicate clears it too).
    static bool IsInstanceExisting() { return instanceExisting; }

protected:
    // Derived classes that override these call the base versions.
    void Awake() override {
        instanceExisting = true;
        T* self = static_cast<T*>(this);
        if (instance && instance.get() != self) {
            engine::Object::Destroy(&gameObject());
            return;
        }
        if (!instance) {
            instance = self;
            if (dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(&gameObject());
        }
    }
    void OnDestroy() override { instanceExisting = false; }

private:
    static inline engine::Ref<T> instance;
    static inline bool instanceExisting = false;
};

// The same for plain objects: made with the default constructor on first use.
template <class T>
class SGT {
public:
    static T& Instance() {
        if (!instance) instance.reset(new T());
        return *instance;
    }

private:
    static inline std::unique_ptr<T> instance;
};
