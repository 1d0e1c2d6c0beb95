#pragma once

namespace Tolvo::SaveLoad {
class VariableSaveLoadManager;
}

namespace content {

// The first scene "Init" (the splash, the start-up, the analytics and the ad manager) with the
// save-load settings it uses, and an empty "GamePlay" while the game screen has none of its own.
void RegisterInitScene();

// The persistent pass that loads the saved shared variables on its first frame and then raises
// the data-loaded event; each scene that starts a run adds it (a second one of a run goes).
Tolvo::SaveLoad::VariableSaveLoadManager* AddSavedVariablesPass();

}  // namespace content
