#pragma once

namespace content {

// The game's sorting layers, back to front; the tutorial's is the front-most.
void DefineSortingLayers();

}  // namespace content
