#pragma once
#include <string>

#include "engine/core/Resources.h"

namespace Okv::Common {

// The scene loader's settings asset: where its canvases sort and its default loading animation.
class LoadSceneSettings : public engine::ScriptableObject {
public:
    static constexpr const char* AssetName = "Load scene settings";

    // Set in content.
    std::string layer = "Default";  // sorting layer name
    int orderInLayer = 0;
    engine::Ref<engine::Prefab> loadSceneAnimDefault;

    const std::string& Layer() const { return layer; }
    int OrderInLayer() const { return orderInLayer; }
    engine::Prefab* LoadSceneAnimDefault() const { return loadSceneAnimDefault.get(); }
    // Creates the loader.
    void Preload();
};

}  // namespace Okv::Common
