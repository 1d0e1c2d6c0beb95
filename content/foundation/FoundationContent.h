#pragma once

namespace content {

// The foundation library's content: the flash curtain template, the scene loader's settings and
// the tween shortcut asset.
void RegisterFoundation();

}  // namespace content
