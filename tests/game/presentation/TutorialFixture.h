#pragma once
// A stepped world with the tutorial's content, a main camera like the game's and helpers that
// watch the hand.
#include <functional>

#include "content/SortingLayers.h"
#include "content/presentation/PresentationContent.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/presentation/TutorialManager.h"

namespace tutorial_test {

using namespace engine;
using namespace Okv::Tutorial;

inline Camera& MakeMainCamera() {
    auto& go = GameObject::Create("Main Camera");
    go.tag = "MainCamera";
    go.transform().position({0, 0, -10});
    auto& camera = go.AddComponent<Camera>();
    camera.orthographicSize = 9.6f;
    return camera;
}

struct TutorialFixture {
    TestWorld world;
    Camera* camera = nullptr;

    // `tweak` changes the settings asset before the manager reads it.
    explicit TutorialFixture(const std::function<void(TutorialSettings&)>& tweak = {}) {
        content::DefineSortingLayers();
        content::RegisterTutorial();
        camera = &MakeMainCamera();
        if (tweak) tweak(*Resources::Load<TutorialSettings>(TutorialSettings::AssetName));
        world.Step();
    }

    TutorialManager& m() { return TutorialManager::Instance(); }
    bool HandShown() { return m().pointerTrans->gameObject().activeSelf(); }
    bool ArrowShown() { return m().spinArrowTrans->gameObject().activeSelf(); }
    Vector3 HandPos() { return m().pointerTrans->position(); }
    double Now() const { return Time::unscaledTimeAsDouble(); }

    // Steps until the hand shows; the real time it showed, or -1 when it did not within `seconds`.
    double RunUntilShown(double seconds, const std::function<bool()>& shown = {}) {
        auto isShown = shown ? shown : [this] { return HandShown(); };
        double end = Now() + seconds;
        while (Now() < end) {
            if (isShown()) return Now();
            world.Step();
        }
        return isShown() ? Now() : -1;
    }
    // A tap anywhere; it lands in the next frame.
    void Tap() {
        Input::SimulateTap({20, 20});
        world.Step();
    }
};

}  // namespace tutorial_test
