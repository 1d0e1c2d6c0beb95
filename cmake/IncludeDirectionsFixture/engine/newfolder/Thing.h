#pragma once
#include "engine/core/Reaches.h"
