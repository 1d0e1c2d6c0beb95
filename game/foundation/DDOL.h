#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Okv::Common {

// The persistent root: the parent of the library's instantiated templates, a host for routines
// that outlive scenes, and the relay of the application's pause, quit and per-frame notices.
class DDOL : public engine::Behaviour {
public:
    // Creates the "DDOL" object (kept across scene loads) when there is none.
    static void Setup();
    // Every use goes through here, so the root exists from its first use on.
    static DDOL& Instance();

    void Preload() {}

    engine::Event<bool> OnAppPauseE;  // true when paused, false when resumed
    engine::Event<> OnAppQuitE;
    engine::Event<> OnUpdateE;

protected:
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void Update() override;

private:
    static inline engine::Ref<DDOL> _instance;
};

}  // namespace Okv::Common
