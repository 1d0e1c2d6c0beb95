#pragma once
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Routine.h"
#include "game/foundation/AnimLoadSceneBase.h"
#include "game/foundation/LoadSceneSettings.h"

namespace Okv::Common {

enum class LoadType { Default = 0, LoadSceneAnim = 1 };

// The single-mode scene loader with a loading animation. Its stage notices are static, so the
// flash curtain and the audio player can hang on them without creating the loader.
class LoadSceneManager : public engine::Behaviour {
public:
    static inline engine::Event<std::string> OnLoadSceneDone;  // the loaded scene's name
    static inline engine::Event<std::string> OnSceneReady;     // the scene's name, once uncovered
    static inline engine::Event<> BeforeExitScene;
    static inline engine::Event<> OnLoadingScene;

    static constexpr const char* TemplateName = "Load scene canvas";

    engine::Ref<LoadSceneSettings> setting;
    std::string LastScene;  // the active scene before the last animated load
    engine::Ref<AnimLoadSceneBase> animDefault;
    std::vector<engine::Ref<AnimLoadSceneBase>> listAnim;  // at most one per animation type

    // The loader, set up on first use under the persistent root; null when its template is missing.
    static LoadSceneManager* Instance();
    static LoadSceneManager* Setup();

    std::string CurrentScene() const;

    // Default: BeforeExitScene, then the engine's single-mode load at the end of the frame
    // (onDone is not called). LoadSceneAnim: the animation (the default one when no template is
    // given) covers the screen, the scene loads asynchronously, onDone runs once it is loaded,
    // and the animation uncovers it.
    void LoadScene(const std::string& sceneName, engine::Prefab* anim = nullptr, engine::Action onDone = {},
                   LoadType loadSceneType = LoadType::Default);

    // The spawned animation of the template's type; spawned and listed the first time.
    AnimLoadSceneBase* GetAnim(engine::Prefab* anim);
    // A hidden copy of the template under the loader; null (and logged) when it has no animation.
    AnimLoadSceneBase* SpawnAnim(engine::Prefab* anim);
    void RemoveAllAnimObj();
    void FreeRAM();
    void Preload() {}

protected:
    void OnDestroy() override;

private:
    void SetCanvas();
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    engine::Routine LoadSceneAnimIE(std::string sceneName, engine::Ref<AnimLoadSceneBase> anim, engine::Action onDone);

    static inline engine::Ref<LoadSceneManager> _instance;
    // What each template spawned, so a known template is matched without spawning it again.
    std::vector<std::pair<engine::Ref<engine::Prefab>, std::type_index>> templateTypes_;
};

}  // namespace Okv::Common
