#pragma once

namespace content {

// The template "Load scene canvas" and the settings asset "Load scene settings".
void RegisterUiKit();

}  // namespace content
