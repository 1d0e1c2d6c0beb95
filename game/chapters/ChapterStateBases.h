#pragma once
#include "engine/core/Behaviour.h"

// Each chapter's start and story scripts derive from these, so the chapter's state machine can find
// and switch them on without knowing the scripts.
class StartChapterStateController : public engine::Behaviour {};
class StoryStateController : public engine::Behaviour {};
