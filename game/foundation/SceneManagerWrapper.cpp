#include "game/foundation/SceneManagerWrapper.h"

#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"

engine::Task<> SceneManagerWrapper::Load(std::string sceneName, std::any data) {
    return LoadScene(std::move(sceneName), engine::LoadSceneMode::Single, std::move(data));
}

engine::Task<> SceneManagerWrapper::Add(std::string sceneName, std::any data) {
    return LoadScene(std::move(sceneName), engine::LoadSceneMode::Additive, std::move(data));
}

engine::Task<> SceneManagerWrapper::LoadScene(std::string sceneName, engine::LoadSceneMode mode, std::any data) {
    if (IsSceneLoaded(sceneName)) {
        engine::Log::Warning("Scene " + sceneName + " is already loaded.");
        co_return;
    }
    // An unknown name gets no entry: the engine logs the error and the operation is done at once.
    if (engine::SceneManager::IsRegistered(sceneName)) _sceneData[sceneName] = std::move(data);
    engine::AsyncOperation op = engine::SceneManager::LoadSceneAsync(sceneName, mode);
    co_await op;
}

engine::Task<> SceneManagerWrapper::Close(std::string sceneName) {
    if (!IsSceneLoaded(sceneName)) {
        engine::Log::Warning("Scene " + sceneName + " is not loaded.");
        co_return;
    }
    engine::AsyncOperation op = engine::SceneManager::UnloadSceneAsync(sceneName);
    co_await op;
    _sceneData.erase(sceneName);
}

bool SceneManagerWrapper::IsSceneLoaded(const std::string& sceneName) {
    return engine::SceneManager::IsSceneLoaded(sceneName);
}

bool SceneManagerWrapper::HasData(const std::string& sceneName) {
    auto it = _sceneData.find(sceneName);
    return it != _sceneData.end() && it->second.has_value();
}

engine::Task<std::optional<engine::AsyncOperation>> SceneManagerWrapper::LoadWithProgress(
    std::string sceneName, engine::Delegate<void(float)> onProgress, engine::Action onSceneReady,
    engine::LoadSceneMode mode) {
    if (IsSceneLoaded(sceneName)) {
        engine::Log::Warning("Scene " + sceneName + " is already loaded.");
        co_return std::nullopt;
    }
    engine::AsyncOperation op = engine::SceneManager::LoadSceneAsync(sceneName, mode);
    op.allowSceneActivation(false);
    while (true) {
        if (op.isDone()) co_return op;
        co_await engine::NextFrame{};
        if (onProgress) onProgress(op.progress());
        if (op.progress() >= 0.9f) {
            if (onSceneReady) onSceneReady();
            co_return op;
        }
    }
}

void SceneManagerWrapper::AllowSceneActivation(const std::optional<engine::AsyncOperation>& operation) {
    if (!operation) return;
    auto op = *operation;
    op.allowSceneActivation(true);
}
