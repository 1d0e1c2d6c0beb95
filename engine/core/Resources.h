#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// A data asset (settings, catalogs): an object outside every scene that lives for the whole run.
class Asset : public Object {
public:
    std::string name;
    std::string GetName() const override { return name; }
};
using ScriptableObject = Asset;

// An object template: instantiating builds a fresh copy of its hierarchy.
class Prefab : public Asset {
public:
    using Builder = std::function<GameObject&(Transform* parent)>;
    Builder build;
};

class Resources {
public:
    // The named assets' factories and live instances, and the assets made in code: one set for
    // each engine, which holds it.
    class Store {
    public:
        // Every asset still held, named ones first.
        template <class F>
        void ForEach(F&& f) const {
            for (auto& [name, a] : loaded_)
                if (a) f(a);
            for (auto* a : owned_) f(a);
        }
        // Forgets an asset destroyed on its own.
        void Forget(const Object* o);

    private:
        friend class Resources;
        std::unordered_map<std::string, std::function<Asset*()>> factories_;
        std::unordered_map<std::string, Asset*> loaded_;
        std::vector<Asset*> owned_;
    };

    template <class T>
    static void RegisterAsset(const std::string& name, std::function<void(T&)> setup = {}) {
        static_assert(std::is_base_of_v<Asset, T>);
        RegisterFactory(name, [setup]() -> Asset* {
            std::unique_ptr<T> a(new T());  // a set-up that throws leaves nothing behind
            if (setup) setup(*a);
            return a.release();
        });
    }
    static void RegisterTemplate(const std::string& name, Prefab::Builder builder);
    static bool Has(const std::string& name);

    // The one live instance of the named asset, made on first use; null and an error when there is
    // none or it is of another type.
    template <class T>
    static T* Load(const std::string& name) {
        Asset* a = LoadAsset(name);
        if (!a) return nullptr;
        auto* t = dynamic_cast<T*>(a);
        if (!t) LogWrongType(name);
        return t;
    }
    static Asset* LoadAsset(const std::string& name);
    // The instance of the named asset when it has been made; null otherwise. Makes nothing.
    static Asset* Loaded(const std::string& name);
    // Fresh asset instance of a type, not registered by name (made in code).
    template <class T>
    static T& CreateInstance() {
        auto* t = new T();
        Adopt(t);
        return *t;
    }

private:
    static void RegisterFactory(const std::string& name, std::function<Asset*()> factory);
    static void LogWrongType(const std::string& name);
    static void Adopt(Asset* a);
    static Store& store();
};

// Builds a copy of a template under `parent`; its components wake once the whole copy exists.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, Vector3 position, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

// Objects made inside a build scope wake (Awake, OnEnable) when the outermost scope ends, so
// builders can set fields before any script sees them.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
