/*
 * Holds the scene objects and target positions that a single coroutine, launched by Conversation
 * from Start, works through in order.
 */
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// Chapter 0's story: the character receives a trophy and a rival walks in.
class StoryState0 : public StoryStateController {
public:
    std::vector<engine::Vector3> chatPos;  // 0 to 2 are used
    engine::Vector3 trophyEndPos{};
    engine::Vector3 veraEndPos{};
    engine::Vector3 charPos{};
    // May be left empty, like the references below it: the step that needs it is skipped, while
    // the lines and waits still run.
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Ref<engine::Transform> vera;
    engine::Ref<engine::Transform> trophy;
    engine::Ref<engine::Transform> angry;
    engine::Ref<engine::SpriteRenderer> verMask;
    engine::SpritePtr verMaskSp;

    void Conversation();

protected:
    void Start() override;

private:
    engine::Routine ConversationRoutine();
};
