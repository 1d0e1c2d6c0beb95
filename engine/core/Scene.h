#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A loaded scene: a name and its root objects in order.
class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Engine;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int handle_ = 0;
    int buildIndex_ = -1;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

// A scene load or unload in progress. Done on a later frame; a held load stops at 0.9 until
// activation is allowed.
class AsyncOperation {
public:
    bool isDone() const { return state_->done; }
    float progress() const { return state_->progress; }
    bool allowSceneActivation() const { return state_->allowActivation; }
    void allowSceneActivation(bool v) { state_->allowActivation = v; }
    // Called once when the operation is done (at once when it already is).
    void OnCompleted(std::function<void()> f);
    // For awaiting from routines and tasks.
    std::function<bool()> AwaitCondition() const {
        auto s = state_;
        return [s] { return s->done; };
    }
    bool valid() const { return state_ != nullptr; }

    struct State {
        bool done = false;
        float progress = 0;
        bool allowActivation = true;
        std::vector<std::function<void()>> completed;
    };
    AsyncOperation() : state_(std::make_shared<State>()) {}
    std::shared_ptr<State> state() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // Registers the builder that makes a scene's objects.
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    // Every registered name, sorted.
    static std::vector<std::string> RegisteredNames();

    static AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation UnloadSceneAsync(const std::string& name);
    // Single-mode load that takes effect at the end of this frame.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);  // loaded scenes only
    static bool IsSceneLoaded(const std::string& name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // Nothing to free here: assets live for the whole run.
    static AsyncOperation UnloadUnusedAssets();

    // After a scene's objects have had Awake and OnEnable, before their Start.
    static Event<Scene*, LoadSceneMode> sceneLoaded;
    static Event<Scene*> sceneUnloaded;
};

}  // namespace engine
