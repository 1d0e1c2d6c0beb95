#pragma once

namespace content {

// The first scene; a placeholder until the start-up lands.
void RegisterInitScene();

}  // namespace content
