#pragma once
#include "engine/core/Behaviour.h"

// Kept for the scenes that carry it; it does nothing.
class ClickPar : public engine::Behaviour {};
