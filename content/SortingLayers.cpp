#include "content/SortingLayers.h"

#include "engine/render/SortingLayers.h"

namespace content {

// Everything of the game sorts by order inside "Default"; the tutorial hand and its spotlight go
// in front of all of it.
void DefineSortingLayers() { engine::SortingLayers::Define({"Default", "Tutorial"}); }

}  // namespace content
