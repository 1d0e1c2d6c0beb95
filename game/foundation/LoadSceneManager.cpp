#include "game/foundation/LoadSceneManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/DDOL.h"
#include "game/foundation/LoadSource.h"

namespace Okv::Common {

void LoadSceneSettings::Preload() { LoadSceneManager::Instance(); }

LoadSceneManager* LoadSceneManager::Instance() {
    if (!_instance) Setup();
    return _instance.get();
}

LoadSceneManager* LoadSceneManager::Setup() {
    engine::GameObject* go = engine::Instantiate(TemplateName, &DDOL::Instance().transform());
    if (!go) return nullptr;  // the engine has logged the missing template
    auto* mgr = go->GetComponent<LoadSceneManager>();
    if (!mgr) {
        engine::Log::ErrorF("The template '{}' has no LoadSceneManager.", TemplateName);
        engine::Object::Destroy(go);
        return nullptr;
    }
    _instance = mgr;
    mgr->setting = LoadSource::LoadObject<LoadSceneSettings>(LoadSceneSettings::AssetName);
    if (!mgr->setting)
        engine::Log::ErrorF("The asset '{}' is missing: the scene loader keeps its canvas's own sorting and has no "
                            "default animation.", LoadSceneSettings::AssetName);
    mgr->SetCanvas();
    // Without a default animation the loader still loads in the default mode.
    if (mgr->setting && mgr->setting->LoadSceneAnimDefault())
        mgr->animDefault = mgr->SpawnAnim(mgr->setting->LoadSceneAnimDefault());
    engine::SceneManager::sceneLoaded.AddUnique(engine::Delegate(mgr, &LoadSceneManager::OnSceneLoaded));
    return mgr;
}

void LoadSceneManager::OnDestroy() {
    engine::SceneManager::sceneLoaded.Remove(engine::Delegate(this, &LoadSceneManager::OnSceneLoaded));
}

void LoadSceneManager::SetCanvas() {
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->worldCamera = engine::Camera::main();
    if (setting) {
        canvas->sortingLayerName(setting->Layer());
        canvas->sortingOrder = setting->OrderInLayer();
    }
}

void LoadSceneManager::OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode) {
    SetCanvas();
    OnLoadSceneDone.Invoke(scene ? scene->name() : std::string());
}

std::string LoadSceneManager::CurrentScene() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

void LoadSceneManager::LoadScene(const std::string& sceneName, engine::Prefab* anim, engine::Action onDone,
                                 LoadType loadSceneType) {
    // Checked first: leaving the old scene (its notice stops the sounds) for a scene that cannot
    // come would only break the one that is there.
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        engine::Log::ErrorF("LoadSceneManager cannot load scene '{}': no scene of that name exists.", sceneName);
        return;
    }
    FreeRAM();
    if (loadSceneType == LoadType::Default) {
        BeforeExitScene.Invoke();
        engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
        return;
    }
    AnimLoadSceneBase* a = anim ? GetAnim(anim) : animDefault.get();
    if (!a) {
        engine::Log::ErrorF("LoadSceneManager has no loading animation for scene '{}'; nothing is loaded.", sceneName);
        return;
    }
    engine::Ref<AnimLoadSceneBase> ref = a;
    a->BeforeLoad(sceneName, engine::Action(this, [this, sceneName, ref, onDone] {
        StartCoroutine(LoadSceneAnimIE(sceneName, ref, onDone));
    }));
}

engine::Routine LoadSceneManager::LoadSceneAnimIE(std::string sceneName, engine::Ref<AnimLoadSceneBase> anim,
                                                  engine::Action onDone) {
    if (anim) anim->StartLoad(sceneName);
    std::string last = CurrentScene();
    BeforeExitScene.Invoke();
    engine::AsyncOperation op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    LastScene = last;
    bool loadingAnnounced = false;
    while (true) {
        if (op.isDone()) {
            onDone.SafeInvoke();
            engine::Action ready(this, [sceneName] { OnSceneReady.Invoke(sceneName); });
            if (anim) anim->EndLoad(sceneName, ready);
            else ready();
            co_return;
        }
        if (anim) anim->UpdateLoad(op.progress());
        if (!loadingAnnounced && op.progress() > 0.5f) {
            loadingAnnounced = true;
            OnLoadingScene.Invoke();
        }
        co_await engine::NextFrame{};
    }
}

AnimLoadSceneBase* LoadSceneManager::GetAnim(engine::Prefab* anim) {
    std::erase_if(listAnim, [](const engine::Ref<AnimLoadSceneBase>& a) { return !a; });
    auto ofType = [this](std::type_index type) -> AnimLoadSceneBase* {
        for (auto& a : listAnim)
            if (std::type_index(typeid(*a)) == type) return a.get();
        return nullptr;
    };
    if (anim)
        for (auto& [prefab, type] : templateTypes_)
            if (prefab.get() == anim) {
                if (AnimLoadSceneBase* known = ofType(type)) return known;
                break;
            }
    AnimLoadSceneBase* spawned = SpawnAnim(anim);
    if (!spawned) return nullptr;
    const std::type_index type = typeid(*spawned);
    if (std::none_of(templateTypes_.begin(), templateTypes_.end(), [anim](auto& e) { return e.first.get() == anim; }))
        templateTypes_.emplace_back(anim, type);
    // Another template of the same type spawned before: that one serves.
    if (AnimLoadSceneBase* known = ofType(type)) {
        engine::Object::Destroy(&spawned->gameObject());
        return known;
    }
    listAnim.emplace_back(spawned);
    return spawned;
}

AnimLoadSceneBase* LoadSceneManager::SpawnAnim(engine::Prefab* anim) {
    if (!anim) {
        engine::Log::ErrorF("Cannot spawn anim {}", "");
        return nullptr;
    }
    engine::GameObject& go = engine::Instantiate(*anim, &transform());
    auto* a = go.GetComponent<AnimLoadSceneBase>();
    if (!a) {
        engine::Log::ErrorF("Cannot spawn anim {}", anim->name);
        engine::Object::Destroy(&go);
        return nullptr;
    }
    a->SetupDefault();
    return a;
}

void LoadSceneManager::RemoveAllAnimObj() {
    for (auto& a : listAnim)
        if (a) engine::Object::Destroy(&a->gameObject());
    listAnim.clear();
}

void LoadSceneManager::FreeRAM() { engine::SceneManager::UnloadUnusedAssets(); }

}  // namespace Okv::Common
