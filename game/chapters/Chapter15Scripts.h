#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/chapters/StoryState15.h"
#include "game/dressup/MainCharacterController.h"

// Chapter 15's start: the character masked by the background, two lines, Next.
class StartChapter15 : public StartChapterStateController {
public:
    engine::Ref<MainCharacterController> characterController;
    std::vector<engine::Vector3> chatPos;

    void NextDressUpState();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};
