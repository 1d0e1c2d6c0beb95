#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// Chapter 12's start: four lines and Next.
class StartChapter12 : public StartChapterStateController {
public:
    engine::Ref<engine::Transform> character;
    std::vector<engine::Vector3> chatPos;

    void NextDressUpState();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};

// Chapter 12's story: a friend walks in, the player taps a flower away and sets the balloons free.
class StoryState12 : public StoryStateController {
public:
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::Transform> alex;
    engine::Ref<engine::Transform> flower;
    std::vector<engine::Ref<engine::Transform>> balloon;  // element 2 is the tap target
    std::vector<engine::Vector3> chatPos;

    void FlowerJump();
    void Balloon();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
    engine::Routine Conversation2();
    void OnFlowerTurned();
};

// Chapter 14's start: the kept outfit, four lines and Next.
class StartChapter14 : public StartChapterStateController {
public:
    engine::Ref<MainCharacterController> character;
    std::vector<engine::Vector3> chatPos;

    void NextDressUpState();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};

// Chapter 14's story: lines only.
class StoryState14 : public StoryStateController {
public:
    engine::Ref<engine::Transform> character;
    std::vector<engine::Vector3> chatPos;

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};
