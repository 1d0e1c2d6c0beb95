#pragma once

namespace content {

// The scene "DesignHouse" (the room picker).
void RegisterDesignHouse();

}  // namespace content
