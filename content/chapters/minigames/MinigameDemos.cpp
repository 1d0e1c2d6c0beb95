#include "content/chapters/minigames/MinigameContent.h"

#include <string>

#include "content/ads/AdsContent.h"
#include "content/presentation/PresentationContent.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsManager.h"
#include "game/data/ParticleSO.h"
#include "game/presentation/ParticleController.h"

namespace content {
namespace {

// What the game screen gives a minigame: the main camera and the particle effects by id.
void MakeStage(engine::Color background) {
    auto& cam = engine::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().position({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = 9.6f;
    camera.backgroundColor = background;
    auto& screen = engine::GameObject::Create("Game screen");
    screen.AddComponent<ParticleController>().particleSO = engine::Resources::Load<ParticleSO>(kParticleCatalog);
}

void MiniGame2Demo(engine::Scene&) {
    MakeStage(engine::Color(0.55f, 0.42f, 0.33f, 1));
    BuildMiniGame2(nullptr);
}

void MiniGame5Demo(engine::Scene&) {
    MakeStage(engine::Color(0.62f, 0.78f, 0.66f, 1));
    BuildMiniGame5(nullptr);
}

void Minigame8Demo(engine::Scene&) {
    MakeStage(engine::Color(0.98f, 0.84f, 0.86f, 1));
    BuildMinigame8(nullptr);
}

void MinigameState15Demo(engine::Scene&) {
    MakeStage(engine::Color(0.22f, 0.18f, 0.35f, 1));
    // The stand-in ads, so that a replay after the free ones can be paid for with a rewarded ad.
    if (!AdsController::Instance()) {
        AddAds();
        // Once the scene is built and the manager awake.
        engine::Tweens::DelayedCall(0.f, [] { AdsManager::Instance()->Initialize(); });
    }
    BuildClawMachine(nullptr);
}

}  // namespace

void RegisterMinigames() {
    engine::SceneManager::Register(kMiniGame2Demo, MiniGame2Demo);
    engine::SceneManager::Register(kMiniGame5Demo, MiniGame5Demo);
    engine::SceneManager::Register(kMinigame8Demo, Minigame8Demo);
    engine::SceneManager::Register(kMinigameState15Demo, MinigameState15Demo);
}

}  // namespace content
