#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// Chapter 9's start: a door to tap open, a letter to tap, and the letter read out by two clips of
// the chapter's own bank (no bubbles) before Next.
class StartChapterState9 : public StartChapterStateController {
public:
    engine::Ref<MainCharacterController> characterController;
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::Transform> letter;
    engine::Ref<engine::Transform> step0;
    engine::Ref<engine::Transform> step1;

    static constexpr const char* kLetterBank = "9";
    static constexpr float kSecondClipAfter = 3.2f;

    // The door tap's handler. A method only: raising the bus event of that name would make the
    // chapter's state machine enter its start state again.
    void StartChapter();
    void OnStep2();
    void NextDressUpState();

protected:
    void Start() override;

private:
    engine::Routine OpenDoor();
    engine::Routine ReadLetter();
};

// Chapter 9's story: the character and a friend walk in, with a door sound, for a long talk.
class StoryState9 : public StoryStateController {
public:
    std::vector<engine::Vector3> chatPos;
    engine::Vector3 adamPos{};
    engine::Vector3 charPos{};
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::Transform> adam;

    static constexpr int kDoorSound = 19;

protected:
    void Start() override;

private:
    engine::Routine Conversation();
};
