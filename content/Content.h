#pragma once

namespace content {

// Registers every scene, template and asset the game uses. Called once after the engine starts.
void RegisterAll();

}  // namespace content
