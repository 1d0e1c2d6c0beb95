#include "engine/core/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

void Resources::RegisterFactory(const std::string& name, std::function<Asset*()> factory) {
    Engine::Get().assetFactories[name] = std::move(factory);
}

void Resources::RegisterTemplate(const std::string& name, Prefab::Builder builder) {
    RegisterFactory(name, [builder]() -> Asset* {
        auto* p = new Prefab();
        p->build = builder;
        return p;
    });
}

bool Resources::Has(const std::string& name) { return Engine::Get().assetFactories.count(name) > 0; }

Asset* Resources::LoadAsset(const std::string& name) {
    Engine& e = Engine::Get();
    if (auto it = e.assets.find(name); it != e.assets.end() && it->second && !it->second->IsDestroyed())
        return it->second;
    auto f = e.assetFactories.find(name);
    if (f == e.assetFactories.end()) {
        Log::ErrorF("Resource '{}' was not found.", name);
        return nullptr;
    }
    Asset* a = nullptr;
    if (!Guard("the set-up", name, [&] { a = f->second(); })) return nullptr;
    if (!a) return nullptr;
    a->name = name;
    e.assets[name] = a;
    return a;
}

void Resources::LogWrongType(const std::string& name) { Log::ErrorF("Resource '{}' is not of the asked type.", name); }

void Resources::Adopt(Asset* a) { Engine::Get().ownedAssets.push_back(a); }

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
