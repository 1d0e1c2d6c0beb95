#pragma once
#include "engine/core/Reaches.h"
#include "game/data/Save.h"
