#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace Okv::Common {

// A full-screen curtain that hides a change of content: it fades in, lets the caller swap the
// content while the screen is covered, and fades out. Lives under the persistent root.
class FlashScene : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "Flash scene";

    engine::Ref<engine::Image> image;  // set in content: the full-screen image that fades

    // Called after every flash.
    static inline engine::Event<> OnLoadComplete;

    // Sets the curtain up on first use; null when its template is missing.
    static FlashScene* Instance();
    static void Setup();

    // Fades in over `time` seconds of game time (out-sine), calls onFadeIn at full cover, fades
    // out over `time` (in-sine), then calls onComplete and OnLoadComplete and hides the image.
    // Either callback may be absent. A second flash while one runs fades the same image too.
    void PlayFlash(float time, engine::Action onFadeIn = {}, engine::Action onComplete = {});

private:
    void SetupCanvas();
    void OnLoadSceneDone(std::string sceneName);
    void FadedIn(float time, engine::Action onFadeIn, engine::Action onComplete);
    void FadedOut(engine::Action onComplete);
    void ShowImage(bool show);

    static inline engine::Ref<FlashScene> _instance;
};

}  // namespace Okv::Common
