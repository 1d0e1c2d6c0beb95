#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"

// Chapter 8's story: a short talk, the ice-cream minigame, then a friend walks in for the close.
class StorySate8 : public StoryStateController {
public:
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::Transform> adam;
    engine::Ref<engine::Transform> alex;
    std::vector<engine::Vector3> chatPos;
    engine::Ref<engine::GameObject> step1;
    engine::Ref<engine::GameObject> step2;

    void MiniGame();
    void EndMiniGame();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
    engine::Routine Conversation2();
};
