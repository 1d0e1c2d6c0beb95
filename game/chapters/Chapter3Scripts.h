#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// Chapter 3: the character walks in, meets two friends, and both friends walk off.
class StoryState3 : public StoryStateController {
public:
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Ref<engine::Transform> adam;
    engine::Ref<engine::Transform> vera;
    std::vector<engine::Vector3> chatPos;
    engine::Vector3 veraPos{};

protected:
    void Start() override;

private:
    engine::Routine Conversation();
    void OnAdamGone();
};
