#include "game/foundation/DDOL.h"

#include "engine/core/GameObject.h"

namespace Okv::Common {

void DDOL::Setup() {
    if (_instance) return;
    auto& go = engine::GameObject::Create("DDOL");
    _instance = &go.AddComponent<DDOL>();
    engine::Object::DontDestroyOnLoad(&go);
}

DDOL& DDOL::Instance() {
    Setup();
    return *_instance;
}

// A throwing subscriber ends the notice and is logged by the engine, as for any script callback.
void DDOL::OnApplicationPause(bool pause) {
    if (!OnAppPauseE.Empty()) OnAppPauseE.InvokeRaw(pause);
}

void DDOL::OnApplicationQuit() {
    if (!OnAppQuitE.Empty()) OnAppQuitE.InvokeRaw();
}

void DDOL::Update() {
    if (!OnUpdateE.Empty()) OnUpdateE.InvokeRaw();
}

}  // namespace Okv::Common
