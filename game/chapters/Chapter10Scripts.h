#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"

// Chapter 10's story: a friend walks in for a long talk. (Its start is the phone intro.)
class StoryState10 : public StoryStateController {
public:
    std::vector<engine::Vector3> chatPos;
    engine::Vector3 adamLex{};  // world position where the friend stops
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::Transform> adam;

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};
