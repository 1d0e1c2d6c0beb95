#pragma once
#include "engine/core/GameObject.h"

// The object trees of the chapters' minigames, as an editor would have laid them out. A chapter's
// content builds one under its story or start object with the call, inactive until its script
// switches it on; each is also a demo scene of its own. The first three place their pieces in the
// parent's space and compare them with world points: the parent stands at the world origin,
// unturned and unscaled.
namespace content {

// Chapter 2's `step2`: the torn letter, nine pieces and the drag hint.
engine::GameObject& BuildMiniGame2(engine::Transform* parent);
// Chapter 5's `step2`: the cat, its peel and dirt, the wash, the thorns with tray and tweezers,
// the medicine, and the four tap items.
engine::GameObject& BuildMiniGame5(engine::Transform* parent);
// Chapter 8's `step2`: thirteen ingredients, the cup and six scoop places with their toppings;
// the cup and the scoops are children of its object named kIceCreamName.
inline constexpr const char* kIceCreamName = "Ice Cream";
engine::GameObject& BuildMinigame8(engine::Transform* parent);
// Chapter 15's claw machine for its `step2`: a camera-mode canvas with the machine and its buttons.
engine::GameObject& BuildClawMachine(engine::Transform* parent);

inline constexpr const char* kMiniGame2Demo = "MiniGame2Demo";
inline constexpr const char* kMiniGame5Demo = "MiniGame5Demo";
inline constexpr const char* kMinigame8Demo = "Minigame8Demo";
inline constexpr const char* kMinigameState15Demo = "MinigameState15Demo";

// The four demo scenes.
void RegisterMinigames();

}  // namespace content
