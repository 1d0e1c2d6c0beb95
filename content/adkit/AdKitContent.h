#pragma once

namespace content {

// The ad kit's demo scenes: "AdKitLoading" (the ad package and the loading steps, which go on to
// "AdKitFlow"), "AdKitFlow" (GameFlow) and "AdKitStarter" (StarterExample), with the package's
// settings assets and shared values. Nothing in the game's own scenes reaches them.
void RegisterAdKit();

}  // namespace content
