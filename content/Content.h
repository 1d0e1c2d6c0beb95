#pragma once

namespace content {

// Registers every scene, template and asset the game uses, then sets up what the game needs
// ready from its first frame. Called once after the engine starts.
void RegisterAll();

}  // namespace content
