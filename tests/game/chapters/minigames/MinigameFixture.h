#pragma once
// What the minigame tests share: a stepped world with the game's camera, the tutorial hand, the
// particle catalog and a recording of the sounds played; the bus events a test watches; presses
// and drags where the player sees a point of the world.
#include <algorithm>
#include <string>
#include <vector>

#include "content/SortingLayers.h"
#include "content/data_assets/DataContent.h"
#include "content/presentation/PresentationContent.h"
#include "engine/core/Find.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/data/AudioSoManager.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/ParSystemCallMaster.h"
#include "game/presentation/ParticleController.h"
#include "game/presentation/TutorialManager.h"

namespace minigametest {

using namespace engine;

class RecordingChannels : public AudioSoChannels {
public:
    std::vector<std::string> sounds;
    void PlaySound(AudioClip& clip, bool loop) override { sounds.push_back(clip.GetName() + (loop ? " loop" : "")); }
    void StopSound(AudioClip& clip) override { sounds.push_back("stop " + clip.GetName()); }
    void PlayMusic(AudioClip&, bool) override {}
    void ChangeSoundVol(float) override {}
    void ChangeMusicVol(float) override {}
    int Count(const std::string& name) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), name)); }
};

// Real times at which a bus event was raised.
struct EventTimes {
    GameEvents event;
    std::vector<double> at;
    Delegate<void()> handler;
    explicit EventTimes(GameEvents e) : event(e), handler(this, [this] { at.push_back(Time::unscaledTimeAsDouble()); }) {
        EventManager::RegisterEvent(event, handler);
    }
    EventTimes(const EventTimes&) = delete;
    ~EventTimes() { EventManager::UnRegisterEvent(event, handler); }
    int count() const { return static_cast<int>(at.size()); }
};

struct MinigameWorld {
    TestWorld world;
    Camera* camera = nullptr;
    RecordingChannels channels;
    ParticleController* particles = nullptr;

    MinigameWorld() {
        content::DefineSortingLayers();
        content::RegisterTutorial();
        content::RegisterParticles();
        content::RegisterDataCatalogs();
        AudioSoManager::SetChannels(&channels);
        auto& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().position({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        auto& screen = GameObject::Create("Game screen");
        particles = &screen.AddComponent<ParticleController>();
        particles->particleSO = Resources::Load<ParticleSO>(content::kParticleCatalog);
        Okv::Tutorial::TutorialManager::Instance();
        world.Step();
    }
    ~MinigameWorld() { AudioSoManager::SetChannels(nullptr); }

    double Now() const { return Time::unscaledTimeAsDouble(); }
    void Seconds(double s) { world.RunSeconds(s); }

    bool HandShown() {
        auto& m = Okv::Tutorial::TutorialManager::Instance();
        return m.pointerTrans && m.pointerTrans->gameObject().activeSelf();
    }
    Vector3 HandPos() { return Okv::Tutorial::TutorialManager::Instance().pointerTrans->position(); }
    // Steps until the hand shows; false when it did not within `seconds`.
    bool RunUntilHand(double seconds = 8) {
        double end = Now() + seconds;
        while (Now() < end) {
            if (HandShown()) return true;
            world.Step();
        }
        return HandShown();
    }

    Vector2 Screen(Vector3 p) {
        auto s = camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    void Press(Vector3 at) {
        Input::SimulatePointerDown(Screen(at));
        world.Step();
    }
    void Release(Vector3 at) {
        Input::SimulatePointerUp(Screen(at));
        world.Step();
    }
    void Tap(Vector3 at) {
        Press(at);
        Release(at);
    }
    // Press at `from`, move there in a few steps, release.
    void Drag(Vector3 from, Vector3 to) {
        Press(from);
        for (int i = 1; i <= 3; ++i) {
            Input::SimulatePointerMove(Screen(from + (to - from) * (static_cast<float>(i) / 3.f)));
            world.Step();
        }
        Release(to);
    }

    // Copies of particle templates out playing.
    static int ParticlesOut() {
        int n = 0;
        for (auto* p : FindObjectsOfType<Okv::Effect::ParticleObj>(true))
            if (p->Able()) ++n;
        return n;
    }
};

}  // namespace minigametest
