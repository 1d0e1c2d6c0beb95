#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"

namespace engine {

Event<Scene*, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene*> SceneManager::sceneUnloaded;

void AsyncOperation::OnCompleted(std::function<void()> f) {
    if (!f) return;
    if (state_->done) Guard("a scene operation callback", nullptr, f);
    else state_->completed.push_back(std::move(f));
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    Engine::Get().RegisterScene(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) { return Engine::Get().HasScene(name); }

std::vector<std::string> SceneManager::RegisteredNames() { return Engine::Get().SceneNames(); }

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Engine::Get().RequestLoad(name, mode);
}

AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) { return Engine::Get().RequestUnload(name); }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { Engine::Get().RequestLoad(name, mode, true); }

Scene* SceneManager::GetActiveScene() { return Engine::Get().activeScene(); }

bool SceneManager::SetActiveScene(Scene* scene) { return Engine::Get().SetActiveScene(scene); }

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Engine::Get().scenes())
        if (s->isLoaded() && s->name() == name) return s.get();
    return nullptr;
}

bool SceneManager::IsSceneLoaded(const std::string& name) { return GetSceneByName(name) != nullptr; }

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : Engine::Get().scenes())
        if (s->isLoaded()) ++n;
    return n;
}

Scene* SceneManager::GetSceneAt(int index) {
    int n = 0;
    for (auto& s : Engine::Get().scenes())
        if (s->isLoaded() && n++ == index) return s.get();
    return nullptr;
}

AsyncOperation SceneManager::UnloadUnusedAssets() {
    AsyncOperation op;
    op.state()->done = true;
    op.state()->progress = 1;
    return op;
}

}  // namespace engine
