#pragma once
#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineScheduler.h"

namespace engine {

struct EngineConfig {
    bool headless = true;      // no window; drawing goes to an off-screen surface
    bool virtualClock = true;  // real time advances only by Step's dt
    bool silentAudio = true;
    int width = 540;           // window or off-screen size in pixels
    int height = 960;
    std::string dataDir;       // empty: the default data folder
};

// The engine: object lists, scenes, clocks and the frame. One exists at a time.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();
    const EngineConfig& config() const { return config_; }

    // One frame with `realDt` seconds of real time.
    void Step(double realDt);
    // Runs the real loop until quit: wall clock, frame pacing to the target frame rate.
    void Run();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Phases that the engine's other modules hook into.
    Event<> onPollEvents;    // before the frame: window and input events
    Event<> onInputPhase;    // pointer events to UI and sprites
    Event<> onTweenPhase;
    Event<> onRenderPhase;
    Event<> onAfterFrame;    // after scene operations (window present, screenshots)
    Event<> onShutdown;

    // Routines.
    RoutineHandle StartRoutine(Behaviour* host, Routine routine);
    void StopRoutine(uint64_t id) { routines_.Stop(id); }
    void StopRoutinesOf(Behaviour* host) { routines_.StopAllOf(host); }
    bool IsRoutineRunning(uint64_t id) const { return routines_.IsRunning(id); }

    // Scenes.
    Scene* activeScene() const { return activeScene_; }
    Scene* dontDestroyScene() const { return ddolScene_.get(); }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    void RegisterScene(const std::string& name, SceneBuilder b) { sceneBuilders_[name] = std::move(b); }
    bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }
    std::vector<std::string> SceneNames() const;
    AsyncOperation RequestLoad(const std::string& name, LoadSceneMode mode, bool sync = false);
    AsyncOperation RequestUnload(const std::string& name);
    bool SetActiveScene(Scene* s);

    // Build scopes: objects made while one is open wake when it closes.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    void NoteBuilt(GameObject& go);

    // The application notices, to every awake behaviour.
    void SendPause(bool paused);
    void SendQuit();

    // Every live game object in the loaded scenes (DontDestroyOnLoad included), hierarchy order.
    template <class F>
    void ForEachObject(F&& f, bool includeInactive) const {
        auto visit = [&](GameObject& root) {
            root.WalkTree(includeInactive, [&](const GameObject& go) {
                if (!go.IsDestroyed()) f(const_cast<GameObject&>(go));
                return false;
            });
        };
        for (auto& s : scenes_)
            if (s->isLoaded())
                for (auto* r : s->roots_) visit(*r);
        if (ddolScene_)
            for (auto* r : ddolScene_->roots_) visit(*r);
    }

private:
    // The engine's own types reach its plumbing; game code goes through them.
    friend class Object;
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class Resources;

    // Frame-phase plumbing.
    void QueueStart(Behaviour* b);
    void AddToFrameLists(Behaviour* b);
    void RemoveFromFrameLists(Behaviour* b);
    void QueueDestroy(Object* o, double atGameTime = -1);
    void DestroyNow(Object* o);
    void ActivateTree(GameObject& go);
    void DeactivateTree(GameObject& go);
    // Awake, then OnEnable when enabled: a component added to an active object.
    void WakeComponent(Behaviour* b);
    void AwakeComponent(Behaviour* b);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void MoveToScene(GameObject& root, Scene* scene);
    void AddRoot(GameObject& go);
    void RemoveRoot(GameObject& go);
    Scene* SceneForNewObject(Transform* parent);

    void QueueFree(Object* o) { graveyard_.push_back(o); }
    void FreeReleased(bool force = false);

    struct PendingDestroy {
        Object* obj;
        std::shared_ptr<LifeToken> token;
        double at;
    };
    struct SceneRequest {
        std::string name;
        LoadSceneMode mode;
        bool unload;
        AsyncOperation op;
        bool sync = false;  // takes effect at the end of the frame it was asked in
    };

    // Activations nest when an Awake or OnEnable makes or activates objects whose scripts do the
    // same (a template that instantiates itself under itself). Past this depth the deeper ones are
    // queued, with a warning, and wake as soon as the outermost activation ends, so no chain of
    // them can overflow the call stack.
    static constexpr int kMaxWakeDepth = 100;
    // Rounds of teardown for scripts that make objects while they are destroyed (OnDestroy during
    // an unload or at shutdown); the last round destroys without calling scripts.
    static constexpr int kMaxTeardownRounds = 16;

    void RunStarts();
    void RunUpdates(bool late);
    void RunDestroys();
    void RunSceneRequests();
    bool ProcessSceneRequest(SceneRequest& req);
    void UnloadRequested(const SceneRequest& req);
    // False while the load waits for its activation.
    bool LoadRequested(SceneRequest& req);
    void BuildScene(Scene& s, const std::string& name);
    void FinishSceneOperation(SceneRequest& req);
    std::unique_ptr<Scene> MakeScene(const std::string& name, bool loaded);
    Scene* AddScene(const std::string& name, bool loaded);
    // Makes the first loaded scene the active one (none when none is loaded).
    void ActivateFirstLoaded();
    // Closes the scenes, then marks them unloaded.
    void CloseForUnload(const std::vector<Scene*>& going);
    // Tells the unload listeners, then drops the scenes.
    void DropUnloaded(const std::vector<Scene*>& gone);
    void DestroyGameObjectTree(GameObject& go, bool callScripts = true);
    void CloseScenes(const std::vector<Scene*>& closing);
    void DrainDeferredWakes();
    static SchedulerHost MakeSchedulerHost();
    void CallSafely(Behaviour* b, void (Behaviour::*fn)(), const char* what);

    EngineConfig config_;
    bool quitRequested_ = false;
    bool inFrame_ = false;

    std::vector<Behaviour*> updateList_;
    std::vector<Behaviour*> lateList_;
    bool updateHoles_ = false, lateHoles_ = false;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> startScratch_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroyScratch_;

    RoutineScheduler routines_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> ddolScene_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
    std::vector<SceneRequest> sceneRequests_;
    Scene* buildTarget_ = nullptr;

    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> builtRoots_;
    std::vector<Ref<GameObject>> builtAll_;
    std::vector<Object*> graveyard_;

    int wakeDepth_ = 0;
    bool drainingWakes_ = false;
    std::vector<Ref<Object>> deferredWakes_;  // game objects to activate or behaviours to wake

    Resources::Store assets_;

    std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace engine
