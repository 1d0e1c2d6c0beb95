#pragma once
#include <vector>

#include "game/foundation/Other.h"
#include "game/screens/Screen.h"
