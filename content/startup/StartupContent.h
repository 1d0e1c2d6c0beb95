#pragma once

namespace content {

// The first scene "Init" (the splash, the start-up, the analytics and the ad manager) with the
// save-load settings it uses, and an empty "GamePlay" while the game screen has none of its own.
void RegisterInitScene();

}  // namespace content
