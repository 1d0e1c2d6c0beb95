#pragma once
#include <any>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Delegate.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Task.h"
#include "game/foundation/Exceptions.h"

// Scene loading as awaitable operations that resume on the main thread. Opening an open scene or
// closing a closed one logs a warning and completes; so does an unknown scene (with an error).
// A scene that is still loading reads as not loaded.
class SceneManagerWrapper {
public:
    static engine::Task<> Load(std::string sceneName, std::any data = {});
    static engine::Task<> Add(std::string sceneName, std::any data = {});
    static engine::Task<> LoadScene(std::string sceneName, engine::LoadSceneMode mode, std::any data = {});
    static engine::Task<> Close(std::string sceneName);

    static bool IsSceneLoaded(const std::string& sceneName);
    static bool HasData(const std::string& sceneName);
    template <class T>
    static T GetData(const std::string& sceneName) {
        auto it = _sceneData.find(sceneName);
        if (it != _sceneData.end())
            if (const T* typed = std::any_cast<T>(&it->second)) return *typed;
        throw NullReferenceException("No data found for scene: " + sceneName);
    }

    // A load held at 0.9 until AllowSceneActivation; none when the scene is open already.
    static engine::Task<std::optional<engine::AsyncOperation>> LoadWithProgress(
        std::string sceneName, engine::Delegate<void(float)> onProgress, engine::Action onSceneReady,
        engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    static void AllowSceneActivation(const std::optional<engine::AsyncOperation>& operation);

private:
    static inline std::unordered_map<std::string, std::any> _sceneData;
};
