#include "content/Content.h"

#include "content/InitScene.h"

namespace content {

void RegisterAll() { RegisterInitScene(); }

}  // namespace content
