#pragma once

namespace content {

// The scenes "DesignHouse" (the room picker) and "Room0" to "Room5".
void RegisterDesignHouse();

}  // namespace content
