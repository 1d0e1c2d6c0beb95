#pragma once
#include "game/designhouse/CleanRoomBase.h"

// One class per room scene, each the place for its room's own cleaning; today every room cleans
// the same way. Each starts its cleaning on its first frame.
template <int Room>
class RoomCleaning : public CleanRoomBase {
protected:
    void Start() override { InitDefault(); }
};

using CleanRoom0 = RoomCleaning<0>;
using CleanRoom1 = RoomCleaning<1>;
using CleanRoom2 = RoomCleaning<2>;
using CleanRoom3 = RoomCleaning<3>;
using CleanRoom4 = RoomCleaning<4>;
using CleanRoom5 = RoomCleaning<5>;
