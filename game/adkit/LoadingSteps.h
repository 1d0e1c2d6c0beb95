#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Task.h"
#include "engine/ui/ListenerList.h"
#include "game/adkit/AdResult.h"
#include "game/foundation/BaseReference.h"
#include "game/ui/Progress.h"

// Steps a loading scene is assembled from: each waits for one thing, moves its bar, says it is
// done through its scene-wired event and switches its object off.
namespace Game::Scripts::Core::Loading {

// Waits until the ad package has started every network.
class AdInitLoading : public engine::Behaviour {
public:
    bool waiting = false;
    engine::ListenerList<> eventDoneTry;

protected:
    void Start() override;
    void Update() override;

private:
    static bool adInitialized();
    void DoneTry();
};

// From the second session on, shows the ad package's app-open ad, waiting for it at most
// `waitTotalDuration` seconds of game time.
class AppOpenLoading : public engine::Behaviour {
public:
    Tolvo::SOArchitecture::BoolReference refAdDisabled;
    Tolvo::SOArchitecture::IntReference refSessionCount;
    float waitTotalDuration = 5;
    float waitedDuration = 0;
    bool waiting = false;
    engine::ListenerList<> eventDoneTry;
    engine::Ref<Tolvo::UI::Progress> progress;
    std::string placement = "game-loading";

    void OnLocalDataLoaded();
    // Wired to the app-open ad's load results.
    void OnAppOpenLoaded(Tolvo::Ad::AdResult result);
    void OnAppOpenAdShowed(Tolvo::Ad::AdResult result);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowAppOpen();
    void SetProgress(float value);
    void DoneTry();
    bool done_ = false;
    bool loadedEarly_ = false;  // an ad loaded before the wait began
};

// Loads a scene in the background with its activation held until ShowScene.
class SceneLoading : public engine::Behaviour {
public:
    std::string sceneToLoad;
    std::optional<engine::AsyncOperation> asyncOperation;
    engine::ListenerList<> onSceneReady;
    engine::ListenerList<> onSceneShowed;
    engine::Ref<Tolvo::UI::Progress> progress;

    void ShowScene();

protected:
    void Start() override;

private:
    engine::Task<> LoadScene(std::string sceneName);
    void OnProgress(float value);
    void OnReady();
    bool showAsked_ = false;
};

// Records what is ready; deciding is left to the scene.
class GameLoader : public engine::Behaviour {
public:
    bool isSceneReady = false;
    bool isSceneShowed = false;
    bool localDataReady = false;
    engine::Ref<SceneLoading> sceneLoading;

    void OnSceneReady() { isSceneReady = true; }
    void OnSceneShowed() { isSceneShowed = true; }
    void OnLocalDataLoaded() { localDataReady = true; }
    void MakeDecision() {}
};

}  // namespace Game::Scripts::Core::Loading
