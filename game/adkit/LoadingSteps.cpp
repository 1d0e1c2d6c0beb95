#include "game/adkit/LoadingSteps.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/adkit/TolvoAdManager.h"
#include "game/foundation/SceneManagerWrapper.h"

namespace Game::Scripts::Core::Loading {

using Tolvo::Ad::AdResult;
using Tolvo::Ad::AdResultType;
using Tolvo::Ad::TolvoAdManager;

// ---- AdInitLoading ----

// A scene without the package waits: nothing would ever start the networks.
bool AdInitLoading::adInitialized() {
    auto* manager = TolvoAdManager::TryGetInstance();
    return manager && manager->AdInitialized();
}

void AdInitLoading::Start() {
    if (adInitialized()) DoneTry();
    else waiting = true;
}

void AdInitLoading::Update() {
    if (waiting && adInitialized()) DoneTry();
}

void AdInitLoading::DoneTry() {
    waiting = false;
    eventDoneTry.Invoke();
    gameObject().SetActive(false);
}

// ---- AppOpenLoading ----

void AppOpenLoading::Start() { SetProgress(0); }

void AppOpenLoading::OnLocalDataLoaded() {
    if (done_) return;
    refSessionCount.Value(refSessionCount.Value() + 1);
    if (refAdDisabled.Value() || refSessionCount.Value() < 2) {
        DoneTry();
        return;
    }
    waiting = true;
    if (loadedEarly_) ShowAppOpen();
}

void AppOpenLoading::Update() {
    if (!waiting) return;
    if (waitedDuration >= waitTotalDuration) {
        DoneTry();
        return;
    }
    waitedDuration += engine::Time::deltaTime();
    SetProgress(waitTotalDuration > 0 ? std::min(1.f, waitedDuration / waitTotalDuration) : 1.f);
}

void AppOpenLoading::OnAppOpenLoaded(AdResult result) {
    if (result.type != AdResultType::Success || done_) return;
    // An ad that loads before the session is counted is kept for the wait; one that reloads
    // after the step is done is not shown again.
    if (!waiting) {
        loadedEarly_ = true;
        return;
    }
    ShowAppOpen();
}

void AppOpenLoading::ShowAppOpen() {
    waiting = false;
    auto* manager = TolvoAdManager::TryGetInstance();
    if (!manager || !manager->appOpen) {
        engine::Log::Error("AppOpenLoading: the ad package has no app-open ad; the step goes on without it.");
        DoneTry();
        return;
    }
    manager->appOpen->Show(placement, Tolvo::Ad::AdResultCallback(this, &AppOpenLoading::OnAppOpenAdShowed));
}

void AppOpenLoading::OnAppOpenAdShowed(AdResult result) {
    if (result.placement == placement) DoneTry();
}

void AppOpenLoading::SetProgress(float value) {
    if (progress) progress->Value(value);
}

void AppOpenLoading::DoneTry() {
    if (done_) return;
    done_ = true;
    waiting = false;
    eventDoneTry.Invoke();
    SetProgress(1);
    gameObject().SetActive(false);
}

// ---- SceneLoading ----

void SceneLoading::Start() { LoadScene(sceneToLoad).Forget(); }

engine::Task<> SceneLoading::LoadScene(std::string sceneName) {
    if (sceneName.empty()) co_return;
    if (progress) progress->Value(0);
    engine::Ref<SceneLoading> self(this);
    auto operation = co_await SceneManagerWrapper::LoadWithProgress(
        sceneName, engine::Delegate<void(float)>(this, &SceneLoading::OnProgress),
        engine::Action(this, &SceneLoading::OnReady));
    if (!self) co_return;
    asyncOperation = operation;
    // A show asked for while the scene was still loading lets it in now.
    if (showAsked_) SceneManagerWrapper::AllowSceneActivation(asyncOperation);
}

void SceneLoading::OnProgress(float value) {
    if (progress) progress->Value(std::clamp(value, 0.f, 1.f));
}

void SceneLoading::OnReady() { onSceneReady.Invoke(); }

void SceneLoading::ShowScene() {
    onSceneShowed.Invoke();
    showAsked_ = true;
    if (asyncOperation) SceneManagerWrapper::AllowSceneActivation(asyncOperation);
}

}  // namespace Game::Scripts::Core::Loading
