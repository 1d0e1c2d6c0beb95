#include "content/InitScene.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace content {

void RegisterInitScene() {
    engine::SceneManager::Register("Init", [](engine::Scene&) {
        engine::GameObject::Create("Init");
        engine::Log::Info("Init scene loaded.");
    });
}

}  // namespace content
