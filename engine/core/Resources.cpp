#include "engine/core/Resources.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

void Resources::Store::Forget(const Object* o) {
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it)
        if (it->second == o) {
            loaded_.erase(it);
            break;
        }
    owned_.erase(std::remove(owned_.begin(), owned_.end(), o), owned_.end());
}

Resources::Store& Resources::store() { return Engine::Get().assets_; }

void Resources::RegisterFactory(const std::string& name, std::function<Asset*()> factory) {
    store().factories_[name] = std::move(factory);
}

void Resources::RegisterTemplate(const std::string& name, Prefab::Builder builder) {
    RegisterFactory(name, [builder]() -> Asset* {
        auto* p = new Prefab();
        p->build = builder;
        return p;
    });
}

bool Resources::Has(const std::string& name) { return store().factories_.count(name) > 0; }

Asset* Resources::Loaded(const std::string& name) {
    auto& loaded = store().loaded_;
    auto it = loaded.find(name);
    return it == loaded.end() ? nullptr : it->second;
}

Asset* Resources::LoadAsset(const std::string& name) {
    Store& st = store();
    if (auto it = st.loaded_.find(name); it != st.loaded_.end() && it->second && !it->second->IsDestroyed())
        return it->second;
    auto f = st.factories_.find(name);
    if (f == st.factories_.end()) {
        Log::ErrorF("Resource '{}' was not found.", name);
        return nullptr;
    }
    Asset* a = nullptr;
    if (!Guard("the set-up", name, [&] { a = f->second(); })) return nullptr;
    if (!a) return nullptr;
    a->name = name;
    st.loaded_[name] = a;
    return a;
}

void Resources::LogWrongType(const std::string& name) { Log::ErrorF("Resource '{}' is not of the asked type.", name); }

void Resources::Adopt(Asset* a) { store().owned_.push_back(a); }

BuildScope::BuildScope() { Engine::Get().BeginBuild(); }
BuildScope::~BuildScope() { Engine::Get().EndBuild(); }

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* go = nullptr;
    {
        BuildScope scope;
        go = &prefab.build(parent);
    }
    return *go;
}

GameObject& Instantiate(const Prefab& prefab, Vector3 position, Transform* parent) {
    GameObject* go = nullptr;
    {
        BuildScope scope;
        go = &prefab.build(parent);
        go->transform().position(position);
    }
    return *go;
}

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
    auto* p = Resources::Load<Prefab>(templateName);
    if (!p) return nullptr;
    return &Instantiate(*p, parent);
}

}  // namespace engine
