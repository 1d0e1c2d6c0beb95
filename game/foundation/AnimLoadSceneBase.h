#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"

namespace Okv::Common {

// The base of every loading animation: it covers the screen before a load, follows its
// progress, and uncovers the new scene.
class AnimLoadSceneBase : public engine::Behaviour {
public:
    // Covers the screen, then calls onComplete; the base calls it at once.
    virtual void BeforeLoad(const std::string& sceneName, engine::Action onComplete);
    // The load has begun.
    virtual void StartLoad(const std::string& sceneName) = 0;
    // The load's progress from 0 to 1, each frame.
    virtual void UpdateLoad(float progress);
    // Uncovers the new scene, then calls onComplete.
    virtual void EndLoad(const std::string& sceneName, engine::Action onComplete) = 0;

    // Hides the animation until its next load.
    void SetupDefault();
};

}  // namespace Okv::Common
