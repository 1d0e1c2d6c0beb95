/*
 * Four states cover chapters 6 and 7, a start and a story for each. The starts need the dress-up
 * controller, to activate the character and in chapter 7 to restore its outfit, while the stories
 * only place it and so hold a plain transform.
 */
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// Chapter 6: a rival walks in during the start; an angry mark shows before the story's last line.
class StartChapterState6 : public StartChapterStateController {
public:
    engine::Ref<MainCharacterController> characterController;
    // Entries 0 to 2 are used; entry 2 comes into play only after the rival has walked in.
    std::vector<engine::Vector3> chatPos;
    engine::Ref<engine::Transform> vera;
    engine::Vector3 veraPos{};

    void NextDressUpState();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};

class StoryState6 : public StoryStateController {
public:
    engine::Ref<engine::Transform> character;
    std::vector<engine::Vector3> chatPos;
    // Has to be inactive in the scene beforehand for its entrance to show, as Start doesn't hide
    // it.
    engine::Ref<engine::GameObject> angry;

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};

// Chapter 7: conversations only; the start shows the previous chapter's outfit.
class StartChapterState7 : public StartChapterStateController {
public:
    engine::Ref<MainCharacterController> characterController;
    std::vector<engine::Vector3> chatPos;

    void NextDressUpState();

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};

class StoryState7 : public StoryStateController {
public:
    engine::Ref<engine::Transform> character;
    std::vector<engine::Vector3> chatPos;

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};
