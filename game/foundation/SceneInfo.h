#pragma once
#include <string>

namespace Tolvo::SOArchitecture {

// A scene as content names it; the index is -1 when the build does not hold the scene.
struct SceneInfo {
    std::string _sceneName;
    int _sceneIndex = -1;
    bool _isSceneEnabled = false;

    bool IsSceneInBuildSettings() const { return _sceneIndex != -1; }
    friend bool operator==(const SceneInfo&, const SceneInfo&) = default;
};

}  // namespace Tolvo::SOArchitecture
